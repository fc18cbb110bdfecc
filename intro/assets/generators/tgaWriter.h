#pragma once
// The intro's pictures as TGA files: image type 2 (uncompressed true colour), 24 bits per
// pixel, no image ID, no colour map, no footer. All numbers little-endian.
//
//   offset  size  field                    value written
//   0       1     image ID length          0
//   1       1     colour-map type          0
//   2       1     image type               2
//   3       2     first colour-map entry   0
//   5       2     colour-map length        0
//   7       1     colour-map entry size    24: the intro's loader compares the first twelve
//                                          bytes as one block and expects 24 here although
//                                          there is no colour map
//   8       4     x and y origin           0, 0
//   12      2     width
//   14      2     height
//   16      1     bits per pixel           24
//   17      1     image descriptor         0x20 top row first, 0x00 bottom row first
//   18            pixels, row after row in the stored order, each B, G, R

#include <cstdint>
#include <vector>

#include "intro/assets/generators/picture.h"

namespace assets {

enum class RowOrder { topFirst, bottomFirst };

// Width and height must each be 1 to 65535.
std::vector<std::uint8_t> encodeTga(const Picture& picture, RowOrder order);

} // namespace assets
