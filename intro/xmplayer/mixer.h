#pragma once
// The mixer: adds every playing voice into a buffer of stereo float frames, resampling its
// 16-bit sample by linear interpolation at the voice's own step, following forward and
// ping-pong loops, and ramping the gains over rampFrames frames whenever they change so that
// new notes, volume and panning changes and handed-over notes never click. convertToPcm16
// then rounds and clips once per block.
//
// Fixed point: voice positions and steps are 32.32 (whole frames, units of 2^-32 frame);
// gains are targets / 255, the ramp's current gains times 256. A voice's left gain comes
// from leftTarget (left is the first float of each frame).
//
// Limits enforced: a voice never reads outside its sample's data, whatever its loop fields,
// position or step say (loops are cut to the data, a negative position starts at 0, steps
// above 65536 frames per frame are taken as 65536, samples are played up to 2^30 frames).

#include <cstdint>

#include "intro/xmplayer/mixKernelChoice.h"
#include "intro/xmplayer/player.h"

namespace xmplayer {

// Adds count stereo frames (left, right) of all 64 voices of thePlayer.voices into frames and
// advances their positions and ramps; does nothing for count ≤ 0. A voice whose sample ends
// without a loop stops (its sample becomes none). Rendering thread: no allocation, no locks.
void mixVoices(float* frames, std::int32_t count);

// Writes count 16-bit stereo frames from count float stereo frames: each value rounded to
// the nearest integer, halves to even, and limited to -32768..32767. Does nothing for
// count ≤ 0 or a missing buffer.
void convertToPcm16(std::int16_t* destination, const float* source, std::int32_t count);

} // namespace xmplayer
