/*
 * Opens one font face at one pixel size and answers queries about single characters: ink extent,
 * advance and placed coverage. open must succeed before the other calls, which use face_
 * unchecked. Each query goes through load, which refills the face's single glyph slot, so nothing
 * carries over from one query to the next and render may alter the outline in place.
 */
#include "intro/assets/generators/glyphRasterizer.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

namespace assets {

namespace {

FT_Face asFace(void* face)
{
    return static_cast<FT_Face>(face);
}

// 16.16 fixed point for the scale matrix: 0.75 becomes 49152.
FT_Fixed toFixed16(double value)
{
    return static_cast<FT_Fixed>(std::lround(value * 65536.0));
}
// Rounds to the nearest 1/64 pixel: a shift of 0.3 becomes 19.
FT_Pos toFixed6(double value)
{
    return static_cast<FT_Pos>(std::lround(value * 64.0));
}

// Outline coordinates and advances are 26.6 fixed point: 64 units to the pixel. A glyph's
// values are far below 2^53, so the conversion is exact.
double fromFixed26_6(FT_Pos value)
{
    return static_cast<double>(value) / 64.0;
}

} // namespace

GlyphRasterizer::~GlyphRasterizer()
{
    // The face goes first because FT_Done_FreeType destroys the faces of its library and would
    // leave face_ dangling.
    if (face_ != nullptr) {
        FT_Done_Face(asFace(face_));
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(library_));
    }
}

bool GlyphRasterizer::open(const std::string& fontFile, int pixelsPerEm)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error_ = "can't start FreeType";
        return false;
    }
    // Stored before the font is tried, so the destructor releases the library even when a later
    // step fails.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        error_ = "can't read the font " + fontFile;
        return false;
    }
    face_ = face;
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0) {
        error_ = "the font " + fontFile + " has no size " + std::to_string(pixelsPerEm);
        return false;
    }
    return true;
}

bool GlyphRasterizer::load(char32_t code)
{
    FT_Face face = asFace(face_);
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is the font's missing-glyph shape, so it counts as failure. FT_LOAD_NO_BITMAP skips
    // embedded bitmaps, which have no outline to measure or transform.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        error_ =
            "the font has no outline glyph for U+" + std::to_string(static_cast<unsigned>(code));
        return false;
    }
    return true;
}

bool GlyphRasterizer::inkBox(char32_t code, InkBox& box)
{
    if (!load(code)) {
        return false;
    }
    FT_BBox bbox;
    FT_Outline_Get_BBox(&asFace(face_)->glyph->outline, &bbox);
    box = {fromFixed26_6(bbox.xMin), fromFixed26_6(bbox.xMax), fromFixed26_6(bbox.yMin),
           fromFixed26_6(bbox.yMax)};
    return true;
}

bool GlyphRasterizer::advance(char32_t code, double& pixels)
{
    if (!load(code)) {
        return false;
    }
    pixels = fromFixed26_6(asFace(face_)->glyph->advance.x);
    return true;
}

bool GlyphRasterizer::render(char32_t code, const GlyphPlacement& placement, GlyphImage& image)
{
    if (!load(code)) {
        return false;
    }
    FT_GlyphSlot slot = asFace(face_)->glyph;
    // Scaling comes before the translation, so the shift is in final pixels and is not scaled
    // itself.
    FT_Matrix matrix = {toFixed16(placement.scaleX), 0, 0, toFixed16(placement.scaleY)};
    FT_Outline_Transform(&slot->outline, &matrix);
    FT_Outline_Translate(&slot->outline, toFixed6(placement.shiftX), toFixed6(placement.shiftY));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        error_ = "FreeType can't render U+" + std::to_string(static_cast<unsigned>(code));
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        // pitch is the byte distance between rows and can differ from width, so rows are located
        // by pitch and packed tightly into coverage.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < image.width; ++x) {
            image.coverage[static_cast<std::size_t>(y) * image.width + x] = row[x];
        }
    }
    return true;
}

} // namespace assets
