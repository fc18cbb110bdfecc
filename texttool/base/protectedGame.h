#pragma once
// Game files the system will not let an import replace, found before the import writes
// anything, so that the user is told what stands in the way and what to do instead of meeting
// a bare "Access denied" halfway. On Windows that is a game file with the read-only attribute
// (Windows refuses to replace it) and a game folder the user may not write in, such as one
// under Program Files without elevation. Elsewhere a read-only mode does not stop the rename
// that replaces a file, and the new file keeps the mode: nothing is refused here.

#include "texttool/base/runSettings.h"

namespace quillmark {

// Throws a DetailedError naming the file or folder, with what to do on its second line, when
// the import of the game of settings could not replace its files; leaves everything as it was.
void refuseProtectedGameFiles(const RunSettings& settings);

} // namespace quillmark
