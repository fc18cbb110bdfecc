#include "texttool/driver/runSequence.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "systemText/swallowedQuote.h"
#include "texttool/base/console.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/gameLock.h"
#include "texttool/base/messages.h"
#include "texttool/base/outputFile.h"
#include "texttool/base/paths.h"
#include "texttool/base/protectedGame.h"
#include "texttool/base/replacementJournal.h"
#include "texttool/driver/options.h"
#include "texttool/driver/usage.h"
#include "texttool/po/codePages.h"
#include "texttool/po/poExport.h"
#include "texttool/po/poImport.h"
#include "texttool/po/poNames.h"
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
    ScriptAnalyzer analyzer(settings, tasks);
    analyzer.run();
    printLine(" Done.");
}

// The PO settings of the options; an unknown code page is refused before anything is read.
PoSettings poSettingsFrom(const Options& given)
{
    PoSettings po;
    if (given.codePage) {
        po.page = findCodePage(*given.codePage);
        if (po.page == nullptr) {
            throw std::runtime_error(formatMessage("Unknown code page %s (known: %s)",
                                                   given.codePage->c_str(), codePageNumbers));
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

// The files the run writes into the output directory.
std::vector<std::string> outputFileNames(const Options& given, const AnalysisTasks& tasks,
                                         const RunSettings& settings)
{
    const GameProfile& profile = *settings.profile;
    std::vector<std::string> names;
    if (given.exportTexts) {
        for (const char* textFile : {profile.gameTextFileName, profile.resourceTextFileName}) {
            if (!given.poFiles) {
                names.emplace_back(textFile);
                continue;
            }
            // The PO file and its template, GAMEPC.po and GAMEPC.pot.
            names.push_back(poFileNameOf(textFile));
            names.push_back(poFileNameOf(textFile) + "t");
        }
    }
    for (const std::string& name : tasks.outputFileNames()) {
        names.push_back(name);
    }
    return names;
}

// Every output is checked before the first is written, against the game files too: a text
// file linked to the game file would otherwise replace the game's data.
void refuseUnsafeOutputs(const RunSettings& settings, const std::vector<std::string>& names)
{
    const std::vector<std::string> gameFiles = {
        settings.gameFilePath, settings.archiveFilePath,
        joinPath(settings.gameDir, settings.profile->textIndexFileName)};
    for (const std::string& name : names) {
        refuseUnsafeOutput(settings.outputPath(name), gameFiles);
    }
}

// An import that was killed while it replaced the game's files left its journal; the files are
// put back before this run reads them. A reader holds the lock alone for that moment.
void putBackAnEndedImport(const RunSettings& settings, GameLock& lock, bool importing)
{
    const std::string journal = journalPathIn(settings.gameDir);
    if (!journalExists(journal)) {
        return;
    }
    if (!importing) {
        lock.change(GameAccess::change);
    }
    if (rollBackJournal(journal)) {
        printLine(
            formatMessage("An import into %s was cut short; its files are put back as they were",
                          settings.gameDir.c_str()));
    }
    if (!importing) {
        lock.change(GameAccess::read);
    }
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
        throw std::runtime_error(
            "-n checks an import and writes nothing: give it with -i or -i -P alone");
    }
    // A code page that nothing reads would leave the user believing it was used.
    if (given.codePage && !(given.poFiles && (given.importTexts || given.exportTexts))) {
        throw std::runtime_error(
            "-c changes nothing here: it is the code page of the PO files of -o -P and -i -P");
    }
    const RunSettings settings = runSettingsFrom(given);
    // A check of the texts (-n) reads the game as an export does.
    const bool changesGame = given.importTexts && !given.checkOnly;
    GameLock lock(settings.gameDir, changesGame ? GameAccess::change : GameAccess::read);
    putBackAnEndedImport(settings, lock, changesGame);
    refuseUnsafeOutputs(settings, outputFileNames(given, tasks, settings));
    if (given.importTexts) {
        refuseProtectedGameFiles(settings);
    }
    if (given.importTexts || given.exportTexts) {
        runTextTransfer(given, settings);
    }
    if (tasks.any()) {
        runScriptAnalysis(settings, tasks);
    }
    return exitSuccess;
}

} // namespace quillmark
