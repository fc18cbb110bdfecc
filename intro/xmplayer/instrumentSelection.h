#pragma once
// The instrument a channel plays and the sample its note selects from that instrument.

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

struct Selection {
    const Instrument* instrument;
    const Sample* sample;
};

// The channel's instrument and the sample it maps the channel's note to; the empty ones when
// the instrument does not exist, the note is beyond the map or the slot is not a sample.
Selection selectInstrument(Song& song, const ChannelState& channel);

} // namespace xmplayer
