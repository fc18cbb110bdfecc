// Quillmark: exports, imports and analyses the texts and scripts of the Simon the Sorcerer
// games. Every failure of the run arrives here as an exception and is printed by the one
// handler.

#include "texttool/driver/errorHandler.h"
#include "texttool/driver/runSequence.h"

int main(int argc, char* argv[])
{
    // Registered temporary copies are deleted by the registry when the process exits, after
    // the handler has printed its line.
    return quillmark::runReportingErrors([&] { return quillmark::runTool(argc, argv); });
}
