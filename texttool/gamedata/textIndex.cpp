/*
 * Turns a 16-bit string id into its text. loadTextIndex must run first for ids of TEXT resources:
 * it fills textEndIds from the index file and textOffsets from the archive, both indexed by
 * resource number. lookupString then finds the resource whose range holds the number, seeks to its
 * start and reads forward to the string. Ids without the top bit go to the game file and need no
 * index.
 */
#include "texttool/gamedata/textIndex.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "texttool/base/borrowedStream.h"
#include "texttool/base/byteOrder.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/paths.h"
#include "texttool/base/stringReads.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"

namespace quillmark {

namespace {

// An id splits into this flag and the number below it: 0x8005 is string 5 of the TEXT resources,
// 0x0005 string 5 of the game file.
constexpr std::uint16_t textIdFlag = 0x8000;
constexpr std::uint16_t stringNumberMask = 0x7FFF;
constexpr std::size_t recordNameSize = 7; // "TEXT", two digits, the zero

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[noreturn]] void failBadIndex(const GameProfile& profile)
{
    throw std::runtime_error(formatMessage("Bad %s", profile.textIndexFileName));
}

// Fills textEndIds so that slot n holds the number just past the last string of TEXT resource n,
// counted through all resources. Slots after an early end of the index are not touched, so they
// keep the 0 set by loadTextIndex.
void readIndexRecords(std::istream& indexIn, TextIndex& index, const GameProfile& profile)
{
    const std::int32_t textFileCount = profile.textFileCount;
    // Stands for the end before the first resource, so that resource 1 needs no special case here
    // or in lookupString.
    index.textEndIds[0] = 0;
    std::int32_t expected = 1;
    while (expected <= textFileCount) {
        char name[recordNameSize];
        indexIn.read(name, recordNameSize);
        if (indexIn.gcount() != static_cast<std::streamsize>(recordNameSize)) {
            return; // the end of the index
        }
        if (std::memcmp(name, "TEXT", 4) != 0 || !isDigit(name[4]) || !isDigit(name[5])) {
            failBadIndex(profile);
        }
        const std::int32_t number = (name[4] - '0') * 10 + (name[5] - '0');
        // Numbers must rise: a repeated or earlier one is refused, and the upper bound keeps the
        // writes below inside the vector. Gaps are allowed.
        if (number < expected || number > textFileCount) {
            failBadIndex(profile);
        }
        // A resource without a record gets the end of the one before it and so counts as empty. If
        // TEXT01 ends at 40 and TEXT04 comes next, slots 2 and 3 become 40.
        for (; expected < number; ++expected) {
            const auto at = static_cast<std::size_t>(expected);
            index.textEndIds[at] = index.textEndIds[at - 1];
        }
        std::uint16_t endNumber = readBigEndian16(indexIn);
        if (!indexIn.good()) {
            return; // a record cut short ends the index
        }
        // The flag bit is dropped, so the ends compare directly with the masked number in
        // lookupString: 0x8028 is stored as 40.
        index.textEndIds[static_cast<std::size_t>(expected++)] = endNumber & stringNumberMask;
    }
}

} // namespace

TextIndex::TextIndex(const GameProfile& profile)
    : textEndIds(static_cast<std::size_t>(profile.textFileCount) + 1, 0),
      textOffsets(static_cast<std::size_t>(profile.textFileCount) + 1, 0)
{
}

void loadTextIndex(TextIndex& index, std::istream& archiveIn, const GameProfile& profile,
                   const std::string& gameDir)
{
    // readIndexRecords writes up to slot textFileCount without a check of its own, so an index
    // built for another profile has to be stopped here.
    if (index.textEndIds.size() != static_cast<std::size_t>(profile.textFileCount) + 1 ||
        index.textOffsets.size() != index.textEndIds.size()) {
        throw std::logic_error("loadTextIndex: Text index does not fit the profile");
    }
    // A fresh start also when an index is loaded again: entries the records do not reach are 0.
    std::fill(index.textEndIds.begin(), index.textEndIds.end(), std::uint16_t{0});
    std::ifstream indexIn;
    openRegularFileForReading(indexIn, joinPath(gameDir, profile.textIndexFileName));
    // A bad record throws from here and leaves textEndIds partly filled, with textOffsets still as
    // they were.
    readIndexRecords(indexIn, index, profile);

    index.textOffsets = readTextResourceOffsets(archiveIn, profile);
    seekReadPosition(archiveIn, 0);
}

// routineId serves only the error message for a game-file string; ids of TEXT resources do not use
// it.
std::string lookupString(std::uint16_t id, std::uint16_t routineId, std::istream& gameIn,
                         std::istream& archiveIn, const TextIndex& index,
                         const GameProfile& profile, const CharMap& gameToText)
{
    if ((id & textIdFlag) == 0) {
        return translated(readGameString(gameIn, id, routineId, profile.gameFileName), gameToText);
    }
    const std::size_t textFileCount = static_cast<std::size_t>(profile.textFileCount);
    if (index.textEndIds.size() != textFileCount + 1 ||
        index.textOffsets.size() != textFileCount + 1) {
        throw std::logic_error("lookupString: Text index does not fit the profile");
    }
    const std::uint16_t number = id & stringNumberMask;
    std::size_t resource = 1;
    // With ends 0, 40 and 65, number 39 belongs to resource 1 and number 40 to resource 2. Empty
    // resources are passed over, because their end is not above the number either.
    while (resource <= textFileCount && index.textEndIds[resource] <= number) {
        ++resource;
    }
    if (resource > textFileCount) {
        // The first game refers to one string past its last TEXT resource and shows nothing.
        if (profile.game == Game::first && number == index.textEndIds[textFileCount]) {
            return std::string();
        }
        throw std::runtime_error("Bad string id");
    }

    // Taken before the seek, so that the caller's own place in the archive is the one restored.
    BorrowedStream borrowed(archiveIn);
    seekReadPosition(archiveIn, std::streamoff{index.textOffsets[resource - 1]});
    // resource is the first whose end lies above number, so the previous end is at most number.
    const std::uint32_t stringsToRead = number - index.textEndIds[resource - 1] + 1u;
    StringBuffer buffer;
    std::size_t length = 0;
    for (std::uint32_t i = 0; i < stringsToRead && archiveIn.good(); ++i) {
        length = readCString(archiveIn, buffer);
    }
    // Comes before the translation, so a string cut short is reported instead of returned.
    checkRead(archiveIn, profile.archiveFileName);
    return translated(std::string_view(buffer.data(), length), gameToText);
}

} // namespace quillmark
