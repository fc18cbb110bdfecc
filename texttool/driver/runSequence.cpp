#include "texttool/driver/runSequence.h"

#include <stdexcept>
#include <string>

#include "systemText/swallowedQuote.h"
#include "texttool/base/detailedError.h"

#include "texttool/base/console.h"
#include "texttool/base/messages.h"
#include "texttool/driver/options.h"
#include "texttool/driver/usage.h"
#include "texttool/po/codePages.h"
#include "texttool/po/poExport.h"
#include "texttool/po/poImport.h"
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

// The PO settings of the options; an unknown code page is refused before anything is read.
PoSettings poSettingsFrom(const Options& given)
{
    PoSettings po;
    if (given.codePage) {
        po.page = findCodePage(*given.codePage);
        if (po.page == nullptr) {
            throw std::runtime_error(formatMessage("Unknown code page %s (known: %s)", given.codePage->c_str(),
                                                   codePageNumbers));
        }
        po.pageGiven = true;
    }
    po.generator = std::string("Quillmark ") + versionNumber();
    std::string language = given.language;
    for (char& c : language) {
        c = static_cast<char>(c | ((c >= 'A' && c <= 'Z') ? 0x20 : 0));
    }
    po.language = language;
    return po;
}

void runTextTransfer(const Options& given, const RunSettings& settings)
{
    const ImportMode mode = given.checkOnly ? ImportMode::checkOnly : ImportMode::write;
    if (given.poFiles) {
        const PoSettings po = poSettingsFrom(given);
        if (given.importTexts) {
            importPoFiles(settings, po, mode);
        } else {
            exportPoFiles(settings, po);
        }
        return;
    }
    if (given.importTexts) {
        importTexts(settings, mode);
    } else {
        exportGameTexts(settings);
        exportResourceTexts(settings);
    }
}

// A path whose closing quotation mark the command line kept would run on the wrong folder,
// or on options that became part of the path.
void refuseSwallowedQuotes(int argc, const char* const argv[])
{
    for (int at = 1; at < argc; ++at) {
        if (const auto advice = systemtext::swallowedQuoteAdvice(argv[at])) {
            throw DetailedError(std::string("Quotation mark in the argument ") + argv[at], *advice);
        }
    }
}

} // namespace

int runTool(int argc, const char* const argv[])
{
    printLine(bannerLine());
    refuseSwallowedQuotes(argc, argv);
    resetOptions();
    try {
        parseOptions(argc, argv);
    } catch (const CommandLineError&) {
        printUsage();
        throw;
    }
    const Options& given = options();
    if (given.exportTexts && given.importTexts) {
        printLine("Can't use -o and -i at the same time");
        return exitBothDirections;
    }
    const AnalysisTasks tasks{.listing = given.decompileScripts,
                              .addresses = given.writeAddresses,
                              .wav2Txt = given.makeWav2Txt,
                              .txt2Wav = given.makeTxt2Wav};
    if (!given.exportTexts && !given.importTexts && !tasks.any() && !given.checkOnly) {
        printUsage();
        return exitSuccess;
    }
    // A check that ran anything else would write what it promised not to.
    if (given.checkOnly && (!given.importTexts || tasks.any())) {
        throw std::runtime_error("-n checks an import and writes nothing: give it with -i or -i -P alone");
    }
    // A code page that nothing reads would leave the user believing it was used.
    if (given.codePage && !(given.poFiles && (given.importTexts || given.exportTexts))) {
        throw std::runtime_error("-c changes nothing here: it is the code page of the PO files of -o -P and -i -P");
    }
    const RunSettings settings = runSettingsFrom(given);
    if (given.importTexts || given.exportTexts) {
        runTextTransfer(given, settings);
    }
    if (tasks.any()) {
        runScriptAnalysis(settings, tasks);
    }
    return exitSuccess;
}

} // namespace quillmark
