#pragma once
// Where an XM module's data runs out. The player reads a module that ends early without
// complaint (a missing byte reads as 0), so a checking tool walks the module's layout the way
// the loader reads it and says where the bytes end before the parts do.
//
// Layout walked, little-endian: the header size H at offset 60, the channel count at 68, the
// pattern count P at 70 and the instrument count I at 72; P patterns from 60 + H, each a
// 9-byte header (rows at +5, packed size at +7) followed, when the packed size is not 0, by
// rows x channels packed cells; then I instruments, each from its start: a header size S, the
// sample count N at +27, the sample headers (40 bytes each, the length in bytes first, the
// 16-bit flag 0x10 in the type byte at +14) at start + S, then the sample data.

#include <cstdint>
#include <string>
#include <vector>

namespace xmrender {

// "" when the module holds every byte its headers call for; otherwise where it ends, e.g.
// "inside pattern 3 of 5", "inside the header of instrument 2 of 4" or "inside the sample
// data of instrument 2 of 4" (patterns count from 0, instruments from 1, as trackers show them).
std::string whereModuleEnds(const std::vector<std::uint8_t>& module);

} // namespace xmrender
