/*
 * Resolves a channel's instrument and note to a pair of pointers that are never null, falling back
 * to the shared empty objects so callers need no null checks.
 */
#include "intro/xmplayer/instrumentSelection.h"

namespace xmplayer {

Selection selectInstrument(Song& song, const ChannelState& channel)
{
    if (channel.instrumentIndex >= song.instrumentCount ||
        channel.instrumentIndex >= song.instruments.size()) {
        return {&emptyInstrument, &emptySample};
    }
    const Instrument& instrument = song.instruments[channel.instrumentIndex];
    if (channel.note >= noteCount) {
        return {&instrument, &emptySample};
    }
    const std::uint8_t slot = instrument.noteToSample[channel.note];
    // The slot comes from the song's note map, so it is checked before indexing.
    const Sample* sample = slot < maxSamplesPerInstrument ? instrument.samples[slot] : nullptr;
    return {&instrument, sample != nullptr ? sample : &emptySample};
}

} // namespace xmplayer
