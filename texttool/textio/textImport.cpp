#include "texttool/textio/textImport.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/base/charMaps.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/fileReplacement.h"
#include "texttool/base/messages.h"
#include "texttool/base/stringReads.h"
#include "texttool/base/tempFiles.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"
#include "texttool/textio/textLineReader.h"

namespace quillmark {

namespace {

// Translates the string in buffer to the game's character code and writes it with its zero.
void writeGameString(std::ostream& out, StringBuffer& buffer, std::size_t length, const CharMap& textToGame)
{
    translateBytes(buffer.data(), length, textToGame);
    out.write(buffer.data(), static_cast<std::streamsize>(length));
    out.put('\0');
}

// The first pass over the game-text file: the size of the new text block, which the header
// holds before the strings. Throws "Read error in %s" when the file has too few lines, a line
// is too long, or the last needed line has no line end.
std::uint64_t measureGameTexts(TextLineReader& lines, std::uint32_t lineCount)
{
    StringBuffer buffer;
    std::uint64_t size = 0;
    for (std::uint32_t i = 0; i < lineCount; ++i) {
        size += lines.readLine(buffer, [lineCount] { return lineCount; }) + 1;
    }
    return size;
}

// The second pass: writes lineCount strings and returns the bytes written for them.
std::uint64_t writeGameTexts(TextLineReader& lines, std::uint32_t lineCount, std::ostream& out,
                             const CharMap& textToGame)
{
    StringBuffer buffer;
    std::uint64_t size = 0;
    for (std::uint32_t i = 0; i < lineCount; ++i) {
        const std::size_t length = lines.readLine(buffer, [lineCount] { return lineCount; });
        writeGameString(out, buffer, length, textToGame);
        size += length + 1;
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
// endOffset, by lines of the resource-text file: one line per old string, taken before the old
// string is read. Throws the line reader's "Read error in %s" when it runs out of lines, and
// "Bad TEXT%.2u file" with resourceNumber when the old strings do not end exactly at endOffset.
void replaceTextResource(OldTextResources& old, std::uint32_t endOffset, unsigned resourceNumber,
                         TextLineReader& lines, std::ostream& out, const CharMap& textToGame)
{
    std::istream& archive = old.archive;
    const std::streamoff end = endOffset;
    StringBuffer line;
    StringBuffer oldString;
    auto linesNeeded = [&] { return lines.linesRead() + countStringsUpTo(archive, old.textEnd); };
    // A failed read of an old string ends the loop; a failed position query is a read error.
    for (std::streamoff position = goodReadPosition(archive, old.name); position != -1 && position < end;
         position = goodReadPosition(archive, old.name)) {
        const std::size_t lineLength = lines.readLine(line, linesNeeded);
        writeGameString(out, line, lineLength, textToGame);
        readCString(archive, oldString);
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

} // namespace

void writeGameTextsCopy(const RunSettings& settings, ReplacementSet& replacements)
{
    const GameProfile& profile = *settings.profile;
    const std::string target = replacementTarget(settings.gameFilePath);
    std::ifstream in;
    const std::streamoff length = openGameDataFile(in, target, profile.gameFileName);
    GameFileHeader header = readGameFileHeader(in, profile.gameFileName);
    // The old block is checked as the export checks it, before anything is written: its size
    // word decides where the items begin, so a block that does not add up would move them.
    readTextBlock(in, header.counts, profile.gameFileName, [](std::string_view) {});
    const std::streamoff restStart = itemTableOffset(header.counts);

    std::ifstream text;
    const std::string textPath = settings.outputPath(profile.gameTextFileName);
    openForReading(text, textPath);
    TextLineReader lines(text, textPath, profile.gameTextFileName, settings.crLfLineEnds());
    const std::uint32_t lineCount = stringsInTextBlock(header.counts.stringCount);
    const std::uint64_t newTextSize = measureGameTexts(lines, lineCount);
    lines.refuseCrLfWithoutW();
    if (newTextSize > UINT32_MAX) {
        throw std::runtime_error(formatMessage("Bad text block in %s", profile.gameTextFileName));
    }
    lines.rewind();

    TempFileRegistry& registry = tempFileRegistry();
    const std::string tempPath = registry.reserveTempName(target);
    std::ofstream out;
    openForWriting(out, tempPath);

    // First word, version, item count and string count stay as they were; only the text size
    // changes.
    header.counts.textSize = static_cast<std::uint32_t>(newTextSize);
    writeGameFileHeader(out, header);
    if (writeGameTexts(lines, lineCount, out, settings.maps.textToGame) != newTextSize) {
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

void writeResourceTextsCopy(const RunSettings& settings, ReplacementSet& replacements)
{
    const GameProfile& profile = *settings.profile;
    const std::string target = replacementTarget(settings.archiveFilePath);
    std::ifstream in;
    const std::streamoff length = openGameDataFile(in, target, profile.archiveFileName);

    const std::vector<std::uint32_t> oldOffsets = readOldOffsets(in, profile, length);
    std::vector<std::uint32_t> newOffsets = oldOffsets;

    std::ifstream text;
    const std::string textPath = settings.outputPath(profile.resourceTextFileName);
    openForReading(text, textPath);
    TextLineReader lines(text, textPath, profile.resourceTextFileName, settings.crLfLineEnds());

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

    // The old archive decides how many lines each resource takes: one per old string.
    const auto textCount = static_cast<std::size_t>(profile.textFileCount);
    OldTextResources old{in, static_cast<std::streamoff>(oldOffsets[textCount]), profile.archiveFileName};
    for (std::size_t j = 0; j < textCount; ++j) {
        replaceTextResource(old, oldOffsets[j + 1], static_cast<unsigned>(j + 1), lines, out,
                            settings.maps.textToGame);
        const std::streamoff newEnd = writePosition(out, tempPath.c_str());
        if (newEnd > std::streamoff{UINT32_MAX}) {
            throw std::runtime_error(formatMessage("Write error in %s", tempPath.c_str()));
        }
        newOffsets[j + 1] = static_cast<std::uint32_t>(newEnd);
    }
    lines.refuseCrLfWithoutW();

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
    ReplacementSet replacements(tempFileRegistry());
    writeGameTextsCopy(settings, replacements);
    replacements.commit();
}

void importResourceTexts(const RunSettings& settings)
{
    ReplacementSet replacements(tempFileRegistry());
    writeResourceTextsCopy(settings, replacements);
    replacements.commit();
}

void importTexts(const RunSettings& settings)
{
    ReplacementSet replacements(tempFileRegistry());
    writeGameTextsCopy(settings, replacements);
    writeResourceTextsCopy(settings, replacements);
    replacements.commit();
}

} // namespace quillmark
