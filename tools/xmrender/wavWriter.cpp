/*
 * Produces the bytes of a 16-bit stereo PCM WAV file: a 44-byte header, then frames of four bytes
 * each, all numbers little-endian.
 */
#include "tools/xmrender/wavWriter.h"

namespace xmrender {

namespace {

// Copies exactly four characters without a terminator, so text must have at least four.
void putText(std::vector<std::uint8_t>& out, const char* text)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(text[i]));
    }
}

void putLittleEndian16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    putLittleEndian16(out, value & 0xFFFF);
    putLittleEndian16(out, value >> 16);
}

} // namespace

std::vector<std::uint8_t> wavHeader(std::uint32_t frameCount, std::uint32_t rate)
{
    // One second at 44100 Hz gives 176400 data bytes and a RIFF size of 176436, since 36 header
    // bytes follow that field. Both sizes must fit in 32 bits.
    const std::uint32_t dataBytes = frameCount * 4;
    std::vector<std::uint8_t> out;
    putText(out, "RIFF");
    putLittleEndian32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    putLittleEndian32(out, 16);
    putLittleEndian16(out, 1);
    putLittleEndian16(out, 2);
    putLittleEndian32(out, rate);
    putLittleEndian32(out, rate * 4);
    putLittleEndian16(out, 4);
    putLittleEndian16(out, 16);
    putText(out, "data");
    putLittleEndian32(out, dataBytes);
    return out;
}

void appendFrames(std::vector<std::uint8_t>& out, const std::int16_t* frames, std::uint32_t count)
{
    out.reserve(out.size() + static_cast<std::size_t>(count) * 4);
    for (std::uint32_t i = 0; i < count * 2; ++i) {
        // The cast to unsigned keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is
        // stored as FE FF.
        putLittleEndian16(out, static_cast<std::uint16_t>(frames[i]));
    }
}

} // namespace xmrender
