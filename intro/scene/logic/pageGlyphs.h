#pragma once
// Where a byte of pageText finds its glyph in the font picture ("DATA_FONT", 256 x 256 texels,
// stored bottom row first, so t = 1 is its top edge). The picture is cut into font cells of
// 11 x 11 texels, 18 to a row, numbered row by row from the top left; a glyph fills the upper
// left 10 x 10 texels of its cell.
//
//   bytes 0xE0-0xFF (cp1251 small Cyrillic)  cells 0-31
//   - + \ / > < ; ' , . : % ( ) _ { ? !      cells 36-53
//   0-9                                      cells 54-63
//   a-z                                      cells 72-97
//   every other byte, the blank included     cell 35 (empty, the glyphs' grey background)
//   ~                                        no cell: one white texel near the lower left
//                                            corner, stretched into a solid block

#include <cstdint>

namespace scene::logic {

inline constexpr int emptyFontCell = 35;
inline constexpr int solidBlockCell = -1; // "~"

// The font cell of byte, or solidBlockCell for "~".
int fontCellForByte(std::uint8_t byte);

// Texture coordinates of a character quad: the four points of a cloth cell in cell order
// ([c][r], [c][r+1], [c+1][r+1], [c+1][r]) take (s0, t0), (s0, t1), (s1, t1), (s1, t0).
struct GlyphCoords {
    float s0 = 0.0f;
    float t0 = 0.0f;
    float s1 = 0.0f;
    float t1 = 0.0f;
};

GlyphCoords glyphCoordsForByte(std::uint8_t byte);

} // namespace scene::logic
