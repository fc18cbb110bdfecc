/*
 * Reads bytes and big-endian numbers in sequence from a stream owned by the caller, counting the
 * offset itself. Reads take bytes straight from the stream buffer and report trouble in two ways:
 * missing bytes set failbit and throw a plain runtime error, while a failed system read sets
 * badbit and throws SystemFailure. Either way the stream is no longer good, so later reads fail at
 * once.
 */
#include "texttool/scripts/scriptInput.h"

#include <stdexcept>
#include <utility>

#include "systemText/systemReason.h"
#include "texttool/base/byteOrder.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"

namespace quillmark {

// offset_ starts at 0 wherever the stream stands, so a stream that has already moved needs a seek
// before the first read.
ScriptInput::ScriptInput(std::istream& stream, std::string fileName)
    : stream_(stream), fileName_(std::move(fileName))
{
}

void ScriptInput::fail()
{
    stream_.setstate(std::ios::failbit);
    throw std::runtime_error(formatMessage("Read error in %s", fileName_.c_str()));
}

void ScriptInput::failInTheSystem()
{
    // Fetched first, because later calls may overwrite the system's last error.
    const std::string reason = systemtext::lastSystemReason();
    stream_.setstate(std::ios::badbit);
    throw SystemFailure(formatMessage("Read error in %s", fileName_.c_str()), reason);
}

void ScriptInput::checkGood()
{
    if (!stream_.good()) {
        fail();
    }
}

void ScriptInput::readExactly(char* bytes, std::uint32_t count)
{
    // Reading through the buffer directly keeps the stream's own state untouched on success;
    // the offset is counted here instead of asking the stream.
    if (!stream_.good()) {
        fail();
    }
    std::streamsize got = 0;
    try {
        got = stream_.rdbuf()->sgetn(bytes, count);
    } catch (const std::ios_base::failure&) {
        failInTheSystem();
    }
    // On a short read the bytes are consumed but offset_ is not advanced.
    if (got != static_cast<std::streamsize>(count)) {
        fail();
    }
    offset_ += count;
}

std::uint8_t ScriptInput::readByte()
{
    if (!stream_.good()) {
        fail();
    }
    int value = 0;
    try {
        // sbumpc returns an int, which keeps the byte 255 apart from the end-of-file value.
        value = stream_.rdbuf()->sbumpc();
    } catch (const std::ios_base::failure&) {
        failInTheSystem();
    }
    if (value == std::char_traits<char>::eof()) {
        fail();
    }
    ++offset_;
    return static_cast<std::uint8_t>(value);
}

std::uint16_t ScriptInput::readBigEndian16()
{
    unsigned char bytes[2];
    readExactly(reinterpret_cast<char*>(bytes), 2);
    return decodeBigEndian16(bytes);
}

std::uint32_t ScriptInput::readBigEndian32()
{
    unsigned char bytes[4];
    readExactly(reinterpret_cast<char*>(bytes), 4);
    return decodeBigEndian32(bytes);
}

void ScriptInput::drop(std::uint32_t count)
{
    char scratch[64];
    while (count > 0) {
        // Works in pieces of at most 64 bytes: 150 goes as 64, 64 and 22.
        std::uint32_t piece = count < sizeof scratch ? count : sizeof scratch;
        readExactly(scratch, piece);
        count -= piece;
    }
}

void ScriptInput::seek(std::uint64_t offset)
{
    if (!stream_.good()) {
        fail();
    }
    seekReadPosition(stream_, static_cast<std::streamoff>(offset));
    if (!stream_.good()) {
        fail();
    }
    // Updated only once the move has succeeded.
    offset_ = offset;
}

} // namespace quillmark
