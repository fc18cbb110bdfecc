#pragma once
// The replay: advances the playing song one tick at a time. On the first tick of a row the
// row's cells are read (notes, instruments, volume column, effects); on the other ticks the
// continuing effects run. Every tick ends, for each channel, with the auto-vibrato and the
// voice update. The order list is followed with breaks, jumps, loops and delays, and after
// the last order the song goes on at its restart position, so it plays forever.
//
// Limits enforced: at most 32 channels and 256 orders are played; an order naming a missing
// pattern, a pattern without rows and a row beyond its pattern (after a break or a loop)
// play as one empty row; a restart position beyond the song goes to order 0; notes above 96
// select no sample; a tick lasts at least one frame.
//
// All of it runs on the thread that renders: no allocation, no locks, no exceptions.

#include <cstdint>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/song.h"
#include "intro/xmplayer/tempo.h"

namespace xmplayer {

// Puts the song at its beginning: order 0, row 0, tick 0, nothing pending, default speed,
// tempo and global volume, and clears the channel table (channel c on voice c). The voice
// table is cleared separately (clearVoiceTable), before or after.
void resetReplay(Song& song);

// The song's tickRoutine: one tick, a row step on tick 0, the tick effects otherwise.
// Afterwards song.framesPerTick says how many output frames the next tick lasts.
void processTick(Song& song);

// The two halves of a tick.
void processRow(Song& song);
void processTickEffects(Song& song);

} // namespace xmplayer
