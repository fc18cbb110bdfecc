#pragma once
// A busy 32-channel XM module for measuring the player: every channel starts a note every
// few rows (so notes keep handing over to the partner voices), with 8- and 16-bit samples,
// forward, ping-pong and unlooped samples, volume envelopes with fadeout, vibrato, volume
// slides, arpeggio and portamento.

#include "builders/xmWriter.h"
#include "intro/xmplayer/song.h"

namespace xmbench {

builders::XmBytes benchModule();

// Loads the module from memory; none (with loadSongError saying why) when the load fails.
xmplayer::SongPtr loadBenchModule();

} // namespace xmbench
