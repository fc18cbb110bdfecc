#include "texttool/gamedata/gameTextsCopy.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/stringReads.h"
#include "texttool/base/tempFiles.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"

namespace quillmark {

namespace {

void writeGameString(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\0');
}

// The string that takes the place of old string n; none keeps the old one, and so does a
// position past the end of the list.
std::optional<std::string_view> newStringAt(const NewStringList& strings, std::uint64_t n)
{
    if (n >= strings.size() || !strings[static_cast<std::size_t>(n)]) {
        return std::nullopt;
    }
    return std::string_view(*strings[static_cast<std::size_t>(n)]);
}

// The first pass over the new strings: the size of the new text block, which the header holds
// before the strings. oldLengths are the lengths of the old strings, for the ones kept.
std::uint64_t measureGameTexts(const NewStringList& strings,
                               const std::vector<std::uint32_t>& oldLengths)
{
    std::uint64_t size = 0;
    for (std::size_t n = 0; n < oldLengths.size(); ++n) {
        const std::optional<std::string_view> fresh = newStringAt(strings, n);
        size += (fresh ? fresh->size() : oldLengths[n]) + 1;
    }
    return size;
}

// Replaces the old strings of one TEXT resource, from the archive's position (its start) up to
// endOffset, by the new strings from stringsTaken on: one per old string. Throws "Bad TEXT%.2u
// file" with resourceNumber when the old strings do not end exactly at endOffset.
void replaceTextResource(std::istream& archive, const char* name, std::uint32_t endOffset,
                         unsigned resourceNumber, const NewStringList& strings,
                         std::uint64_t& stringsTaken, std::ostream& out)
{
    const std::streamoff end = endOffset;
    StringBuffer oldString;
    // A failed read of an old string ends the loop; a failed position query is a read error.
    for (std::streamoff position = goodReadPosition(archive, name);
         position != -1 && position < end; position = goodReadPosition(archive, name)) {
        const std::optional<std::string_view> fresh = newStringAt(strings, stringsTaken);
        const std::size_t oldLength = readCString(archive, oldString);
        writeGameString(out, fresh ? *fresh : std::string_view(oldString.data(), oldLength));
        ++stringsTaken;
    }
    if (!archive.good() || goodReadPosition(archive, name) != end) {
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
    std::vector<std::uint32_t> entries =
        readOffsetEntries(in, profile.firstTextResource, entryCount);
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
    const std::streamoff length = openGameDataFile(in, replacementTarget(settings.archiveFilePath),
                                                   settings.profile->archiveFileName);
    readOldOffsets(in, *settings.profile, length);
}

void writeGameTextsCopy(const RunSettings& settings, const NewStringList& strings,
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

    const std::uint64_t newTextSize = measureGameTexts(strings, oldLengths);
    if (newTextSize > UINT32_MAX) {
        throw std::runtime_error(formatMessage("Bad text block in %s", profile.gameTextFileName));
    }

    TempFileRegistry& registry = tempFileRegistry();
    const std::string tempPath = registry.reserveTempName(target);
    std::ofstream out;
    openForWriting(out, tempPath);

    // First word, version, item count and string count stay as they were; only the text size
    // changes.
    const TextBlockCounts oldCounts = header.counts;
    header.counts.textSize = static_cast<std::uint32_t>(newTextSize);
    writeGameFileHeader(out, header);
    // The second pass reads the old block again for the strings kept.
    std::uint64_t taken = 0;
    std::uint64_t written = 0;
    seekReadPosition(in, textBlockOffset);
    readTextBlock(in, oldCounts, profile.gameFileName, [&](std::string_view old) {
        const std::optional<std::string_view> fresh = newStringAt(strings, taken++);
        writeGameString(out, fresh ? *fresh : old);
        written += (fresh ? fresh->size() : old.size()) + 1;
    });
    if (written != newTextSize) {
        // The file changed between the two passes.
        throw std::runtime_error(formatMessage("Read error in %s", profile.gameFileName));
    }

    // The item records and routines after the old block are copied unchanged.
    seekReadPosition(in, restStart);
    checkRead(in, profile.gameFileName);
    copyBytes(length - restStart, out, in);
    checkWrite(out, tempPath.c_str());
    replacements.add(in, out, tempPath, target);
}

void writeResourceTextsCopy(const RunSettings& settings, const NewStringList& strings,
                            ReplacementSet& replacements)
{
    const GameProfile& profile = *settings.profile;
    const std::string target = replacementTarget(settings.archiveFilePath);
    std::ifstream in;
    const std::streamoff length = openGameDataFile(in, target, profile.archiveFileName);

    const std::vector<std::uint32_t> oldOffsets = readOldOffsets(in, profile, length);
    std::vector<std::uint32_t> newOffsets = oldOffsets;

    TempFileRegistry& registry = tempFileRegistry();
    const std::string tempPath = registry.reserveTempName(target);
    std::ofstream out;
    openForWriting(out, tempPath);

    // The offset table and every resource before the first TEXT resource; the table is
    // written again at the end with the moved offsets.
    seekReadPosition(in, 0);
    copyBytes(oldOffsets[0], out, in);
    seekReadPosition(in, oldOffsets[0]);
    checkRead(in, profile.archiveFileName);

    // The old archive decides how many strings each resource takes: one per old string.
    const auto textCount = static_cast<std::size_t>(profile.textFileCount);
    std::uint64_t stringsTaken = 0;
    for (std::size_t j = 0; j < textCount; ++j) {
        replaceTextResource(in, profile.archiveFileName, oldOffsets[j + 1],
                            static_cast<unsigned>(j + 1), strings, stringsTaken, out);
        const std::streamoff newEnd = writePosition(out, tempPath.c_str());
        if (newEnd > std::streamoff{UINT32_MAX}) {
            throw std::runtime_error(formatMessage("Write error in %s", tempPath.c_str()));
        }
        newOffsets[j + 1] = static_cast<std::uint32_t>(newEnd);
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
    replacements.add(in, out, tempPath, target);
}

} // namespace quillmark
