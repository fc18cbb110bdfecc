/*
 * Checks a picture's header and length, then converts its pixels from blue-first to red-first
 * order. The result is built in a local vector and moved into the image only after every check has
 * passed.
 */
#include "intro/scene/logic/tgaImage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace scene::logic {

namespace {

constexpr std::size_t headerSize = 18;
constexpr std::array<std::uint8_t, 12> fixedBlock{0, 0, 2, 0, 0, 0, 0, 0x18, 0, 0, 0, 0};

// Low byte first: 0x40, 0x01 gives 320.
unsigned readLittleEndian16(const std::uint8_t* bytes)
{
    return static_cast<unsigned>(bytes[0]) | (static_cast<unsigned>(bytes[1]) << 8);
}

} // namespace

bool decodeTgaImage(const std::uint8_t* data, std::size_t size, TgaImage& image)
{
    if (data == nullptr || size < headerSize) {
        return false;
    }
    if (!std::equal(fixedBlock.begin(), fixedBlock.end(), data)) {
        return false;
    }
    const unsigned width = readLittleEndian16(data + 12);
    const unsigned height = readLittleEndian16(data + 14);
    const unsigned bitsPerPixel = data[16];
    if (width == 0 || height == 0 || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
        return false;
    }
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    // Widened before multiplying, because 65535 * 65535 * 4 does not fit in 32 bits.
    const std::size_t pixelBytes = std::size_t{width} * height * bytesPerPixel;
    // size is at least headerSize here, so the subtraction cannot wrap. Bytes after the pixels are
    // ignored.
    if (size - headerSize < pixelBytes) {
        return false;
    }

    std::vector<std::uint8_t> pixels(data + headerSize, data + headerSize + pixelBytes);
    for (std::size_t at = 0; at < pixelBytes; at += bytesPerPixel) {
        // Green stays in the middle, and a fourth byte is left alone.
        std::swap(pixels[at], pixels[at + 2]);
    }
    image.pixels = std::move(pixels);
    image.bitsPerPixel = bitsPerPixel;
    image.width = width;
    image.height = height;
    return true;
}

} // namespace scene::logic
