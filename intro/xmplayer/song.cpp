/*
 * Defines the shared empty sample and instrument that stand in for missing ones.
 */
#include "intro/xmplayer/song.h"

namespace xmplayer {

const Sample emptySample{};
const Instrument emptyInstrument{};

} // namespace xmplayer
