/*
 * Checks the decoding of an uncompressed TGA picture held in memory. The helper picture builds a
 * small valid file with counting pixel bytes, so the expected output shows where each byte went,
 * and decode passes it on. The first tests check channel order, alpha and size; the others change
 * header bytes or cut the data short and expect a refusal.
 */
#include "intro/scene/logic/tgaImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture with the header the loader wants and pixel bytes 0, 1, 2, ... in stored order.
Bytes picture(unsigned width, unsigned height, unsigned bitsPerPixel, std::uint8_t descriptor = 0)
{
    // Type 2 is uncompressed true colour. Byte 7 is set to 0x18 although there is no colour map,
    // because the decoder refuses a 0 there.
    Bytes bytes{0, 0, 2, 0, 0, 0, 0, 0x18, 0, 0, 0, 0};
    bytes.push_back(static_cast<std::uint8_t>(width));
    bytes.push_back(static_cast<std::uint8_t>(width >> 8));
    bytes.push_back(static_cast<std::uint8_t>(height));
    bytes.push_back(static_cast<std::uint8_t>(height >> 8));
    bytes.push_back(static_cast<std::uint8_t>(bitsPerPixel));
    bytes.push_back(descriptor);
    const unsigned pixelBytes = width * height * bitsPerPixel / 8;
    // Beyond 256 pixel bytes the values start again at 0; only the small pictures are compared
    // byte by byte.
    for (unsigned k = 0; k < pixelBytes; ++k)
        bytes.push_back(static_cast<std::uint8_t>(k));
    return bytes;
}

bool decode(const Bytes& bytes, scene::logic::TgaImage& record)
{
    return scene::logic::decodeTgaImage(bytes.data(), bytes.size(), record);
}

TEST(TgaImage, TwentyFourBitPixelsBecomeRgbInStoredRowOrder)
{
    // Bit 0x20 of the descriptor says that the top row is stored first. The result must be the
    // same with it: rows are handed on as stored, not turned over.
    for (const std::uint8_t descriptor : {std::uint8_t{0x00}, std::uint8_t{0x20}}) {
        SCOPED_TRACE(descriptor);
        scene::logic::TgaImage record;
        ASSERT_TRUE(decode(picture(2, 2, 24, descriptor), record));
        EXPECT_EQ(record.width, 2u);
        EXPECT_EQ(record.height, 2u);
        EXPECT_EQ(record.bitsPerPixel, 24u);
        // The file stores blue, green, red, so bytes 0 and 2 of each pixel change places: 0, 1, 2
        // becomes 2, 1, 0.
        EXPECT_EQ(record.pixels, (Bytes{2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9}));
    }
}

TEST(TgaImage, ThirtyTwoBitPixelsKeepTheirAlpha)
{
    scene::logic::TgaImage record;
    ASSERT_TRUE(decode(picture(2, 1, 32), record));
    EXPECT_EQ(record.bitsPerPixel, 32u);
    EXPECT_EQ(record.pixels, (Bytes{2, 1, 0, 3, 6, 5, 4, 7}));
}

TEST(TgaImage, WidthAndHeightAreLittleEndian)
{
    scene::logic::TgaImage record;
    // 300 is 0x012C, stored as 0x2C, 0x01. Read the wrong way round it would be 11265.
    ASSERT_TRUE(decode(picture(300, 1, 24), record));
    EXPECT_EQ(record.width, 300u);
    EXPECT_EQ(record.pixels.size(), 900u);
}

TEST(TgaImage, RefusesWhatTheLoaderDoesNotTake)
{
    struct Case {
        std::string name;
        std::size_t offset;
        std::uint8_t value;
    };
    // Each case spoils one byte of a valid 1 by 1 picture, so a refusal can come only from that
    // byte.
    const Case cases[] = {
        {"image ID present", 0, 4},
        {"colour map", 1, 1},
        {"run-length coded", 2, 10},
        {"colour-map entry size 0 as most tools write it", 7, 0},
        {"x origin", 8, 1},
        {"y origin high byte", 11, 1},
        {"width 0", 12, 0},
        {"height 0", 14, 0},
        {"16 bits per pixel", 16, 16},
        {"8 bits per pixel", 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = picture(1, 1, 24);
        bytes[c.offset] = c.value;
        scene::logic::TgaImage record;
        // A value no decoding here would give: it shows that a refused picture leaves the record
        // as it was.
        record.width = 77;
        EXPECT_FALSE(decode(bytes, record));
        EXPECT_EQ(record.width, 77u);
        EXPECT_TRUE(record.pixels.empty());
    }
}

TEST(TgaImage, RefusesAResourceShorterThanItsHeaderAnnounces)
{
    const Bytes whole = picture(4, 4, 32);
    // The sizes are an empty buffer, two that end inside the 18-byte header, the header without
    // pixels, and a picture one byte short.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{11}, std::size_t{17}, std::size_t{18}, whole.size() - 1}) {
        SCOPED_TRACE(size);
        scene::logic::TgaImage record;
        EXPECT_FALSE(scene::logic::decodeTgaImage(whole.data(), size, record));
    }
    scene::logic::TgaImage record;
    EXPECT_TRUE(scene::logic::decodeTgaImage(whole.data(), whole.size(), record));
    EXPECT_FALSE(scene::logic::decodeTgaImage(nullptr, 0, record));
}

TEST(TgaImage, TheLargestHeaderValuesAreCheckedWithoutOverflow)
{
    Bytes bytes = picture(1, 1, 32);
    // Width and height become 65535; at 4 bytes a pixel that is 17179344900 bytes, more than 32
    // bits can hold. A size that wrapped round could look small enough to accept.
    bytes[12] = bytes[13] = bytes[14] = bytes[15] = 0xFF;
    scene::logic::TgaImage record;
    EXPECT_FALSE(decode(bytes, record));
}

} // namespace
