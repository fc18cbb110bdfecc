#pragma once
// A Windows icon file holding 32-bit images of several sizes, for Explorer's and the window's
// sizes (16, 32, 48 and 256 pixels). All numbers little-endian.
//
//   offset  size  field
//   0       6     directory: reserved 0, type 1 (icon), image count N
//   6       16 N  one entry per image: width, height (one byte each, 0 for 256), colour count
//                 0, reserved 0, planes 1, bits per pixel 32, image size in bytes, image offset
//   6 + 16 N      the images in the order of their entries, each:
//                 BITMAPINFOHEADER: size 40, width, height twice the picture's (colour image
//                 and mask together), planes 1, 32 bits, no compression, image bytes, rest 0;
//                 colour image: B, G, R, A per pixel, bottom row first;
//                 AND mask: one bit per pixel, 1 = transparent, rows bottom first, each row
//                 padded to a multiple of four bytes

#include <cstdint>
#include <vector>

#include "intro/assets/generators/picture.h"

namespace assets {

// opacity holds one byte per pixel of picture (0 transparent, 255 opaque), rows from the top;
// the mask bit is set where opacity is below 128. Width and height must be 1 to 256.
struct IcoImage {
    Picture picture;
    std::vector<std::uint8_t> opacity;
};

std::vector<std::uint8_t> encodeIco(const std::vector<IcoImage>& images);

} // namespace assets
