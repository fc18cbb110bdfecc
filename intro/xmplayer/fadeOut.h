#pragma once
// The short fade that ends the sound when it is stopped, instead of a cut: a cut from a loud
// sample to zero in one step clicks. The gain falls in a straight line from 1 at the fade's
// first frame to 0 after its last, over fadeOutFrames frames (10 ms); every frame after the
// fade is silent. It is applied where the sound leaves the player, to frames already
// rendered, so nothing in the song's replay changes.

#include <cstdint>

#include "intro/xmplayer/outputFormat.h"

namespace xmplayer {

inline constexpr std::int32_t fadeOutFrames = outputRate / 100; // 441

// Fades count stereo frames at frames, the first of them being frame `first` of the fade
// (0 = its beginning); frames at or past fadeOutFrames become silent.
void fadeOut(std::int16_t* frames, std::int32_t count, std::int32_t first);

} // namespace xmplayer
