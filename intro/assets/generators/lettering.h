#pragma once
// Lines of lettering stamped into a coverage mask with a GlyphRasterizer, for titles.

#include <string>

#include "intro/assets/generators/canvas.h"
#include "intro/assets/generators/glyphRasterizer.h"

namespace assets {

// Stamps text with its baseline at row baseline, centred on column centre, with tracking
// extra pixels between letters. False (with font.error()) if a letter has no glyph.
bool stampCentredLine(GlyphRasterizer& font, const std::u32string& text, double centre, double baseline,
                      double tracking, Mask& mask);

} // namespace assets
