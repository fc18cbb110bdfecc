/*
 * Sets a line of text in two passes: the first sums the advances to find where the line starts,
 * the second renders each letter and merges it into the mask. A letter missing from the font is
 * found in the first pass, before anything is stamped.
 */
#include "intro/assets/generators/lettering.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

void stampGlyph(const GlyphImage& image, int originX, int baseline, Mask& mask)
{
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int column = originX + image.left + x;
            // image.top counts up from the baseline while mask rows count down: baseline 79 and
            // top 9 start the glyph at row 70.
            const int row = baseline - image.top + y;
            if (column >= 0 && column < mask.width && row >= 0 && row < mask.height) {
                double& value = mask.at(column, row);
                // The larger coverage wins, so a neighbour's faint edge can't erase ink already
                // there.
                value = std::max(
                    value, image.coverage[static_cast<std::size_t>(y) * image.width + x] / 255.0);
            }
        }
    }
}

} // namespace

bool stampLine(GlyphRasterizer& font, const std::u32string& text, LineAlign align, double column,
               double baseline, double tracking, Mask& mask)
{
    double width = 0;
    for (char32_t letter : text) {
        double advance = 0;
        if (!font.advance(letter, advance)) {
            return false;
        }
        width += advance + tracking;
    }
    // No tracking follows the last letter.
    width -= tracking;
    double pen = column;
    if (align == LineAlign::centre) {
        pen -= width / 2;
    } else if (align == LineAlign::right) {
        pen -= width;
    }
    for (char32_t letter : text) {
        // The whole part places the bitmap and the fraction shifts the outline. floor keeps the
        // fraction non-negative left of column 0 too: -2.25 gives -3 and 0.75.
        const double whole = std::floor(pen);
        GlyphPlacement placement;
        placement.shiftX = pen - whole;
        GlyphImage image;
        double advance = 0;
        if (!font.render(letter, placement, image) || !font.advance(letter, advance)) {
            return false;
        }
        stampGlyph(image, static_cast<int>(whole), static_cast<int>(std::lround(baseline)), mask);
        pen += advance + tracking;
    }
    return true;
}

} // namespace assets
