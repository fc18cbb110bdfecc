#include "intro/xmplayer/volumeColumn.h"

#include <algorithm>

#include "intro/xmplayer/effectParameters.h"
#include "intro/xmplayer/modulation.h"

namespace xmplayer {

void applyVolumeColumn(ChannelState& channel, std::uint8_t volumeColumn)
{
    const int y = lowNibble(volumeColumn);
    if (volumeColumn >= volumeColumnSetVolume &&
        volumeColumn <= volumeColumnSetVolume + maxVolume) {
        channel.volume = volumeColumn - volumeColumnSetVolume;
        channel.updateFlags |= updateVolume;
        return;
    }
    switch (highNibble(volumeColumn)) {
    case volumeColumnFineSlideDown:
        channel.volume = std::max(channel.volume - y, 0);
        channel.updateFlags |= updateVolume;
        break;
    case volumeColumnFineSlideUp:
        channel.volume = std::min(channel.volume + y, maxVolume);
        channel.updateFlags |= updateVolume;
        break;
    case volumeColumnVibratoSpeed:
        channel.vibratoSpeed = static_cast<std::uint8_t>(y);
        break;
    case volumeColumnVibratoDepth:
        // B0 goes on at the running depth; the row's tick hears the vibrato where it is.
        remember(channel.vibratoDepth, y);
        applyVibrato(channel);
        break;
    case volumeColumnSetPanning:
        channel.panning = y * 16;
        channel.updateFlags |= updatePanning;
        break;
    case volumeColumnTonePorta:
        // As effect 3xx: the row's note becomes the target, and the later ticks slide there.
        if (y != 0) {
            channel.tonePortaSpeed = static_cast<std::uint8_t>(y * 16);
        }
        channel.tonePortaTarget = channel.notePeriod;
        channel.updateFlags &= ~(updateNewNote | updatePitch);
        break;
    default:
        break;
    }
}

void applyVolumeColumnOnLaterTick(const Song& song, ChannelState& channel,
                                  std::uint8_t volumeColumn)
{
    const int y = lowNibble(volumeColumn);
    switch (highNibble(volumeColumn)) {
    case volumeColumnSlideDown:
        channel.volume = std::max(channel.volume - y, 0);
        channel.updateFlags |= updateVolume;
        break;
    case volumeColumnSlideUp:
        channel.volume = std::min(channel.volume + y, maxVolume);
        channel.updateFlags |= updateVolume;
        break;
    case volumeColumnPanningSlideLeft:
        channel.panning = std::max(channel.panning - y, 0);
        channel.updateFlags |= updatePanning;
        break;
    case volumeColumnPanningSlideRight:
        channel.panning = std::min(channel.panning + y, 255);
        channel.updateFlags |= updatePanning;
        break;
    case volumeColumnVibratoDepth:
        remember(channel.vibratoDepth, y);
        applyVibrato(channel);
        advanceVibrato(channel);
        break;
    case volumeColumnTonePorta:
        slideTowardTheNote(song, channel);
        break;
    default:
        break;
    }
}

} // namespace xmplayer
