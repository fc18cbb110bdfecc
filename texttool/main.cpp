// Quillmark: exports, imports and analyses the texts and scripts of the Simon the Sorcerer
// games. Every failure of the run arrives here as an exception and is printed by the one
// handler.

#include <string>
#include <vector>

#include "systemText/commandLine.h"
#include "texttool/driver/errorHandler.h"
#include "texttool/driver/ownConsoleWindow.h"
#include "texttool/driver/runSequence.h"

int main(int argc, char* argv[])
{
    // Registered temporary copies are deleted by the registry when the process exits, after
    // the handler has printed its line.
    // UTF-8 arguments: on Windows they come from the wide command line, so any script survives.
    const std::vector<std::string> arguments = systemtext::commandLineWithName(argc, argv);
    const std::vector<const char*> pointers = systemtext::argvOf(arguments);
    const int status = quillmark::runReportingErrors(
        [&] { return quillmark::runTool(static_cast<int>(arguments.size()), pointers.data()); });
    quillmark::holdOwnConsoleWindow();
    return status;
}
