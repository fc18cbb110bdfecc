#include "intro/assets/generators/icoWriter.h"

#include "fileformat/littleEndian.h"

namespace assets {

using fileformat::appendLittleEndian16;
using fileformat::appendLittleEndian32;

std::vector<std::uint8_t> encodeIco(const Picture& picture, const std::vector<std::uint8_t>& opacity)
{
    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    const std::uint32_t maskRowBytes = (width + 31) / 32 * 4;
    const std::uint32_t imageBytes = width * height * 4 + maskRowBytes * height;
    const std::uint32_t headerBytes = 40;

    std::vector<std::uint8_t> bytes;
    appendLittleEndian16(bytes, 0);
    appendLittleEndian16(bytes, 1);
    appendLittleEndian16(bytes, 1);
    bytes.push_back(static_cast<std::uint8_t>(width));
    bytes.push_back(static_cast<std::uint8_t>(height));
    bytes.push_back(0);
    bytes.push_back(0);
    appendLittleEndian16(bytes, 1);
    appendLittleEndian16(bytes, 32);
    appendLittleEndian32(bytes, headerBytes + imageBytes);
    appendLittleEndian32(bytes, 22);

    appendLittleEndian32(bytes, headerBytes);
    appendLittleEndian32(bytes, width);
    appendLittleEndian32(bytes, height * 2);
    appendLittleEndian16(bytes, 1);
    appendLittleEndian16(bytes, 32);
    appendLittleEndian32(bytes, 0);
    appendLittleEndian32(bytes, imageBytes);
    for (int i = 0; i < 4; ++i) {
        appendLittleEndian32(bytes, 0);
    }

    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& pixel = picture.at(x, y);
            bytes.insert(bytes.end(), {pixel.b, pixel.g, pixel.r, opacity[static_cast<std::size_t>(y) * width + x]});
        }
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRowBytes, 0);
        for (int x = 0; x < picture.width; ++x) {
            if (opacity[static_cast<std::size_t>(y) * width + x] < 128) {
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

} // namespace assets
