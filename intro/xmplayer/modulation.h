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

// Sets volumeDelta from the tremolo waveform at the current position (kept inside 0..64 of
// the volume); does not advance it. The offset lasts one tick: the volume itself is kept.
void applyTremolo(ChannelState& channel);

// Advances the tremolo position by its speed, wrapping past 31 by -64.
void advanceTremolo(ChannelState& channel);

// Silences this tick while the tremor count is in its off phase, then counts on; tremorMuted
// tells whether this tick was silenced.
void applyTremor(ChannelState& channel);

// Adds the instrument's auto-vibrato to periodDelta, swept in over autoVibratoSweep ticks.
// Always requests a pitch update. Types above 3 add nothing.
void applyAutoVibrato(ChannelState& channel, const Instrument& instrument);

// Moves period toward tonePortaTarget by 4 * tonePortaSpeed without passing it.
void slideTonePortamento(ChannelState& channel);

// Glissando (E3y): the slide is heard in semitones. Sets periodDelta so that the pitch is
// the note nearest to period on the grid of the target note (realNote and finetune); halfway
// between two notes the lower one is heard.
void applyGlissando(ChannelState& channel, bool linearTable);

// A tone portamento's tick step (slideTonePortamento), heard in semitones under a glissando.
void slideTowardTheNote(const Song& song, ChannelState& channel);

} // namespace xmplayer
