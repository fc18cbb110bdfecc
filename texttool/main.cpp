// Quillmark: exports, imports and analyses the texts and scripts of the Simon the Sorcerer
// games. The entry prints the banner, reads the options and runs the requested functions;
// every failure below arrives here as an exception and is printed by the one handler.

#include "texttool/driver/charMaps.h"
#include "texttool/driver/errorHandler.h"
#include "texttool/driver/gameProfile.h"
#include "texttool/driver/messages.h"
#include "texttool/driver/options.h"
#include "texttool/scripts/scriptAnalyzer.h"
#include "texttool/textio/textExport.h"
#include "texttool/textio/textImport.h"

namespace quillmark {
namespace {

constexpr int exitSuccess = 0;
constexpr int exitBothDirections = 1;

void runScriptAnalysis()
{
    printText("Please wait...");
    {
        // Destroyed also when run throws, so a partial listing is flushed to disk.
        ScriptAnalyzer analyzer(currentProfile());
        analyzer.run();
    }
    printLine(" Done.");
}

// Returns 1 when -o and -i are both given, 0 otherwise; errors are thrown.
int runTool(int argc, const char* const argv[])
{
    printLine("Quillmark 0.2 by Orvanel");
    makeProfileCurrent(firstGameProfile);
    parseOptions(argc, argv);
    const Options& given = options();
    if (given.exportTexts && given.importTexts) {
        printLine("Can't use -o and -i at the same time");
        return exitBothDirections;
    }
    const bool analyse = given.makeWav2Txt || given.makeTxt2Wav || given.decompileScripts;
    if (!given.exportTexts && !given.importTexts && !analyse) {
        printUsage();
        return exitSuccess;
    }
    buildCharMaps();
    buildFilePaths();
    if (given.importTexts) {
        importGameTexts();
        importResourceTexts();
    } else if (given.exportTexts) {
        exportGameTexts();
        exportResourceTexts();
    }
    if (analyse) {
        runScriptAnalysis();
    }
    return exitSuccess;
}

} // namespace
} // namespace quillmark

int main(int argc, char* argv[])
{
    // Registered temporary copies are deleted by the registry when the process exits, after
    // the handler has printed its line.
    return quillmark::runReportingErrors([&] { return quillmark::runTool(argc, argv); });
}
