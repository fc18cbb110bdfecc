#pragma once
// What a row's effect does on the later ticks of the row (1 to speed - 1, and the repeats of
// a pattern delay).

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// The effect of cell on the song's current tick; sample is the one selected for the
// channel.
void applyTickEffect(Song& song, ChannelState& channel, const PatternCell& cell,
                     const Sample& sample);

} // namespace xmplayer
