#pragma once
// Appending little-endian numbers to a byte buffer, as the TGA and icon headers store them.

#include <cstdint>
#include <vector>

namespace assets {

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

} // namespace assets
