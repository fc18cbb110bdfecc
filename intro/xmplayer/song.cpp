#include "intro/xmplayer/song.h"

namespace xmplayer {

Sample emptySample;
Instrument emptyInstrument;

} // namespace xmplayer
