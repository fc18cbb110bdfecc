#pragma once
// Lines of lettering stamped into a coverage mask with a GlyphRasterizer, for titles.

#include <string>

#include "intro/assets/generators/canvas.h"
#include "intro/assets/generators/glyphRasterizer.h"

namespace assets {

// Where a line stands against the column it is given.
enum class LineAlign { left, centre, right };

// Stamps text with its baseline at row baseline, beginning at, centred on or ending at column
// column, with tracking extra pixels between letters. False (with font.error()) if a letter
// has no glyph.
bool stampLine(GlyphRasterizer& font, const std::u32string& text, LineAlign align, double column,
               double baseline, double tracking, Mask& mask);

} // namespace assets
