#pragma once
// Volume and panning envelopes. An envelope is a list of points (x in ticks, y 0..64)
// interpolated linearly in 16.16 fixed point, with an optional sustain point (held until key
// off) and an optional loop from the loop end point back to the loop start point.
//
// Limits enforced: point counts and point indices beyond the stored points never make the
// step read outside them, and y values are taken as at most 64, so `output` stays 0..64.

#include <cstdint>
#include <span>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// One tick of an envelope that is on and not finished. type holds envelopeSustain and
// envelopeLoop; flagBit (updateVolume or updatePanning) is added to the channel's
// updateFlags whenever the output is (re)computed.
void stepEnvelope(ChannelState& channel, EnvelopeState& envelope, std::uint8_t type, int pointCount,
                  std::span<const EnvelopePoint> points, int loopEndPoint, int loopStartPoint,
                  int sustainPoint, std::uint8_t flagBit);

// Moves an envelope to tick `position` (effect Lxx): output and slope as if the envelope had
// run there; past the last point the envelope is finished at the last point's y.
void setEnvelopePosition(EnvelopeState& envelope, int pointCount,
                         std::span<const EnvelopePoint> points, int position);

} // namespace xmplayer
