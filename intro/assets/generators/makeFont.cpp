// makefont OUTDIR FONTFILE: writes DATA_FONT.tga, the intro's font picture.
//
// 256 x 256 texels, stored bottom row first, seen with t = 1 at the top. Font cells of 11 x 11
// texels, 18 to a row, numbered row by row from the top left; a glyph fills the upper left
// 10 x 10 texels of its cell, light on the dark grey (60, 60, 60) that is also the 11th column
// and row of every cell and the rest of the picture.
//
//   cells 0-31   Cyrillic capitals А to Я (the letters of Windows-1251 0xC0-0xDF)
//   cells 32-35  empty grey (35 is the cell of the blank and of every byte without a glyph)
//   cells 36-53  - + \ / > < ; ' , . : % ( ) _ { ? !
//   cells 54-63  digits 0 to 9
//   cells 64-71  white
//   cells 72-97  Latin capitals A to Z
//   lower left   a 4 x 4 white square: the page text samples texels 0 to 2 there for "~"
//
// The square is kept that small because the texture repeats: linear filtering at the top edge
// of font cell 0 (t = 1) reaches across to the first stored row, which holds the square.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "intro/assets/generators/glyphRasterizer.h"
#include "intro/assets/generators/outputFile.h"

namespace {

using namespace assets;

constexpr int pictureSize = 256;
constexpr int cellPitch = 11;
constexpr int cellsPerRow = 18;
constexpr int glyphBox = 10;
constexpr int cellCount = 98;
constexpr int whiteCornerSize = 4;
constexpr Rgb grey = {60, 60, 60};
constexpr Rgb white = {255, 255, 255};

// Hinting at 12 pixels per em gives DejaVu Sans Bold capitals nine rows high: rows 0 to 8 of
// the box, with row 9 for descenders and for the gap between lines.
constexpr int pixelsPerEm = 12;
constexpr int rowsAboveBaseline = 9;
// Glyphs wider than this are narrowed, so neighbouring letters keep a gap.
constexpr double widestInk = 9.0;

constexpr char32_t noGlyph = 0;
constexpr char32_t whiteCell = 1;

char32_t cellContent(int cell)
{
    static const std::u32string punctuation = U"-+\\/><;',.:%()_{?!";
    if (cell < 32) {
        return U'А' + static_cast<char32_t>(cell);
    }
    if (cell >= 36 && cell < 54) {
        return punctuation[static_cast<std::size_t>(cell - 36)];
    }
    if (cell >= 54 && cell < 64) {
        return U'0' + static_cast<char32_t>(cell - 54);
    }
    if (cell >= 64 && cell < 72) {
        return whiteCell;
    }
    if (cell >= 72 && cell < cellCount) {
        return U'A' + static_cast<char32_t>(cell - 72);
    }
    return noGlyph;
}

// Narrows glyphs wider than widestInk, squeezes those taller than the box or reaching above the
// capitals, and moves each so that it is centred across and lies inside the box from top to
// bottom.
GlyphPlacement placeInBox(const InkBox& ink)
{
    GlyphPlacement placement;
    const double width = ink.right - ink.left;
    const double height = ink.top - ink.bottom;
    placement.scaleX = width > widestInk ? widestInk / width : 1.0;
    placement.scaleY = height > glyphBox ? glyphBox / height : 1.0;
    if (ink.top * placement.scaleY > rowsAboveBaseline &&
        ink.bottom >= rowsAboveBaseline - glyphBox) {
        // An accent above a capital (Й): squeeze the letter onto the common baseline.
        placement.scaleY = rowsAboveBaseline / ink.top;
    }
    const double left = (glyphBox - width * placement.scaleX) / 2;
    placement.shiftX = left - ink.left * placement.scaleX;
    if (placement.scaleX == 1.0) {
        placement.shiftX = std::round(placement.shiftX);
    }
    const double top = ink.top * placement.scaleY;
    const double bottom = ink.bottom * placement.scaleY;
    if (top > rowsAboveBaseline) {
        placement.shiftY = rowsAboveBaseline - top;
    } else if (bottom < rowsAboveBaseline - glyphBox) {
        placement.shiftY = rowsAboveBaseline - glyphBox - bottom;
    }
    return placement;
}

std::uint8_t lighten(std::uint8_t coverage)
{
    return static_cast<std::uint8_t>(grey.r + (255 - grey.r) * coverage / 255);
}

bool drawGlyph(GlyphRasterizer& font, char32_t code, int cellX, int cellY, Picture& picture)
{
    InkBox ink;
    GlyphImage image;
    if (!font.inkBox(code, ink) || !font.render(code, placeInBox(ink), image)) {
        return false;
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int column = image.left + x;
            const int row = rowsAboveBaseline - image.top + y;
            if (column >= 0 && column < glyphBox && row >= 0 && row < glyphBox) {
                const std::uint8_t level =
                    lighten(image.coverage[static_cast<std::size_t>(y) * image.width + x]);
                picture.at(cellX + column, cellY + row) = {level, level, level};
            }
        }
    }
    return true;
}

void fillBox(Picture& picture, int x0, int y0, int size, Rgb colour)
{
    for (int y = y0; y < y0 + size; ++y) {
        for (int x = x0; x < x0 + size; ++x) {
            picture.at(x, y) = colour;
        }
    }
}

bool drawFont(GlyphRasterizer& font, Picture& picture)
{
    for (int cell = 0; cell < cellCount; ++cell) {
        const int cellX = cell % cellsPerRow * cellPitch;
        const int cellY = cell / cellsPerRow * cellPitch;
        const char32_t content = cellContent(cell);
        if (content == whiteCell) {
            fillBox(picture, cellX, cellY, glyphBox, white);
        } else if (content != noGlyph && !drawGlyph(font, content, cellX, cellY, picture)) {
            return false;
        }
    }
    fillBox(picture, 0, pictureSize - whiteCornerSize, whiteCornerSize, white);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    GeneratorArgs args;
    if (!parseGeneratorArgs(argc, argv, true, args)) {
        return 2;
    }
    GlyphRasterizer font;
    Picture picture(pictureSize, pictureSize, grey);
    if (!font.open(args.fontFile, pixelsPerEm) || !drawFont(font, picture)) {
        std::cerr << "makefont: " << font.error() << '\n';
        return 1;
    }
    return writeTgaFile("makefont", args.outDir, "DATA_FONT.tga", picture, RowOrder::bottomFirst)
               ? 0
               : 1;
}
