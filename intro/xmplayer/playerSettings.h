#pragma once
// Output settings fixed for the whole program: every rate, step and tick length is
// computed from these.

#include <cstdint>

namespace xmplayer {

// Output frames per second.
inline constexpr std::int32_t outputRate = 44100;

// Half the length of the output ring, in milliseconds (the ring holds twice this).
inline constexpr std::int32_t bufferLengthMs = 1000;

} // namespace xmplayer
