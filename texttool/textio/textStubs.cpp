// Placeholder bodies, replaced by textExport.cpp and textImport.cpp.
#include "texttool/textio/textExport.h"
#include "texttool/textio/textImport.h"

namespace quillmark {
void exportGameTexts() {}
void exportResourceTexts() {}
void importGameTexts() {}
void importResourceTexts() {}
} // namespace quillmark
