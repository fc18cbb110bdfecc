/*
 * Checks a TGA header and the data size before reading any pixel, then rewrites the pixels as RGB
 * in one fixed order, top row first and left to right. The result is built in a local vector and
 * moved into icon only at the end, so a refused picture leaves icon as it was.
 */
#include "intro/platform/tgaIcon.h"

#include <cstddef>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t headerSize = 18;
constexpr int maximumSide = 256;
constexpr std::uint8_t topRowFirst = 0x20;
constexpr std::uint8_t rightColumnFirst = 0x10;

int readLittleEndian16(const std::uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

} // namespace

bool decodeTgaIcon(const ResourceBytes& bytes, IconImage& icon)
{
    if (bytes.data == nullptr || bytes.size < headerSize) {
        return false;
    }
    const std::uint8_t* header = bytes.data;
    const int width = readLittleEndian16(header + 12);
    const int height = readLittleEndian16(header + 14);
    if (header[1] != 0 || header[2] != 2 || header[16] != 24) {
        return false;
    }
    if (width < 1 || width > maximumSide || height < 1 || height > maximumSide) {
        return false;
    }
    const std::size_t pixelStart = headerSize + header[0];
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * height * 3;
    // Comparing with pixelStart first keeps the unsigned subtraction from wrapping when the id
    // length runs past the end of the data.
    if (bytes.size < pixelStart || bytes.size - pixelStart < pixelBytes) {
        return false;
    }

    const bool topDown = (header[17] & topRowFirst) != 0;
    const bool rightToLeft = (header[17] & rightColumnFirst) != 0;
    std::vector<std::uint8_t> rgb(pixelBytes);
    const std::uint8_t* pixels = bytes.data + pixelStart;
    for (int row = 0; row < height; ++row) {
        // Rows stored bottom-up are mirrored: with a height of 32, output row 0 reads stored row
        // 31.
        const int sourceRow = topDown ? row : height - 1 - row;
        for (int column = 0; column < width; ++column) {
            const int sourceColumn = rightToLeft ? width - 1 - column : column;
            const std::uint8_t* bgr =
                pixels + (static_cast<std::size_t>(sourceRow) * width + sourceColumn) * 3;
            std::uint8_t* out = rgb.data() + (static_cast<std::size_t>(row) * width + column) * 3;
            out[0] = bgr[2];
            out[1] = bgr[1];
            out[2] = bgr[0];
        }
    }
    icon.width = width;
    icon.height = height;
    icon.rgb = std::move(rgb);
    return true;
}

} // namespace platform
