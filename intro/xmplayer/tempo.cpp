#include "intro/xmplayer/tempo.h"

#include <algorithm>

#include "intro/xmplayer/player.h"

namespace xmplayer {

void setBpm(Song& song, int bpm)
{
    // A tempo of 0 or below would make ticks endless; it plays as the slowest tempo.
    song.bpm = std::max(bpm, 1);
    const double frames = static_cast<double>(1000.0f) / (song.bpm * static_cast<double>(0.4f)) *
                          outputRate * static_cast<double>(0.001f);
    song.framesPerTick = std::max(static_cast<std::int32_t>(frames), 1);
}

} // namespace xmplayer
