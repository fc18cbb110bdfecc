#pragma once
// Appending little-endian numbers to a byte buffer, lowest byte first, as the headers of WAV,
// TGA, icon and XM files and the offset tables of the game files store them. Only the low
// 16 bits of value count for appendLittleEndian16, only the low 8 for appendLittleEndian8.

#include <cstdint>
#include <vector>

namespace fileformat {

inline void appendLittleEndian8(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

inline void appendLittleEndian16(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void appendLittleEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    appendLittleEndian16(bytes, value & 0xFFFF);
    appendLittleEndian16(bytes, value >> 16);
}

} // namespace fileformat
