/*
 * Reads and writes runs of entries in the archive's offset table and walks the strings of a TEXT
 * resource between two of those offsets. The table functions seek to their entries themselves,
 * whereas readTextResource starts at the current position, so its caller must seek to the resource
 * first.
 */
#include "texttool/gamedata/resourceArchive.h"

#include <stdexcept>

#include "texttool/base/byteOrder.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/stringReads.h"

namespace quillmark {

namespace {

constexpr std::streamoff offsetEntrySize = 4;

} // namespace

std::vector<std::uint32_t> readOffsetEntries(std::istream& archive, std::int32_t firstIndex,
                                             std::int32_t count)
{
    // A count of zero or less gives an empty vector. Entries after a failed read keep their 0, so
    // the values mean nothing until the caller has checked the stream.
    std::vector<std::uint32_t> entries(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
    seekReadPosition(archive, std::streamoff{firstIndex} * offsetEntrySize);
    for (std::uint32_t& entry : entries) {
        entry = readLittleEndian32(archive);
        if (!archive.good()) {
            break;
        }
    }
    return entries;
}

void writeOffsetEntries(std::ostream& out, std::int32_t firstIndex,
                        const std::vector<std::uint32_t>& entries)
{
    // Entry 3 starts at byte 12. Only the entries passed in are written; the rest of the table is
    // left alone.
    out.seekp(std::streamoff{firstIndex} * offsetEntrySize, std::ios::beg);
    for (std::uint32_t entry : entries) {
        writeLittleEndian32(out, entry);
    }
}

std::uint32_t offsetTableSize(const GameProfile& profile)
{
    // With 100 resources the table has 101 entries and takes 404 bytes.
    return static_cast<std::uint32_t>(offsetEntrySize * (profile.resourceCount + 1));
}

std::vector<std::uint32_t> readTablesResourceOffsets(std::istream& archive,
                                                     const GameProfile& profile)
{
    std::vector<std::uint32_t> offsets =
        readOffsetEntries(archive, profile.firstTablesResource, profile.tablesCount + 1);
    checkRead(archive, profile.archiveFileName);
    return offsets;
}

std::vector<std::uint32_t> readTextResourceOffsets(std::istream& archive,
                                                   const GameProfile& profile)
{
    std::vector<std::uint32_t> offsets =
        readOffsetEntries(archive, profile.firstTextResource, profile.textFileCount + 1);
    checkRead(archive, profile.archiveFileName);
    return offsets;
}

void readTextResource(std::istream& archive, std::uint32_t endOffset, unsigned resourceNumber,
                      const char* archiveName,
                      const std::function<void(std::string_view)>& eachString)
{
    const std::streamoff end = endOffset;
    StringBuffer buffer;
    // A failed read ends the loop; a failed position query is a read error.
    for (std::streamoff position = goodReadPosition(archive, archiveName);
         position != -1 && position < end; position = goodReadPosition(archive, archiveName)) {
        std::size_t length = readCString(archive, buffer);
        // Tested before the callback, so that a string cut off by a failed read is not passed on.
        if (!archive.good()) {
            break;
        }
        eachString(std::string_view(buffer.data(), length));
    }
    // The last string may run over the end: from 100 to an end of 110, strings of 4 and 6
    // characters stop at 105 and 112, which is refused. A resource that starts at its end offset
    // is empty and passes.
    if (!archive.good() || goodReadPosition(archive, archiveName) != end) {
        throw std::runtime_error(formatMessage("Bad TEXT%.2u file", resourceNumber));
    }
}

} // namespace quillmark
