#pragma once
// The output format, fixed for the whole program: every rate, step and tick length is
// computed from these.

#include <cstdint>

namespace xmplayer {

// Output frames per second.
inline constexpr std::int32_t outputRate = 44100;

// Half the length of the output ring, in milliseconds (the ring holds twice this).
inline constexpr std::int32_t bufferLengthMs = 1000;

// The output ring is a loop of 16-bit stereo frames in blocks of 20 ms of frames, rounded up
// to a multiple of 4: 884 at 44100 Hz.
inline constexpr std::int32_t blockFrames = (outputRate * 20 / 1000 + 3) / 4 * 4;
// Twice the buffer length: 88400 frames, about 2 s.
inline constexpr std::int32_t ringFrames = (bufferLengthMs / 20) * blockFrames * 2;
inline constexpr std::int32_t blockCount = ringFrames / blockFrames; // 100
inline constexpr std::int32_t bytesPerFrame = 4; // 16-bit stereo

} // namespace xmplayer
