#pragma once
// The volume column of a row: what its byte does on the first tick (also on the tick of a
// delayed note, EDy) and on the later ticks.

#include <cstdint>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// The first-tick action of a volume-column byte.
void applyVolumeColumn(ChannelState& channel, std::uint8_t volumeColumn);

// What the byte does on a later tick of its row: the slides, the vibrato and the tone
// portamento.
void applyVolumeColumnOnLaterTick(const Song& song, ChannelState& channel,
                                  std::uint8_t volumeColumn);

} // namespace xmplayer
