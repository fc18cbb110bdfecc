#pragma once
// The two period tables. Linear periods are 7680 for note 0 and fall by 64 per semitone
// (4608 is 8363 Hz). Amiga periods come from FastTracker 2's table of eighth-semitone steps
// for the lowest octave (C-0 at finetune 0 is 27392), halved for every octave up; 1712 (C-4)
// plays at 14317456 / 1712 = 8363 Hz.

#include <cstdint>

namespace xmplayer {

// The highest note an Amiga period is looked up for; above it every octave gives period 0.
inline constexpr int highestAmigaNote = 12 * 16 - 1;

// note is 0-based (normally the channel's realNote); finetune -128..127.
std::int32_t linearPeriod(int note, int finetune);
std::int32_t amigaPeriod(int note, int finetune);

} // namespace xmplayer
