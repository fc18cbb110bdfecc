/*
 * Produces 16-bit stereo WAV data in two steps: wavHeader makes the header for a given number of
 * frames, and appendFrames adds samples to a buffer, in one call or several. Neither checks the
 * other, so the caller must append as many frames as the header announces.
 */
#include "fileformat/wavWriter.h"

#include <bit>
#include <cstdint>

#include "fileformat/littleEndian.h"

namespace fileformat {

namespace {

void putText(std::vector<std::uint8_t>& out, const char* text)
{
    // Copies four characters without a closing zero, so text must have at least four.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(text[i]));
    }
}

} // namespace

std::vector<std::uint8_t> wavHeader(std::uint32_t frameCount, std::uint32_t rate)
{
    // Two channels of two bytes each: 1000 frames give 4000 data bytes and a RIFF size of 4036.
    const std::uint32_t dataBytes = frameCount * 4;
    std::vector<std::uint8_t> out;
    putText(out, "RIFF");
    appendLittleEndian32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    appendLittleEndian32(out, 16);
    appendLittleEndian16(out, 1);
    appendLittleEndian16(out, 2);
    appendLittleEndian32(out, rate);
    appendLittleEndian32(out, rate * 4);
    appendLittleEndian16(out, 4);
    appendLittleEndian16(out, 16);
    putText(out, "data");
    appendLittleEndian32(out, dataBytes);
    return out;
}

void appendFrames(std::vector<std::uint8_t>& out, const std::int16_t* frames, std::uint32_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        // Appended as they are, without first filling the new bytes with zeros.
        const auto* frameBytes = reinterpret_cast<const std::uint8_t*>(frames);
        out.insert(out.end(), frameBytes, frameBytes + static_cast<std::size_t>(count) * 4);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(count) * 4);
    // Taken after the resize, which may move the buffer.
    std::uint8_t* bytes = out.data() + start;
    for (std::uint32_t i = 0; i < count * 2; ++i) {
        const auto value = static_cast<std::uint16_t>(frames[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(value);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
}

} // namespace fileformat
