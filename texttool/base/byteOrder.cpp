/*
 * Stream readers and writers for fixed-width numbers. The readers fill a zeroed buffer and leave
 * its interpretation to the decoders in the header, while the writers take the value apart by
 * shifts, so the result does not depend on the byte order of the machine.
 */
#include "texttool/base/byteOrder.h"

namespace quillmark {

namespace {

// The array reference lets the compiler deduce the size, so the count read cannot differ from the
// caller's buffer.
template <std::size_t size>
void readBytes(std::istream& in, unsigned char (&bytes)[size])
{
    in.read(reinterpret_cast<char*>(bytes), size);
}

} // namespace

std::uint32_t readBigEndian32(std::istream& in)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    readBytes(in, bytes);
    return decodeBigEndian32(bytes);
}

std::uint16_t readBigEndian16(std::istream& in)
{
    unsigned char bytes[2] = {0, 0};
    readBytes(in, bytes);
    return decodeBigEndian16(bytes);
}

std::uint32_t readLittleEndian32(std::istream& in)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    readBytes(in, bytes);
    return decodeLittleEndian32(bytes);
}

void writeBigEndian32(std::ostream& out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.write(bytes, 4);
}

void writeLittleEndian32(std::ostream& out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

} // namespace quillmark
