#include "texttool/driver/runSequence.h"

#include "texttool/base/console.h"
#include "texttool/driver/options.h"
#include "texttool/driver/usage.h"
#include "texttool/scripts/scriptAnalyzer.h"
#include "texttool/textio/textExport.h"
#include "texttool/textio/textImport.h"

namespace quillmark {

namespace {

constexpr int exitSuccess = 0;
constexpr int exitBothDirections = 1;

void runScriptAnalysis(const RunSettings& settings, const AnalysisTasks& tasks)
{
    printText("Please wait...");
    {
        // Destroyed also when run throws, so a partial listing is flushed to disk.
        ScriptAnalyzer analyzer(settings, tasks);
        analyzer.run();
    }
    printLine(" Done.");
}

} // namespace

int runTool(int argc, const char* const argv[])
{
    printLine(bannerLine());
    resetOptions();
    parseOptions(argc, argv);
    const Options& given = options();
    if (given.exportTexts && given.importTexts) {
        printLine("Can't use -o and -i at the same time");
        return exitBothDirections;
    }
    const AnalysisTasks tasks{.listing = given.decompileScripts,
                              .addresses = given.writeAddresses,
                              .wav2Txt = given.makeWav2Txt,
                              .txt2Wav = given.makeTxt2Wav};
    if (!given.exportTexts && !given.importTexts && !tasks.any()) {
        printUsage();
        return exitSuccess;
    }
    const RunSettings settings = runSettingsFrom(given);
    if (given.importTexts) {
        importTexts(settings);
    } else if (given.exportTexts) {
        exportGameTexts(settings);
        exportResourceTexts(settings);
    }
    if (tasks.any()) {
        runScriptAnalysis(settings, tasks);
    }
    return exitSuccess;
}

} // namespace quillmark
