#include "intro/xmplayer/envelope.h"

#include <algorithm>

namespace xmplayer {

namespace {

constexpr std::int64_t maxValue = std::int64_t{64} << 16;

int pointY(const EnvelopePoint& point)
{
    return std::min<int>(point.y, maxVolume);
}

// Slope in 16.16 per tick from point a to point b; 0 when they share their x.
std::int32_t slopeBetween(const EnvelopePoint& a, const EnvelopePoint& b)
{
    const int dx = int{b.x} - int{a.x};
    if (dx == 0) {
        return 0;
    }
    return static_cast<std::int32_t>((pointY(b) * 65536 - pointY(a) * 65536) / dx);
}

// The value stays on the envelope's 0..64 scale; for points in x order the interpolation
// never leaves it, so the limit only matters for damaged envelopes that run on forever.
std::int32_t limitValue(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, maxValue));
}

int usablePointCount(int pointCount, std::span<const EnvelopePoint> points)
{
    return std::clamp(pointCount, 0, static_cast<int>(points.size()));
}

} // namespace

void stepEnvelope(ChannelState& channel, EnvelopeState& envelope, std::uint8_t type, int pointCount,
                  std::span<const EnvelopePoint> points, int loopEndPoint, int loopStartPoint,
                  int sustainPoint, std::uint8_t flagBit)
{
    const int count = usablePointCount(pointCount, points);
    int i = envelope.pointIndex;
    if (i >= 0 && i < count && envelope.envelopeTick == points[i].x) {
        // A loop start outside the points is ignored rather than followed.
        if ((type & envelopeLoop) != 0 && i == loopEndPoint && loopStartPoint >= 0 &&
            loopStartPoint < count) {
            i = loopStartPoint;
            envelope.pointIndex = i;
            envelope.envelopeTick = points[i].x;
        }
        const EnvelopePoint& here = points[i];
        if (i == count - 1) {
            envelope.output = pointY(here);
            envelope.finished = 1;
            channel.updateFlags |= flagBit;
            return;
        }
        // The loop jump comes first, so a sustain point on the loop end only holds when it
        // is also the loop start.
        if ((type & envelopeSustain) != 0 && i == sustainPoint && channel.keyReleased == 0) {
            envelope.output = pointY(here);
            channel.updateFlags |= flagBit;
            return;
        }
        envelope.slope = slopeBetween(here, points[i + 1]);
        envelope.value = pointY(here) * 65536;
        envelope.pointIndex = i + 1;
    } else if (i >= 0 && i < count) {
        envelope.value = limitValue(std::int64_t{envelope.value} + envelope.slope);
    }
    envelope.output = envelope.value >> 16;
    envelope.envelopeTick += 1;
    channel.updateFlags |= flagBit;
}

void setEnvelopePosition(EnvelopeState& envelope, int pointCount,
                         std::span<const EnvelopePoint> points, int position)
{
    const int count = usablePointCount(pointCount, points);
    if (count == 0) {
        return;
    }
    int i = 0;
    while (i < count - 1 && position > points[i + 1].x) {
        ++i;
    }
    envelope.pointIndex = i;
    if (i >= count - 1) {
        envelope.output = pointY(points[count - 1]);
        envelope.finished = 1;
        return;
    }
    envelope.finished = 0;
    envelope.envelopeTick = position;
    envelope.slope = slopeBetween(points[i], points[i + 1]);
    envelope.pointIndex = i + 1;
    envelope.value = limitValue(std::int64_t{pointY(points[i])} * 65536 +
                                std::int64_t{position - points[i].x} * envelope.slope);
    envelope.output = envelope.value >> 16;
}

} // namespace xmplayer
