/*
 * Checks how a byte of page text becomes a cell of the font picture, and how that cell becomes
 * texture coordinates. The first two tests call fontCellForByte, once with hand-picked bytes and
 * once with the full byte range. The third calls glyphCoordsForByte and compares the rectangle
 * with fractions of 256.
 */
#include "intro/scene/logic/pageGlyphs.h"

#include <gtest/gtest.h>

namespace {

TEST(PageGlyphs, EveryByteFindsItsFontCell)
{
    struct Case {
        int byte;
        int cell;
    };
    // Range ends sit beside their neighbours: 0xE0 starts the run at cell 0, while 0xDF, one
    // below, falls back to the blank cell 35.
    const Case cases[] = {
        {0xE0, 0},  {0xFF, 31},
        {'-', 36},  {'+', 37},
        {'\\', 38}, {'/', 39},
        {'>', 40},  {'<', 41},
        {';', 42},  {'\'', 43},
        {',', 44},  {'.', 45},
        {':', 46},  {'%', 47},
        {'(', 48},  {')', 49},
        {'_', 50},  {'{', 51},
        {'?', 52},  {'!', 53},
        {'0', 54},  {'9', 63},
        {'a', 72},  {'z', 97},
        {' ', 35},  {0, 35},
        {'A', 35},  {0xC0, 35},
        {0xDF, 35}, {'}', 35},
        {'#', 35},  {'\r', 35},
        {0x7F, 35}, {'~', scene::logic::solidBlockCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(scene::logic::fontCellForByte(static_cast<std::uint8_t>(c.byte)), c.cell);
    }
}

TEST(PageGlyphs, NoByteReachesTheUnusedCells)
{
    // The counter is an int because a uint8_t would wrap at 255 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        const int cell = scene::logic::fontCellForByte(static_cast<std::uint8_t>(byte));
        EXPECT_FALSE(cell >= 32 && cell <= 34) << byte;
        EXPECT_FALSE(cell >= 64 && cell <= 71) << byte;
        EXPECT_LE(cell, 97) << byte;
    }
}

TEST(PageGlyphs, TextureCoordinatesFrameTheGlyphInItsCell)
{
    struct Case {
        std::uint8_t byte;
        float s0, t0, s1, t1;
    };
    // Cells lie 18 to a row, 11 apart, and a glyph is 10 wide. Cell 35 is column 17, row 1: s0 =
    // 17 * 11 = 187 and t1 = 1 - 11 / 256.
    const Case cases[] = {
        {0xE0, 0.0f, 246.0f / 256, 10.0f / 256, 1.0f},                             // cell 0
        {' ', 187.0f / 256, 1.0f - 21.0f / 256, 197.0f / 256, 1.0f - 11.0f / 256}, // cell 35: 17, 1
        {'{', 165.0f / 256, 1.0f - 32.0f / 256, 175.0f / 256, 1.0f - 22.0f / 256}, // cell 51: 15, 2
        {'z', 77.0f / 256, 1.0f - 65.0f / 256, 87.0f / 256, 1.0f - 55.0f / 256},   // cell 97: 7, 5
        {'~', 1.0f / 256, 1.0f / 256, 1.0f / 128, 1.0f / 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        const scene::logic::GlyphCoords coords = scene::logic::glyphCoordsForByte(c.byte);
        EXPECT_EQ(coords.s0, c.s0);
        EXPECT_EQ(coords.t0, c.t0);
        EXPECT_EQ(coords.s1, c.s1);
        EXPECT_EQ(coords.t1, c.t1);
    }
}

} // namespace
