#pragma once
// Fixed-width numbers in the game's files. The game file, the text index and the script byte
// code are big-endian; the archive's offset table is little-endian.
//
// One family with one contract: the decoders turn bytes already read into a number; the stream
// readers read the bytes and decode them with the same functions. A stream reader never throws:
// bytes missing at the end of file count as 0 and leave the stream's flags set for the caller's
// check (checkRead, or a reader's own check such as ScriptInput's).

#include <cstdint>
#include <istream>
#include <ostream>

namespace quillmark {

constexpr std::uint16_t decodeBigEndian16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

constexpr std::uint32_t decodeBigEndian32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

constexpr std::uint32_t decodeLittleEndian32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[0]};
}

std::uint32_t readBigEndian32(std::istream& in);
std::uint16_t readBigEndian16(std::istream& in);
std::uint32_t readLittleEndian32(std::istream& in);

void writeBigEndian32(std::ostream& out, std::uint32_t value);
void writeLittleEndian32(std::ostream& out, std::uint32_t value);

} // namespace quillmark
