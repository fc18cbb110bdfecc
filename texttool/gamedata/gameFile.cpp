#include "texttool/gamedata/gameFile.h"

#include <stdexcept>

#include "texttool/driver/fileAccess.h"
#include "texttool/driver/gameProfile.h"
#include "texttool/driver/messages.h"

namespace quillmark {

namespace {

constexpr std::streamoff stringCountOffset = 12;

const char* gameFileName()
{
    return currentProfile().gameFileName;
}

} // namespace

std::uint32_t checkGameFileVersion(std::istream& in)
{
    std::uint32_t firstWord = readBigEndian32(in);
    std::uint32_t version = readBigEndian32(in);
    // A file too short to hold the version has no valid version either.
    if (in.fail() || version != gameFileVersion) {
        throw std::runtime_error(formatMessage("Wrong version of %s", gameFileName()));
    }
    return firstWord;
}

TextBlockCounts readTextBlockCounts(std::istream& in)
{
    TextBlockCounts counts;
    counts.itemCount = readBigEndian32(in);
    counts.stringCount = readBigEndian32(in);
    counts.textSize = readBigEndian32(in);
    checkRead(in, gameFileName());
    return counts;
}

std::uint32_t stringsInTextBlock(std::uint32_t stringCount)
{
    std::int32_t asSigned = static_cast<std::int32_t>(stringCount);
    return asSigned > 0 ? static_cast<std::uint32_t>(asSigned) : 0;
}

void readTextBlock(std::istream& in, const TextBlockCounts& counts,
                   const std::function<void(std::string_view)>& eachString)
{
    std::int64_t remaining = counts.textSize;
    const std::uint32_t stringCount = stringsInTextBlock(counts.stringCount);
    StringBuffer buffer;
    for (std::uint32_t i = 0; i < stringCount; ++i) {
        std::size_t length = readCString(in, buffer);
        // A cut-short file or an over-long string is a read error, not a bad block, and
        // must not keep a huge count looping over a dead stream.
        checkRead(in, gameFileName());
        remaining -= static_cast<std::int64_t>(length) + 1;
        eachString(std::string_view(buffer.data(), length));
    }
    if (remaining != 0) {
        throw std::runtime_error(formatMessage("Bad text block in %s", gameFileName()));
    }
    checkRead(in, gameFileName());
}

std::string readGameString(std::istream& gameIn, std::uint32_t number, std::uint16_t routineId)
{
    BorrowedStream borrowed(gameIn);
    gameIn.seekg(stringCountOffset, std::ios::beg);
    std::uint32_t stringCount = readBigEndian32(gameIn);
    checkRead(gameIn, gameFileName());
    if (number >= stringCount) {
        throw std::runtime_error(formatMessage("Bad string Id in func 0x%X: 0x%X",
                                               unsigned{routineId}, unsigned{number}));
    }
    readBigEndian32(gameIn); // the text size; the strings are counted, not measured
    checkRead(gameIn, gameFileName());
    StringBuffer buffer;
    std::size_t length = 0;
    for (std::uint32_t i = 0; i <= number && gameIn.good(); ++i) {
        length = readCString(gameIn, buffer);
    }
    checkRead(gameIn, gameFileName());
    return std::string(buffer.data(), length);
}

} // namespace quillmark
