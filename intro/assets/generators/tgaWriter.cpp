/*
 * Encodes a picture as an uncompressed 24-bit TGA: the header first, then the rows in the
 * requested order, with each pixel stored blue, green, red.
 */
#include "intro/assets/generators/tgaWriter.h"

#include "fileformat/littleEndian.h"

namespace assets {

using fileformat::appendLittleEndian16;
using fileformat::appendLittleEndian32;

std::vector<std::uint8_t> encodeTga(const Picture& picture, RowOrder order)
{
    std::vector<std::uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 24, 0, 0, 0, 0};
    appendLittleEndian16(bytes, static_cast<std::uint32_t>(picture.width));
    appendLittleEndian16(bytes, static_cast<std::uint32_t>(picture.height));
    bytes.push_back(24);
    // Bit 0x20 tells readers that the top row comes first, so it must agree with the row order
    // chosen below.
    bytes.push_back(order == RowOrder::topFirst ? 0x20 : 0x00);
    bytes.reserve(bytes.size() + picture.pixels.size() * 3);
    for (int stored = 0; stored < picture.height; ++stored) {
        // With 64 rows and bottomFirst, stored row 0 is picture row 63.
        const int y = order == RowOrder::topFirst ? stored : picture.height - 1 - stored;
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& pixel = picture.at(x, y);
            bytes.insert(bytes.end(), {pixel.b, pixel.g, pixel.r});
        }
    }
    return bytes;
}

} // namespace assets
