#pragma once
// Wave-out reports its play position as a 32-bit count of bytes, which wraps after 4 GiB
// (about 6 h 46 min of 44100 Hz 16-bit stereo). Extending each report against the last
// 64-bit position keeps a count that does not wrap, as long as reports come less than 4 GiB
// apart.

#include <cstdint>

namespace platform::win32 {

// The 64-bit position whose low 32 bits are reported and which is the nearest at or after
// previous; a report below previous's low bits means the counter wrapped.
std::uint64_t extendBytePosition(std::uint64_t previous, std::uint32_t reported);

} // namespace platform::win32
