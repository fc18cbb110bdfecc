/*
 * Compares the TGA and ICO encoders with files worked out byte by byte. Both start from the same
 * four-pixel picture, whose colours all differ, so that a swapped row, column or colour channel
 * shows up. The offsets in the ICO tests follow from the sizes of the parts before them: 6 bytes
 * of file header, 16 for each directory entry, then the images one after another.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "intro/assets/generators/icoWriter.h"
#include "intro/assets/generators/tgaWriter.h"

namespace {

using namespace assets;
using Bytes = std::vector<std::uint8_t>;

// Two pixels across, two rows: red, green on top; blue, white below.
Picture twoByTwo()
{
    Picture picture(2, 2);
    picture.at(0, 0) = {255, 0, 0};
    picture.at(1, 0) = {0, 255, 0};
    picture.at(0, 1) = {0, 0, 255};
    picture.at(1, 1) = {255, 255, 255};
    return picture;
}

TEST(TgaWriter, WritesTheHeaderBlockAndRowsInTheChosenOrderAsBgr)
{
    // The first 17 of the 18 header bytes; the last one, the descriptor, depends on the row order.
    // Its bit 0x20 says that the top row comes first.
    const Bytes header = {0, 0, 2, 0, 0, 0, 0, 24, 0, 0, 0, 0, 2, 0, 2, 0, 24};
    const Bytes top = {0, 0, 255, 0, 255, 0};
    const Bytes bottom = {255, 0, 0, 255, 255, 255};

    Bytes topFirst = header;
    topFirst.push_back(0x20);
    topFirst.insert(topFirst.end(), top.begin(), top.end());
    topFirst.insert(topFirst.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(encodeTga(twoByTwo(), RowOrder::topFirst), topFirst);

    Bytes bottomFirst = header;
    bottomFirst.push_back(0x00);
    bottomFirst.insert(bottomFirst.end(), bottom.begin(), bottom.end());
    bottomFirst.insert(bottomFirst.end(), top.begin(), top.end());
    EXPECT_EQ(encodeTga(twoByTwo(), RowOrder::bottomFirst), bottomFirst);
}

TEST(IcoWriter, StoresColoursBottomRowFirstWithAlphaAndAPaddedMask)
{
    const Bytes ico = encodeIco({{twoByTwo(), {255, 0, 255, 255}}});
    // One 2x2 image: file header, directory entry, 40-byte bitmap header, 4 pixels of 4 bytes, and
    // 2 mask rows each padded to 4 bytes.
    ASSERT_EQ(ico.size(), 6u + 16 + 40 + 16 + 8);
    EXPECT_EQ(Bytes(ico.begin() + 6, ico.begin() + 22),
              (Bytes{2, 2, 0, 0, 1, 0, 32, 0, 40 + 16 + 8, 0, 0, 0, 22, 0, 0, 0}));
    EXPECT_EQ(Bytes(ico.begin() + 62, ico.begin() + 78),
              (Bytes{255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 255, 0, 0}));
    // The mask is also bottom row first. Only the green pixel, second in the top row, has alpha 0,
    // which sets bit 0x40 in the second mask row.
    EXPECT_EQ(Bytes(ico.begin() + 78, ico.end()), (Bytes{0, 0, 0, 0, 0x40, 0, 0, 0}));
}

TEST(IcoWriter, ListsEveryImageWithItsOffsetAndWrites256AsZero)
{
    const Picture large(256, 256, Rgb{1, 2, 3});
    const std::uint32_t largeBytes = 40 + 256 * 256 * 4 + 32 * 256;
    const Bytes ico = encodeIco({{twoByTwo(), {255, 0, 255, 255}}, {large, Bytes(256 * 256, 255)}});
    ASSERT_EQ(ico.size(), 6u + 2 * 16 + 40 + 16 + 8 + largeBytes);
    EXPECT_EQ(Bytes(ico.begin(), ico.begin() + 6), (Bytes{0, 0, 1, 0, 2, 0}));
    EXPECT_EQ(Bytes(ico.begin() + 6, ico.begin() + 22),
              (Bytes{2, 2, 0, 0, 1, 0, 32, 0, 40 + 16 + 8, 0, 0, 0, 38, 0, 0, 0}));
    // A size byte cannot hold 256, so 0 stands for it. The image takes 270376 bytes, 0x042028,
    // hence three length bytes and a zero; it starts at 38 + 64 = 102.
    EXPECT_EQ(Bytes(ico.begin() + 22, ico.begin() + 38),
              (Bytes{0, 0, 0, 0, 1, 0, 32, 0, static_cast<std::uint8_t>(largeBytes),
                     static_cast<std::uint8_t>(largeBytes >> 8),
                     static_cast<std::uint8_t>(largeBytes >> 16), 0, 38 + 40 + 16 + 8, 0, 0, 0}));
    // The large image's header: width 256, height 512 (colour and mask).
    const std::size_t large0 = 38 + 40 + 16 + 8;
    EXPECT_EQ(Bytes(ico.begin() + large0, ico.begin() + large0 + 12),
              (Bytes{40, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0}));
}

} // namespace
