#include "texttool/textio/textImport.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/driver/charMaps.h"
#include "texttool/driver/fileAccess.h"
#include "texttool/driver/gameProfile.h"
#include "texttool/driver/messages.h"
#include "texttool/driver/options.h"
#include "texttool/driver/tempFiles.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"

namespace quillmark {

namespace {

std::string outputPath(const char* fileName)
{
    return formatMessage("%s/%s", options().outputDir.c_str(), fileName);
}

// With -w a string of the full 1023 characters is exported as 1023 characters and "\r\n",
// one more than the line buffer holds. When the read stopped there, the line end may still
// follow: it is taken, so such a line reads back as the string it came from.
void takeCrLfAfterFullLine(std::istream& text)
{
    text.clear();
    if (text.peek() != '\r') {
        text.setstate(std::ios::failbit);
        return;
    }
    text.get();
    if (text.get() != '\n') {
        text.setstate(std::ios::failbit);
    }
}

// Reads one line of a text file and returns the length of the game string it stands for,
// untranslated, in buffer. With -w a final "\r" is the rest of a "\r\n" line end and is
// dropped; any other final character is part of the string, so a file saved with "\n" line
// ends loses nothing. Problems stay in the stream's flags for checkRead.
std::size_t readLineString(std::istream& text, StringBuffer& buffer)
{
    std::size_t length = readTextLine(text, buffer);
    if (!options().crLfLineEnds) {
        return length;
    }
    const bool stoppedAtFullBuffer = length == stringBufferSize - 1 && text.fail() && !text.bad();
    if (stoppedAtFullBuffer && !text.eof()) {
        takeCrLfAfterFullLine(text);
    } else if (length > 0 && buffer[length - 1] == '\r') {
        --length;
    }
    return length;
}

// Translates the string in buffer to the game's character code and writes it with its zero.
void writeGameString(std::ostream& out, StringBuffer& buffer, std::size_t length)
{
    translateBytes(buffer.data(), length, textToGameMap());
    out.write(buffer.data(), static_cast<std::streamsize>(length));
    out.put('\0');
}

// The first pass over the game-text file: the size of the new text block, which the header
// holds before the strings. Throws "Read error in %s" when the file has too few lines, a line
// is too long, or the last needed line has no line end.
std::uint64_t measureGameTexts(std::istream& text, std::uint32_t lineCount, const char* textName)
{
    StringBuffer buffer;
    std::uint64_t size = 0;
    for (std::uint32_t i = 0; i < lineCount && text; ++i) {
        size += readLineString(text, buffer) + 1;
    }
    checkRead(text, textName);
    return size;
}

// The second pass: writes lineCount strings and returns the bytes written for them.
std::uint64_t writeGameTexts(std::istream& text, std::uint32_t lineCount, std::ostream& out,
                             const char* textName)
{
    StringBuffer buffer;
    std::uint64_t size = 0;
    for (std::uint32_t i = 0; i < lineCount && text; ++i) {
        const std::size_t length = readLineString(text, buffer);
        writeGameString(out, buffer, length);
        size += length + 1;
    }
    checkRead(text, textName);
    return size;
}

// Replaces the old strings of one TEXT resource, from the archive's position (its start) up to
// endOffset, by lines of the resource-text file: one line per old string, taken before the old
// string is read. Throws "Read error in %s" with the resource-text file's name when it runs out
// of lines, and "Bad TEXT%.2u file" with resourceNumber when the old strings do not end exactly
// at endOffset.
void replaceTextResource(std::istream& archive, std::uint32_t endOffset, unsigned resourceNumber,
                         std::istream& text, std::ostream& out, const char* textName)
{
    const std::streamoff end = endOffset;
    StringBuffer line;
    StringBuffer oldString;
    // tellg gives -1 once a read has failed, which also ends the loop.
    for (std::streamoff position = archive.tellg(); position != -1 && position < end;
         position = archive.tellg()) {
        const std::size_t lineLength = readLineString(text, line);
        checkRead(text, textName);
        writeGameString(out, line, lineLength);
        readCString(archive, oldString);
    }
    if (!archive.good() || std::streamoff(archive.tellg()) != end) {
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
    const auto tableSize = static_cast<std::uint32_t>(4 * (profile.resourceCount + 1));
    if (entries.front() < tableSize) {
        throw std::runtime_error(formatMessage("Bad TEXT%.2u file", 1u));
    }
    return entries;
}

} // namespace

void importGameTexts()
{
    const GameProfile& profile = currentProfile();
    std::ifstream in;
    openForReading(in, gameFilePath());
    const std::streamoff length = streamLength(in);
    if (length == 0) {
        throw std::runtime_error(formatMessage("%s is empty", profile.gameFileName));
    }
    checkGameFileVersion(in);
    const TextBlockCounts counts = readTextBlockCounts(in);
    // The old block is checked as the export checks it, before anything is written: its size
    // word decides where the items begin, so a block that does not add up would move them.
    readTextBlock(in, counts, [](std::string_view) {});

    std::ifstream text;
    openForReading(text, outputPath(profile.gameTextFileName));
    const std::uint32_t lineCount = stringsInTextBlock(counts.stringCount);
    const std::uint64_t newTextSize = measureGameTexts(text, lineCount, profile.gameTextFileName);
    if (newTextSize > UINT32_MAX) {
        throw std::runtime_error(formatMessage("Bad text block in %s", profile.gameTextFileName));
    }
    text.clear();
    text.seekg(0);

    TempFileRegistry& registry = tempFileRegistry();
    const std::string tempPath = registry.reserveTempName(gameFilePath());
    std::ofstream out;
    openForWriting(out, tempPath);

    // First word, version and item count stay as they were; only the text size changes.
    in.seekg(0);
    copyBytes(12, out, in);
    writeBigEndian32(out, counts.stringCount);
    writeBigEndian32(out, static_cast<std::uint32_t>(newTextSize));
    if (writeGameTexts(text, lineCount, out, profile.gameTextFileName) != newTextSize) {
        // The file changed between the two passes.
        throw std::runtime_error(formatMessage("Read error in %s", profile.gameTextFileName));
    }

    // The item records and routines after the old block are copied unchanged.
    const std::streamoff restStart = textBlockOffset + static_cast<std::streamoff>(counts.textSize);
    in.seekg(restStart);
    copyBytes(length - restStart, out, in);
    checkWrite(out, tempPath.c_str());
    registry.replaceFile(in, out, tempPath, gameFilePath());
}

void importResourceTexts()
{
    const GameProfile& profile = currentProfile();
    std::ifstream in;
    openForReading(in, archiveFilePath());
    const std::streamoff length = streamLength(in);
    if (length == 0) {
        throw std::runtime_error(formatMessage("%s is empty", profile.archiveFileName));
    }

    const std::vector<std::uint32_t> oldOffsets = readOldOffsets(in, profile, length);
    std::vector<std::uint32_t> newOffsets = oldOffsets;

    std::ifstream text;
    openForReading(text, outputPath(profile.resourceTextFileName));

    TempFileRegistry& registry = tempFileRegistry();
    const std::string tempPath = registry.reserveTempName(archiveFilePath());
    std::ofstream out;
    openForWriting(out, tempPath);

    // The offset table and every resource before the first TEXT resource; the table is
    // written again at the end with the moved offsets.
    in.seekg(0);
    copyBytes(oldOffsets[0], out, in);
    in.seekg(oldOffsets[0]);

    // The old archive decides how many lines each resource takes: one per old string.
    const auto textCount = static_cast<std::size_t>(profile.textFileCount);
    for (std::size_t j = 0; j < textCount; ++j) {
        replaceTextResource(in, oldOffsets[j + 1], static_cast<unsigned>(j + 1), text, out,
                            profile.resourceTextFileName);
        newOffsets[j + 1] = static_cast<std::uint32_t>(out.tellp());
    }

    // Every resource after the TEXT resources moves by the same difference (32-bit wrap-around
    // arithmetic, like the table's own numbers).
    const std::uint32_t difference = newOffsets[textCount] - oldOffsets[textCount];
    for (std::size_t k = textCount + 1; k < newOffsets.size(); ++k) {
        newOffsets[k] += difference;
    }
    copyBytes(length - static_cast<std::streamoff>(oldOffsets[textCount]), out, in);
    writeOffsetEntries(out, profile.firstTextResource, newOffsets);
    checkWrite(out, tempPath.c_str());
    registry.replaceFile(in, out, tempPath, archiveFilePath());
}

} // namespace quillmark
