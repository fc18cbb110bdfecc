#include "texttool/textio/textImport.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texttool/base/charMaps.h"
#include "texttool/base/console.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/fileReplacement.h"
#include "texttool/base/messages.h"
#include "texttool/base/problemList.h"
#include "texttool/base/stringReads.h"
#include "texttool/base/tempFiles.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/gameStrings.h"
#include "texttool/gamedata/resourceArchive.h"
#include "texttool/textio/editedTextFile.h"

namespace quillmark {

namespace {

void writeGameString(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\0');
}

// The first pass over the source: the size of the new text block, which the header holds
// before the strings. oldLengths are the lengths of the old strings, for the ones kept.
std::uint64_t measureGameTexts(NewStringSource& source, const std::vector<std::uint32_t>& oldLengths)
{
    const std::uint64_t needed = oldLengths.size();
    std::uint64_t size = 0;
    for (const std::uint32_t oldLength : oldLengths) {
        const std::optional<std::string_view> fresh = source.next([needed] { return needed; });
        size += (fresh ? fresh->size() : oldLength) + 1;
    }
    return size;
}

// The strings from the archive's position up to end, counted for the message of a text file
// that ran out; a damaged resource ends the count where it stops.
std::uint64_t countStringsUpTo(std::istream& archive, std::streamoff end)
{
    StringBuffer buffer;
    std::uint64_t count = 0;
    for (std::streamoff position = archive.tellg(); position != -1 && position < end;
         position = archive.tellg()) {
        readCString(archive, buffer);
        if (archive.fail()) {
            break;
        }
        ++count;
    }
    return count;
}

// The archive being rewritten: where the strings of the TEXT resources end, for the message of
// a resource-text file that runs out.
struct OldTextResources {
    std::istream& archive;
    std::streamoff textEnd;
    const char* name; // the archive's bare file name, for its read errors
};

// Replaces the old strings of one TEXT resource, from the archive's position (its start) up to
// endOffset, by strings of source: one per old string, taken before the old string is read.
// Throws the source's errors (a text file's "Read error in %s" when it runs out of lines), and
// "Bad TEXT%.2u file" with resourceNumber when the old strings do not end exactly at endOffset.
void replaceTextResource(OldTextResources& old, std::uint32_t endOffset, unsigned resourceNumber,
                         NewStringSource& source, std::uint64_t& stringsTaken, std::ostream& out)
{
    std::istream& archive = old.archive;
    const std::streamoff end = endOffset;
    StringBuffer oldString;
    auto linesNeeded = [&] { return stringsTaken + countStringsUpTo(archive, old.textEnd); };
    // A failed read of an old string ends the loop; a failed position query is a read error.
    for (std::streamoff position = goodReadPosition(archive, old.name); position != -1 && position < end;
         position = goodReadPosition(archive, old.name)) {
        const std::optional<std::string_view> fresh = source.next(linesNeeded);
        const std::size_t oldLength = readCString(archive, oldString);
        writeGameString(out, fresh ? *fresh : std::string_view(oldString.data(), oldLength));
        ++stringsTaken;
    }
    if (!archive.good() || goodReadPosition(archive, old.name) != end) {
        throw std::runtime_error(formatMessage("Bad TEXT%.2u file", resourceNumber));
    }
}

// Entries firstTextResource up to the end entry: the TEXT resources, every resource after
// them, and the end of the last resource, which is taken as the archive's true length.
// Throws "Read error in %s" when the table is cut short, and "Bad TEXT01 file" when the first
// TEXT resource starts inside the table, where the new table would overwrite its strings.
std::vector<std::uint32_t> readOldOffsets(std::istream& in, const GameProfile& profile,
                                          std::streamoff length)
{
    const std::int32_t entryCount = profile.resourceCount - profile.firstTextResource + 1;
    std::vector<std::uint32_t> entries = readOffsetEntries(in, profile.firstTextResource, entryCount);
    checkRead(in, profile.archiveFileName);
    entries.back() = static_cast<std::uint32_t>(length);
    if (entries.front() < offsetTableSize(profile)) {
        throw std::runtime_error(formatMessage("Bad TEXT%.2u file", 1u));
    }
    return entries;
}

// Opens a file that is about to be rewritten; one that is not a regular file, or empty, is
// refused.
std::streamoff openGameDataFile(std::ifstream& in, const std::string& path, const char* name)
{
    openRegularFileForReading(in, path);
    const std::streamoff length = checkedStreamLength(in, name);
    if (length == 0) {
        throw std::runtime_error(formatMessage("%s is empty", name));
    }
    return length;
}

// The checks of the rewrite that come before any string is read, so that a file is refused
// with the rewrite's own message: an empty file, and an archive whose offset table is cut
// short or overlaps the first TEXT resource.
void refuseEmptyGameFile(const RunSettings& settings)
{
    std::ifstream in;
    openGameDataFile(in, replacementTarget(settings.gameFilePath), settings.profile->gameFileName);
}

void refuseUnusableArchive(const RunSettings& settings)
{
    std::ifstream in;
    const std::streamoff length =
        openGameDataFile(in, replacementTarget(settings.archiveFilePath), settings.profile->archiveFileName);
    readOldOffsets(in, *settings.profile, length);
}

NewStringList inGameCode(const std::optional<std::vector<std::string>>& lines, const RunSettings& settings)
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
void reportCheck(const RunSettings& settings, const GameStrings& current, const std::vector<std::string>& gameLines,
                 const std::vector<std::string>& resourceLines)
{
    const GameProfile& profile = *settings.profile;
    std::uint64_t changed = 0;
    std::uint64_t linesTold = 0;
    const auto check = [&](const char* fileName, const std::vector<std::string>& old,
                           const std::vector<std::string>& lines) {
        const std::string path = settings.outputPath(fileName);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            changed += translated(lines[n], settings.maps.textToGame) != old[n] ? 1 : 0;
            const std::string told = charactersShownDifferently(lines[n], settings.maps);
            if (!told.empty() && ++linesTold <= shownProblemLimit) {
                printLine(formatMessage("%s, line %llu: ", path.c_str(), static_cast<unsigned long long>(n + 1)) + told);
            }
        }
    };
    check(profile.gameTextFileName, current.gameFile, gameLines);
    check(profile.resourceTextFileName, current.resources, resourceLines);
    if (linesTold > shownProblemLimit) {
        printLine(formatMessage("%llu lines hold characters that the game shows as others, the first %llu shown",
                                static_cast<unsigned long long>(linesTold),
                                static_cast<unsigned long long>(shownProblemLimit)));
    }
    printLine(formatMessage("No problems found: %llu of %llu strings change; nothing was written",
                            static_cast<unsigned long long>(changed),
                            static_cast<unsigned long long>(current.gameFile.size() + current.resources.size())));
}

} // namespace

