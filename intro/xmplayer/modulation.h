#pragma once
// The per-tick modulations of a channel: vibrato and auto-vibrato (period offsets), tremolo
// and tremor (volume offsets), and the tone portamento slide. Each one sets the update flag
// of what it changed. Waveform positions run -32..31 (vibrato, tremolo) or 0..255
// (auto-vibrato).

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// Sets periodDelta from the vibrato waveform at the current position; does not advance it.
void applyVibrato(ChannelState& channel);

// Advances the vibrato position by its speed, wrapping past 31 by -64.
void advanceVibrato(ChannelState& channel);

// Sets volumeDelta from the tremolo waveform (kept inside 0..64 of the volume) and advances
// the tremolo position.
void applyTremolo(ChannelState& channel);

// Silences this tick while the tremor count is in its off phase, then counts on.
void applyTremor(ChannelState& channel);

// Adds the instrument's auto-vibrato to periodDelta, swept in over autoVibratoSweep ticks.
// Always requests a pitch update. Types above 3 add nothing.
void applyAutoVibrato(ChannelState& channel, const Instrument& instrument);

// Moves period toward tonePortaTarget by 4 * tonePortaSpeed without passing it.
void slideTonePortamento(ChannelState& channel);

} // namespace xmplayer
