#pragma once
// Decoding of the intro's pictures: uncompressed true-colour TGA (image type 2), little-endian.
//
//   offset  size  field                   required
//   0       12    fixed block             00 00 02 00 00 00 00 18 00 00 00 00
//                 (ID length 0, no colour map, type 2, colour-map entry size 24,
//                 origin 0, 0)
//   12      2     width                   not 0
//   14      2     height                  not 0
//   16      1     bits per pixel          24 or 32
//   17      1     image descriptor        ignored: rows stay in stored order
//   18      w*h*bpp/8  pixels, B G R (A)
//
// The colour-map entry size must be 24 although there is no colour map; pictures written with
// 0 there are refused. So is a resource shorter than its header and the pixels it announces.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scene::logic {

// One decoded picture.
struct TgaImage {
    std::vector<std::uint8_t> pixels; // rows in stored order, R, G, B (, A)
    unsigned bitsPerPixel = 0;        // 24 or 32
    unsigned width = 0;
    unsigned height = 0;
};

// Fills image from the bytes; false, and image untouched, when they are not such a picture.
bool decodeTgaImage(const std::uint8_t* data, std::size_t size, TgaImage& image);

} // namespace scene::logic