void writeGameTextsCopy(const RunSettings& settings, const NewStringSourceOpener& openSource,
                        ReplacementSet& replacements)
{
    const GameProfile& profile = *settings.profile;
    const std::string target = replacementTarget(settings.gameFilePath);
    std::ifstream in;
    const std::streamoff length = openGameDataFile(in, target, profile.gameFileName);
    GameFileHeader header = readGameFileHeader(in, profile.gameFileName);
    // The old block is checked as the export checks it, before anything is written: its size
    // word decides where the items begin, so a block that does not add up would move them.
    std::vector<std::uint32_t> oldLengths;
    readTextBlock(in, header.counts, profile.gameFileName, [&](std::string_view old) {
        oldLengths.push_back(static_cast<std::uint32_t>(old.size()));
    });
    const std::streamoff restStart = itemTableOffset(header.counts);

    NewStringSource source = openSource();
    const std::uint64_t newTextSize = measureGameTexts(source, oldLengths);
    source.finished();
    if (newTextSize > UINT32_MAX) {
        throw std::runtime_error(formatMessage("Bad text block in %s", profile.gameTextFileName));
    }
    source.rewind();

    TempFileRegistry& registry = tempFileRegistry();
    const std::string tempPath = registry.reserveTempName(target);
    std::ofstream out;
    openForWriting(out, tempPath);

    // First word, version, item count and string count stay as they were; only the text size
    // changes.
    const TextBlockCounts oldCounts = header.counts;
    header.counts.textSize = static_cast<std::uint32_t>(newTextSize);
    writeGameFileHeader(out, header);
    // The second pass reads the old block again for the strings the source keeps.
    const std::uint64_t needed = oldLengths.size();
    std::uint64_t written = 0;
    in.seekg(textBlockOffset);
    readTextBlock(in, oldCounts, profile.gameFileName, [&](std::string_view old) {
        const std::optional<std::string_view> fresh = source.next([needed] { return needed; });
        writeGameString(out, fresh ? *fresh : old);
        written += (fresh ? fresh->size() : old.size()) + 1;
    });
    if (written != newTextSize) {
        // The file changed between the two passes.
        throw std::runtime_error(formatMessage("Read error in %s", profile.gameTextFileName));
    }

    // The item records and routines after the old block are copied unchanged.
    in.seekg(restStart);
    checkRead(in, profile.gameFileName);
    copyBytes(length - restStart, out, in);
    checkWrite(out, tempPath.c_str());
    replacements.add(in, out, tempPath, target);
}

