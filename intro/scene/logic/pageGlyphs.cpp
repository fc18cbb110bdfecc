/*
 * Turns a page byte into the rectangle of the font picture that shows it: fontCellForByte picks a
 * numbered cell, and glyphCoordsForByte works out its column, row and texture coordinates.
 */
#include "intro/scene/logic/pageGlyphs.h"

#include <cstring>

namespace scene::logic {

namespace {

constexpr const char* punctuation = "-+\\/><;',.:%()_{?!"; // cells 36 to 53
constexpr int punctuationCell = 36;
constexpr int digitCell = 54;
constexpr int latinCell = 72;
constexpr int cellsPerRow = 18;

} // namespace

int fontCellForByte(std::uint8_t byte)
{
    if (byte >= 0xE0) {
        return byte - 0xE0;
    }
    if (byte == '~') {
        return solidBlockCell;
    }
    if (byte >= '0' && byte <= '9') {
        return digitCell + (byte - '0');
    }
    if (byte >= 'a' && byte <= 'z') {
        return latinCell + (byte - 'a');
    }
    // strchr also finds the closing zero of the string: byte 0 would get 36 + 18 = 54, the cell of
    // the digit 0.
    if (byte != 0) {
        if (const char* found = std::strchr(punctuation, byte)) {
            return punctuationCell + static_cast<int>(found - punctuation);
        }
    }
    return emptyFontCell;
}

GlyphCoords glyphCoordsForByte(std::uint8_t byte)
{
    const int cell = fontCellForByte(byte);
    if (cell == solidBlockCell) {
        return {1.0f / 256.0f, 1.0f / 256.0f, 1.0f / 128.0f, 1.0f / 128.0f};
    }
    const auto column = static_cast<float>(cell % cellsPerRow);
    const auto row = static_cast<float>(cell / cellsPerRow);
    GlyphCoords coords;
    // "5" is cell 59, column 5 of row 3: s0 = 55/256, s1 = 65/256, t1 = 223/256, t0 = 213/256.
    coords.s0 = column * 11.0f / 256.0f;
    coords.s1 = coords.s0 + 10.0f / 256.0f;
    coords.t1 = 1.0f - row * 11.0f / 256.0f;
    coords.t0 = coords.t1 - 10.0f / 256.0f;
    return coords;
}

} // namespace scene::logic
