#pragma once
// The intro's song: a calm tune in A minor and 6/8 for a wizard's tale, on 16 channels.
// Nine patterns of four bars (48 rows) play once each, about 77 seconds, and the song
// returns to its first order, whose soft opening follows the last bar's dominant chord.

#include <set>

#include "builders/xmWriter.h"

namespace song {

constexpr int songChannels = 16;

// The whole module. Channels not in kept are left empty (all play when kept is empty),
// for listening to a part alone.
builders::XmWriter composeSong(const std::set<int>& kept = {});

} // namespace song
