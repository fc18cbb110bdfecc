#pragma once
// WAV files of 16-bit stereo PCM, as the renderer and the recording write them.
//
// Layout, all numbers little-endian:
//   offset  size  field
//   0       4     "RIFF"
//   4       4     36 + data size
//   8       4     "WAVE"
//   12      4     "fmt "
//   16      4     16 (format chunk size)
//   20      2     1 (PCM)
//   22      2     2 channels
//   24      4     frames per second
//   28      4     bytes per second (rate × 4)
//   32      2     4 (bytes per frame)
//   34      2     16 (bits per sample)
//   36      4     "data"
//   40      4     data size (frames × 4)
//   44            frames, left sample first

#include <cstdint>
#include <vector>

namespace fileformat {

inline constexpr int wavHeaderBytes = 44;

// The 44-byte header of a WAV file holding frameCount 16-bit stereo frames at rate.
std::vector<std::uint8_t> wavHeader(std::uint32_t frameCount, std::uint32_t rate);

// Appends count stereo frames (2 × count samples) as little-endian 16-bit values.
void appendFrames(std::vector<std::uint8_t>& out, const std::int16_t* frames, std::uint32_t count);

} // namespace fileformat
