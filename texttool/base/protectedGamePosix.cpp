/*
 * Refuses nothing: the check returns at once whatever the settings hold.
 */
#include "texttool/base/protectedGame.h"

namespace quillmark {

void refuseProtectedGameFiles(const RunSettings&) {}

} // namespace quillmark
