#pragma once
// The window icon as a TGA picture: an 18-byte little-endian header, an optional image id,
// then the pixels as blue, green, red bytes, rows bottom-up unless the descriptor says
// top-down.
//
//   offset  size  field
//   0       1     id length (bytes between header and pixels)
//   1       1     colour-map type: 0, none
//   2       1     image type: 2, uncompressed true colour
//   3       5     colour-map fields (unused without a colour map)
//   8       4     x and y origin (ignored)
//   12      2     width in pixels
//   14      2     height in pixels
//   16      1     bits per pixel: 24
//   17      1     descriptor: bit 5 set = top row first, bit 4 set = right column first
//
// Icons are 1 to 256 pixels on each side; anything else, or fewer bytes than the pixels
// need, is not an icon.

#include <cstdint>
#include <vector>

#include "intro/platform/resources.h"

namespace platform {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // red, green, blue per pixel, top row first, left to right
};

// False, leaving icon untouched, when bytes hold no icon of the kind above.
bool decodeTgaIcon(const ResourceBytes& bytes, IconImage& icon);

} // namespace platform
