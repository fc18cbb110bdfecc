#pragma once
// The two period tables. Linear periods are 7680 for note 0 and fall by 64 per semitone
// (4608 is 8363 Hz); Amiga periods follow 13.375 * 2^((132 - note) / 12) (1712 plays at
// 14317456 / 1712 = 8363 Hz) and are interpolated between neighbouring notes by the finetune.

#include <cstdint>

namespace xmplayer {

// note is 0-based (any int, normally the channel's realNote); finetune -128..127.
std::int32_t linearPeriod(int note, int finetune);
std::int32_t amigaPeriod(int note, int finetune);

} // namespace xmplayer
