#pragma once
// The first-tick action of a row's effect, as the row step of a channel runs it after the
// note, the instrument and the volume column.

#include <cstdint>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/instrumentSelection.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// The values a delayed note (EDy) goes back to on the first tick of its row.
struct RememberedState {
    std::int32_t volume;
    std::int32_t period;
    std::int32_t panning;
};

// What the row step passes on to the first-tick action of the effects.
struct RowContext {
    Song& song;
    const PatternCell& cell;
    Selection selection;
    RememberedState remembered;
    bool tremorMutedBefore; // the tremor silenced the tick before this row
    bool& jumpSeen;
};

// The effect column of the row on its first tick.
void applyRowEffect(const RowContext& row, ChannelState& channel);

// Effect Exy on its first tick (called by applyRowEffect).
void applyExtendedRowEffect(const RowContext& row, ChannelState& channel);

} // namespace xmplayer