void writeResourceTextsCopy(const RunSettings& settings, const NewStringSourceOpener& openSource,
                            ReplacementSet& replacements)
{
    const GameProfile& profile = *settings.profile;
    const std::string target = replacementTarget(settings.archiveFilePath);
    std::ifstream in;
    const std::streamoff length = openGameDataFile(in, target, profile.archiveFileName);

    const std::vector<std::uint32_t> oldOffsets = readOldOffsets(in, profile, length);
    std::vector<std::uint32_t> newOffsets = oldOffsets;

    NewStringSource source = openSource();

    TempFileRegistry& registry = tempFileRegistry();
    const std::string tempPath = registry.reserveTempName(target);
    std::ofstream out;
    openForWriting(out, tempPath);

    // The offset table and every resource before the first TEXT resource; the table is
    // written again at the end with the moved offsets.
    in.seekg(0);
    copyBytes(oldOffsets[0], out, in);
    in.seekg(oldOffsets[0]);
    checkRead(in, profile.archiveFileName);

    // The old archive decides how many strings each resource takes: one per old string.
    const auto textCount = static_cast<std::size_t>(profile.textFileCount);
    OldTextResources old{in, static_cast<std::streamoff>(oldOffsets[textCount]), profile.archiveFileName};
    std::uint64_t stringsTaken = 0;
    for (std::size_t j = 0; j < textCount; ++j) {
        replaceTextResource(old, oldOffsets[j + 1], static_cast<unsigned>(j + 1), source, stringsTaken, out);
        const std::streamoff newEnd = writePosition(out, tempPath.c_str());
        if (newEnd > std::streamoff{UINT32_MAX}) {
            throw std::runtime_error(formatMessage("Write error in %s", tempPath.c_str()));
        }
        newOffsets[j + 1] = static_cast<std::uint32_t>(newEnd);
    }
    source.finished();

    // Every resource after the TEXT resources moves by the same difference (32-bit wrap-around
    // arithmetic, like the table's own numbers).
    const std::uint32_t difference = newOffsets[textCount] - oldOffsets[textCount];
    for (std::size_t k = textCount + 1; k < newOffsets.size(); ++k) {
        newOffsets[k] += difference;
    }
    copyBytes(length - static_cast<std::streamoff>(oldOffsets[textCount]), out, in);
    writeOffsetEntries(out, profile.firstTextResource, newOffsets);
    checkWrite(out, tempPath.c_str());
    replacements.add(in, out, tempPath, target);
}

void importGameTexts(const RunSettings& settings)
{
    refuseEmptyGameFile(settings);
    const std::vector<std::string> current = readGameFileStrings(settings);
    ProblemList problems;
    const NewStringList strings =
        inGameCode(readEditedTextFile(settings, settings.profile->gameTextFileName, current, problems), settings);
    problems.throwIfAny();
    ReplacementSet replacements(tempFileRegistry());
    writeGameTextsCopy(settings, listOpener(strings), replacements);
    replacements.commit();
}

void importResourceTexts(const RunSettings& settings)
{
    refuseUnusableArchive(settings);
    GameStrings current;
    readResourceStrings(settings, current);
    ProblemList problems;
    const NewStringList strings = inGameCode(
        readEditedTextFile(settings, settings.profile->resourceTextFileName, current.resources, problems), settings);
    problems.throwIfAny();
    ReplacementSet replacements(tempFileRegistry());
    writeResourceTextsCopy(settings, listOpener(strings), replacements);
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
    const auto gameLines = readEditedTextFile(settings, profile.gameTextFileName, current.gameFile, problems);
    const auto resourceLines = readEditedTextFile(settings, profile.resourceTextFileName, current.resources, problems);
    problems.throwIfAny();
    if (mode == ImportMode::checkOnly) {
        reportCheck(settings, current, *gameLines, *resourceLines);
        return;
    }
    const NewStringList game = inGameCode(gameLines, settings);
    const NewStringList resources = inGameCode(resourceLines, settings);

    ReplacementSet replacements(tempFileRegistry());
    writeGameTextsCopy(settings, listOpener(game), replacements);
    writeResourceTextsCopy(settings, listOpener(resources), replacements);
    replacements.commit();
}

} // namespace quillmark
