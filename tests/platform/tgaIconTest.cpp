/*
 * Builds tiny TGA files in memory and runs them through decodeTgaIcon. twoByTwo makes a valid
 * picture, which the first test varies by its origin bits and image id to check the pixel order.
 * The second test damages one property at a time and expects a refusal that leaves the icon's
 * width as it was.
 */
#include "intro/platform/tgaIcon.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace {

using testing_support::Bytes;

// A 2 × 2 TGA picture whose pixels are stored in file order as red, green, blue, white.
Bytes twoByTwo(std::uint8_t descriptor, std::uint8_t idLength = 0)
{
    // The 18-byte header: type 2 at offset 2 is uncompressed true colour, the little-endian width
    // and height start at offsets 12 and 14, and offsets 16 and 17 hold the bits per pixel and the
    // descriptor.
    Bytes bytes = {idLength, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, descriptor};
    // The image id lies between header and pixels. Its filler value occurs in none of the colours,
    // so a decoder that did not skip it would give a visibly wrong picture.
    bytes.insert(bytes.end(), idLength, 0x55);
    const Bytes pixels = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}; // blue, green, red
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// Only points into the given bytes, which must outlive the result.
platform::ResourceBytes resourceOf(const Bytes& bytes)
{
    return platform::ResourceBytes{bytes.data(), bytes.size()};
}

const Bytes red = {255, 0, 0};
const Bytes green = {0, 255, 0};
const Bytes blue = {0, 0, 255};
const Bytes white = {255, 255, 255};

Bytes join(const std::initializer_list<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(TgaIcon, RowsAndColumnsComeOutTopLeftFirstInRgb)
{
    struct Case {
        std::string name;
        Bytes file;
        Bytes expected; // top row first
    };
    // Descriptor bit 0x20 means the top row comes first, and bit 0x10 that each row runs from
    // right to left. With 0x30 the stored rows red, green and blue, white therefore come out as
    // green, red and white, blue.
    const Case cases[] = {
        {"top row first", twoByTwo(0x20), join({red, green, blue, white})},
        {"bottom row first", twoByTwo(0x00), join({blue, white, red, green})},
        {"right column first", twoByTwo(0x30), join({green, red, white, blue})},
        {"with an image id", twoByTwo(0x20, 3), join({red, green, blue, white})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::IconImage icon;
        ASSERT_TRUE(platform::decodeTgaIcon(resourceOf(c.file), icon));
        EXPECT_EQ(icon.width, 2);
        EXPECT_EQ(icon.height, 2);
        EXPECT_EQ(icon.rgb, c.expected);
    }
}

TEST(TgaIcon, OtherPicturesAreNoIcon)
{
    // Each call starts from a fresh valid file of 30 bytes, 18 of header and 12 of pixels, so the
    // one changed byte is the only reason for a refusal.
    auto changed = [](std::size_t offset, std::uint8_t value) {
        Bytes bytes = twoByTwo(0x20);
        bytes[offset] = value;
        return bytes;
    };
    Bytes truncated = twoByTwo(0x20);
    truncated.pop_back();
    Bytes huge = twoByTwo(0x20);
    // The low byte comes first: 1 + 1 * 256 = 257, one more than the largest width accepted.
    huge[12] = 0x01; // width 257
    huge[13] = 0x01;
    const Bytes headerOnly(truncated.begin(), truncated.begin() + 18);
    struct Case {
        std::string name;
        Bytes file;
    };
    const Case cases[] = {
        {"colour map", changed(1, 1)},
        {"compressed", changed(2, 10)},
        {"32 bits per pixel", changed(16, 32)},
        {"zero width", changed(12, 0)},
        {"zero height", changed(14, 0)},
        {"wider than 256", huge},
        {"one byte short", truncated},
        {"id longer than the file", changed(0, 200)},
        {"header only", headerOnly},
        {"shorter than a header", Bytes(17, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::IconImage icon;
        // A value no test picture has, so that a write to the width before the refusal would be
        // noticed.
        icon.width = 9;
        EXPECT_FALSE(platform::decodeTgaIcon(resourceOf(c.file), icon));
        EXPECT_EQ(icon.width, 9);
    }
    platform::IconImage icon;
    EXPECT_FALSE(platform::decodeTgaIcon(platform::ResourceBytes{}, icon));
}

} // namespace
