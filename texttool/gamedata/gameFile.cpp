/*
 * Reads and writes the five words at the start of the game file and walks the zero-terminated
 * strings behind them. The header readers take whatever position the stream is at, so the version
 * check runs first, the counts next and the text block straight after. readGameString does not
 * depend on that order: it seeks for itself and hands the stream back where it was.
 */
#include "texttool/gamedata/gameFile.h"

#include <stdexcept>

#include "texttool/base/borrowedStream.h"
#include "texttool/base/byteOrder.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/stringReads.h"

namespace quillmark {

namespace {

// Three 32-bit words come before it, at 0, 4 and 8. Reading it leaves the stream at 16, on the
// text size.
constexpr std::streamoff stringCountOffset = 12;

} // namespace

std::uint32_t checkGameFileVersion(std::istream& in, const char* fileName)
{
    std::uint32_t firstWord = readBigEndian32(in);
    std::uint32_t version = readBigEndian32(in);
    // Only a stream that is bad is reported as a read error here. A file that merely ends early
    // sets the fail flag without the bad one and gets the version message below.
    if (in.bad()) {
        checkRead(in, fileName);
    }
    // A file too short to hold the version has no valid version either.
    if (in.fail() || version != gameFileVersion) {
        throw std::runtime_error(formatMessage("Wrong version of %s", fileName));
    }
    return firstWord;
}

TextBlockCounts readTextBlockCounts(std::istream& in, const char* fileName)
{
    TextBlockCounts counts;
    counts.itemCount = readBigEndian32(in);
    counts.stringCount = readBigEndian32(in);
    counts.textSize = readBigEndian32(in);
    checkRead(in, fileName);
    return counts;
}

GameFileHeader readGameFileHeader(std::istream& in, const char* fileName)
{
    GameFileHeader header;
    header.firstWord = checkGameFileVersion(in, fileName);
    header.counts = readTextBlockCounts(in, fileName);
    return header;
}

void writeGameFileHeader(std::ostream& out, const GameFileHeader& header)
{
    writeBigEndian32(out, header.firstWord);
    writeBigEndian32(out, gameFileVersion);
    writeBigEndian32(out, header.counts.itemCount);
    writeBigEndian32(out, header.counts.stringCount);
    writeBigEndian32(out, header.counts.textSize);
}

std::streamoff itemTableOffset(const TextBlockCounts& counts)
{
    // The sum is made in streamoff, not in 32 bits. A text size of 100 puts the item table at byte
    // 120.
    return textBlockOffset + static_cast<std::streamoff>(counts.textSize);
}

std::uint32_t stringsInTextBlock(std::uint32_t stringCount)
{
    // 0x7FFFFFFF stays as it is, while 0x80000000 and above turn negative and give 0, so the loop
    // in readTextBlock does not run for them.
    std::int32_t asSigned = static_cast<std::int32_t>(stringCount);
    return asSigned > 0 ? static_cast<std::uint32_t>(asSigned) : 0;
}

void readTextBlock(std::istream& in, const TextBlockCounts& counts, const char* fileName,
                   const std::function<void(std::string_view)>& eachString)
{
    // Signed and wider than the size word, because strings that run past the block take it below
    // zero, which the final test must still see as a mismatch.
    std::int64_t remaining = counts.textSize;
    const std::uint32_t stringCount = stringsInTextBlock(counts.stringCount);
    StringBuffer buffer;
    for (std::uint32_t i = 0; i < stringCount; ++i) {
        std::size_t length = readCString(in, buffer);
        // A cut-short file or an over-long string is a read error, not a bad block, and
        // must not keep a huge count looping over a dead stream.
        checkRead(in, fileName);
        // The zero counts as well: with a text size of 6, the strings "ab" and "c" take 3 and 2
        // bytes and leave 1, which is refused below.
        remaining -= static_cast<std::int64_t>(length) + 1;
        eachString(std::string_view(buffer.data(), length));
    }
    if (remaining != 0) {
        throw std::runtime_error(formatMessage("Bad text block in %s", fileName));
    }
    checkRead(in, fileName);
}

std::string readGameString(std::istream& gameIn, std::uint32_t number, std::uint16_t routineId,
                           const char* fileName)
{
    // Taken before the first seek, so that the position put back is the caller's and not one set
    // here.
    BorrowedStream borrowed(gameIn);
    seekReadPosition(gameIn, stringCountOffset);
    std::uint32_t stringCount = readBigEndian32(gameIn);
    checkRead(gameIn, fileName);
    if (number >= stringCount) {
        throw std::runtime_error(formatMessage("Bad string Id in func 0x%X: 0x%X",
                                               unsigned{routineId}, unsigned{number}));
    }
    readBigEndian32(gameIn); // the text size; the strings are counted, not measured
    checkRead(gameIn, fileName);
    StringBuffer buffer;
    std::size_t length = 0;
    // The strings have no offsets of their own, so string 2 is reached by reading three, each
    // overwriting the one before in buffer. A failed read stops the loop and checkRead reports it.
    for (std::uint32_t i = 0; i <= number && gameIn.good(); ++i) {
        length = readCString(gameIn, buffer);
    }
    checkRead(gameIn, fileName);
    return std::string(buffer.data(), length);
}

} // namespace quillmark
