#pragma once
// What the effects of the replay share: the nibbles of a parameter, the memory a parameter of
// 0 stands for, the limit of every slid period, and the update flags a delayed note (EDy)
// holds back until its tick.

#include <algorithm>
#include <cstdint>

#include "intro/xmplayer/channelState.h"

namespace xmplayer {

inline constexpr std::uint8_t flagsOfNoteDelay =
    updatePitch | updateVolume | updatePanning | updateNewNote;

// Far beyond any audible period (both tables are at their lowest frequency long before);
// keeps slides that run for hours from overflowing.
inline constexpr std::int64_t periodLimit = std::int64_t{1} << 28;

inline std::int32_t limitPeriod(std::int64_t period)
{
    return static_cast<std::int32_t>(std::clamp(period, -periodLimit, periodLimit));
}

inline int highNibble(std::uint8_t value)
{
    return value >> 4;
}

inline int lowNibble(std::uint8_t value)
{
    return value & 0x0F;
}

// An effect parameter of 0 means "as last time": any other value becomes the memory.
template <typename Memory>
inline bool remember(Memory& memory, int value)
{
    if (value == 0) {
        return false;
    }
    memory = static_cast<Memory>(value);
    return true;
}

} // namespace xmplayer
