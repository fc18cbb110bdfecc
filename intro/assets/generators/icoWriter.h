#pragma once
// A Windows icon file holding one 32-bit image. All numbers little-endian.
//
//   offset  size  field
//   0       6     directory: reserved 0, type 1 (icon), image count 1
//   6       16    directory entry: width, height (one byte each), colour count 0, reserved 0,
//                 planes 1, bits per pixel 32, image size in bytes, image offset 22
//   22      40    BITMAPINFOHEADER: size 40, width, height twice the picture's (colour image
//                 and mask together), planes 1, 32 bits, no compression, image bytes, rest 0
//   62            colour image: B, G, R, A per pixel, bottom row first
//                 AND mask: one bit per pixel, 1 = transparent, rows bottom first, each row
//                 padded to a multiple of four bytes

#include <cstdint>
#include <vector>

#include "intro/assets/generators/picture.h"

namespace assets {

// opacity holds one byte per pixel of picture (0 transparent, 255 opaque), rows from the top;
// the mask bit is set where opacity is below 128. Width and height must be 1 to 255.
std::vector<std::uint8_t> encodeIco(const Picture& picture, const std::vector<std::uint8_t>& opacity);

} // namespace assets
