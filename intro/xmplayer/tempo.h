#pragma once
// The tempo of a song as output frames per tick.

#include "intro/xmplayer/song.h"

namespace xmplayer {

// Sets bpm and framesPerTick (2.5 s / bpm of output frames, at least 1).
void setBpm(Song& song, int bpm);

} // namespace xmplayer
