/*
 * Puts edited text lines back into the game as strings, for the game file, the archive or both.
 * Each import first reads the current strings, which the edited file is read against, and gathers
 * the problems in one list. Only when that list is empty are the lines translated to game code and
 * written as copies through a ReplacementSet, whose commit is the last step. A check-only run of
 * importTexts stops before that and reports what would change.
 */
#include "texttool/textio/textImport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "texttool/base/charMaps.h"
#include "texttool/base/console.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/fileReplacement.h"
#include "texttool/base/messages.h"
#include "texttool/base/problemList.h"
#include "texttool/base/replacementJournal.h"
#include "texttool/base/tempFiles.h"
#include "texttool/gamedata/gameStrings.h"
#include "texttool/gamedata/gameTextsCopy.h"
#include "texttool/textio/editedTextFile.h"

namespace quillmark {

namespace {

// Translates by position: entry n comes from line n. An empty line becomes an empty string, not
// nothing, so it replaces the old string instead of keeping it. Without lines the list is empty,
// which lets the single-file imports call this before they look at the problems.
NewStringList inGameCode(const std::optional<std::vector<std::string>>& lines,
                         const RunSettings& settings)
{
    NewStringList strings;
    if (lines) {
        for (const std::string& line : *lines) {
            strings.push_back(translated(line, settings.maps.textToGame));
        }
    }
    return strings;
}

// What -n tells of a text import that would succeed: each line holding characters that the
// game will show as other ones (at most shownProblemLimit lines), and how many strings change.
void reportCheck(const RunSettings& settings, const GameStrings& current,
                 const std::vector<std::string>& gameLines,
                 const std::vector<std::string>& resourceLines)
{
    const GameProfile& profile = *settings.profile;
    std::uint64_t changed = 0;
    std::uint64_t linesTold = 0;
    const auto check = [&](const char* fileName, const std::vector<std::string>& old,
                           const std::vector<std::string>& lines) {
        const std::string path = settings.outputPath(fileName);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            // Compared in game code, not as text: two characters that translate to the same code
            // count as no change. There must be an old string for each line, since old is indexed
            // by line.
            changed += translated(lines[n], settings.maps.textToGame) != old[n] ? 1 : 0;
            const std::string told = charactersShownDifferently(lines[n], settings.maps);
            // Goes on counting past the limit, and over both files, because the closing message
            // gives the full number; only the printing stops.
            if (!told.empty() && ++linesTold <= shownProblemLimit) {
                printLine(formatMessage("%s, line %llu: ", path.c_str(),
                                        static_cast<unsigned long long>(n + 1)) +
                          told);
            }
        }
    };
    check(profile.gameTextFileName, current.gameFile, gameLines);
    check(profile.resourceTextFileName, current.resources, resourceLines);
    if (linesTold > shownProblemLimit) {
        printLine(formatMessage(
            "%llu lines hold characters that the game shows as others, the first %llu shown",
            static_cast<unsigned long long>(linesTold),
            static_cast<unsigned long long>(shownProblemLimit)));
    }
    printLine(formatMessage(
        "No problems found: %llu of %llu strings change; nothing was written",
        static_cast<unsigned long long>(changed),
        static_cast<unsigned long long>(current.gameFile.size() + current.resources.size())));
}

} // namespace

void importGameTexts(const RunSettings& settings)
{
    refuseEmptyGameFile(settings);
    const std::vector<std::string> current = readGameFileStrings(settings);
    ProblemList problems;
    const NewStringList strings = inGameCode(
        readEditedTextFile(settings, settings.profile->gameTextFileName, current, problems),
        settings);
    // Must stand before the journal and the copy, so that a text file with problems ends the
    // import before anything is written.
    problems.throwIfAny();
    ReplacementSet replacements(tempFileRegistry());
    replacements.keepJournal(journalPathIn(settings.gameDir));
    writeGameTextsCopy(settings, strings, replacements);
    replacements.commit();
}

void importResourceTexts(const RunSettings& settings)
{
    refuseUnusableArchive(settings);
    // Only the resources are filled in here; the game file's strings stay empty and are not used.
    GameStrings current;
    readResourceStrings(settings, current);
    ProblemList problems;
    const NewStringList strings =
        inGameCode(readEditedTextFile(settings, settings.profile->resourceTextFileName,
                                      current.resources, problems),
                   settings);
    problems.throwIfAny();
    ReplacementSet replacements(tempFileRegistry());
    replacements.keepJournal(journalPathIn(settings.gameDir));
    writeResourceTextsCopy(settings, strings, replacements);
    replacements.commit();
}

void importTexts(const RunSettings& settings, ImportMode mode)
{
    const GameProfile& profile = *settings.profile;
    refuseEmptyGameFile(settings);
    GameStrings current;
    current.gameFile = readGameFileStrings(settings);
    refuseUnusableArchive(settings);
    readResourceStrings(settings, current);

    ProblemList problems;
    const auto gameLines =
        readEditedTextFile(settings, profile.gameTextFileName, current.gameFile, problems);
    const auto resourceLines =
        readEditedTextFile(settings, profile.resourceTextFileName, current.resources, problems);
    // What follows takes both texts as present: the check dereferences them, which relies on a
    // file without lines having left a problem in the list.
    problems.throwIfAny();
    // Leaves before the ReplacementSet exists, so a check keeps no journal and makes no copies,
    // yet has gone through the same reading and checking as a real import.
    if (mode == ImportMode::checkOnly) {
        reportCheck(settings, current, *gameLines, *resourceLines);
        return;
    }
    const NewStringList game = inGameCode(gameLines, settings);
    const NewStringList resources = inGameCode(resourceLines, settings);

    // One set holds both files, with its journal named before the first copy: if the second copy
    // throws, the first is still uncommitted.
    ReplacementSet replacements(tempFileRegistry());
    replacements.keepJournal(journalPathIn(settings.gameDir));
    writeGameTextsCopy(settings, game, replacements);
    writeResourceTextsCopy(settings, resources, replacements);
    replacements.commit();
}

} // namespace quillmark
