/*
 * Serialises pictures with opacity into the bytes of one icon file. encodeIco writes the
 * directory, then an entry for each image, then the images in the same order. The offsets in the
 * entries are computed ahead from imageBytes, so that function must agree exactly with what
 * appendImage emits.
 */
#include "intro/assets/generators/icoWriter.h"

#include "fileformat/littleEndian.h"

namespace assets {

using fileformat::appendLittleEndian16;
using fileformat::appendLittleEndian32;

namespace {

constexpr std::uint32_t directoryBytes = 6;
constexpr std::uint32_t entryBytes = 16;
constexpr std::uint32_t headerBytes = 40;

// Rounds the row up to whole 32-bit words: 48 pixels give 79 / 32 = 2 words, 8 bytes, of which 6
// carry bits.
std::uint32_t maskRowBytes(const Picture& picture)
{
    return (static_cast<std::uint32_t>(picture.width) + 31) / 32 * 4;
}

// Colour plus mask, without the header: 16 x 16 gives 1024 + 64 = 1088 bytes. Callers add
// headerBytes where the whole block counts.
std::uint32_t imageBytes(const Picture& picture)
{
    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    return width * height * 4 + maskRowBytes(picture) * height;
}

// A width or height of 256 does not fit the entry's byte: 0 stands for it.
std::uint8_t entrySize(int pixels)
{
    return static_cast<std::uint8_t>(pixels == 256 ? 0 : pixels);
}

void appendEntry(std::vector<std::uint8_t>& bytes, const Picture& picture, std::uint32_t offset)
{
    bytes.push_back(entrySize(picture.width));
    bytes.push_back(entrySize(picture.height));
    bytes.push_back(0);
    bytes.push_back(0);
    appendLittleEndian16(bytes, 1);
    appendLittleEndian16(bytes, 32);
    appendLittleEndian32(bytes, headerBytes + imageBytes(picture));
    appendLittleEndian32(bytes, offset);
}

void appendImage(std::vector<std::uint8_t>& bytes, const IcoImage& image)
{
    const Picture& picture = image.picture;
    const auto width = static_cast<std::uint32_t>(picture.width);
    appendLittleEndian32(bytes, headerBytes);
    appendLittleEndian32(bytes, width);
    appendLittleEndian32(bytes, static_cast<std::uint32_t>(picture.height) * 2);
    appendLittleEndian16(bytes, 1);
    appendLittleEndian16(bytes, 32);
    appendLittleEndian32(bytes, 0);
    appendLittleEndian32(bytes, imageBytes(picture));
    // Four zero fields bring the header from 24 bytes to the 40 it declares.
    for (int i = 0; i < 4; ++i) {
        appendLittleEndian32(bytes, 0);
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& pixel = picture.at(x, y);
            bytes.insert(bytes.end(), {pixel.b, pixel.g, pixel.r,
                                       image.opacity[static_cast<std::size_t>(y) * width + x]});
        }
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRowBytes(picture), 0);
        for (int x = 0; x < picture.width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Padding bits stay
            // 0 from the row's initial fill.
            if (image.opacity[static_cast<std::size_t>(y) * width + x] < 128) {
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
}

} // namespace

std::vector<std::uint8_t> encodeIco(const std::vector<IcoImage>& images)
{
    std::vector<std::uint8_t> bytes;
    appendLittleEndian16(bytes, 0);
    appendLittleEndian16(bytes, 1);
    appendLittleEndian16(bytes, static_cast<std::uint16_t>(images.size()));
    // The first image follows all entries: with two images it starts at 6 + 32 = 38, and if it is
    // 16 x 16 the second lies at 38 + 40 + 1088 = 1166.
    auto offset = static_cast<std::uint32_t>(directoryBytes + entryBytes * images.size());
    for (const IcoImage& image : images) {
        appendEntry(bytes, image.picture, offset);
        offset += headerBytes + imageBytes(image.picture);
    }
    for (const IcoImage& image : images) {
        appendImage(bytes, image);
    }
    return bytes;
}

} // namespace assets
