#pragma once
// Glyphs of an outline font rasterised by FreeType into 8-bit coverage maps. Glyphs are hinted
// at the chosen pixel size first and then scaled and moved, so stems keep sharp rows even when
// a glyph is narrowed to fit a cell.

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// Outline extent in pixels, y growing upwards from the baseline as in the font.
struct InkBox {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};

struct GlyphPlacement {
    double scaleX = 1;
    double scaleY = 1;
    double shiftX = 0; // pixels, applied after scaling
    double shiftY = 0;
};

// coverage[y * width + x], row 0 at the top; the top left pixel lies at (left, top) in font
// coordinates, so it covers y from top - 1 to top.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

class GlyphRasterizer {
public:
    GlyphRasterizer() = default;
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // False with error() telling why when the file is not a font FreeType can read.
    bool open(const std::string& fontFile, int pixelsPerEm);
    const std::string& error() const { return error_; }

    // Each returns false (and sets error()) when the font has no outline glyph for code.
    bool inkBox(char32_t code, InkBox& box);
    bool render(char32_t code, const GlyphPlacement& placement, GlyphImage& image);
    bool advance(char32_t code, double& pixels);

private:
    bool load(char32_t code);

    void* library_ = nullptr; // FT_Library and FT_Face, kept out of this header
    void* face_ = nullptr;
    std::string error_;
};

} // namespace assets
