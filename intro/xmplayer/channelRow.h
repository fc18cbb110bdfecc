#pragma once
// One channel's part of a row: on the first tick the note, the instrument, the volume column,
// the envelopes and the effect; on the later ticks the envelopes, the volume column and the
// effect again. Each ends with the auto-vibrato and the voice update.

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// The first tick of cell's row on channel. jumpSeen tells whether a channel before it
// jumped (Bxx), which a pattern break (Dxx) of this one follows.
void processChannelRow(Song& song, ChannelState& channel, const PatternCell& cell, bool& jumpSeen);

// A later tick of cell's row on channel.
void processChannelTick(Song& song, ChannelState& channel, const PatternCell& cell);

} // namespace xmplayer
