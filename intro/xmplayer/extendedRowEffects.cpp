/*
 * Carries out the extended effects on a row's first tick, where the high nibble of the parameter
 * picks the effect and the low nibble is its value. Slides and settings change the channel
 * directly, while pattern loop and pattern delay write to the song and so steer every channel. An
 * unlisted effect changes nothing.
 */
#include "intro/xmplayer/rowEffects.h"

#include "intro/xmplayer/effectParameters.h"

namespace xmplayer {

void applyExtendedRowEffect(const RowContext& row, ChannelState& channel)
{
    const int y = lowNibble(row.cell.effectParameter);
    switch (highNibble(row.cell.effectParameter)) {
    case extendedFinePortaUp:
        remember(channel.finePortaUpMemory, y);
        // A smaller period is a higher pitch. With y = 2 the period falls by 8, an eighth of a
        // semitone in linear units.
        channel.period = limitPeriod(std::int64_t{channel.period} - channel.finePortaUpMemory * 4);
        break;
    case extendedFinePortaDown:
        remember(channel.finePortaDownMemory, y);
        channel.period =
            limitPeriod(std::int64_t{channel.period} + channel.finePortaDownMemory * 4);
        break;
    case extendedGlissando:
        channel.glissando = y != 0 ? 1 : 0;
        break;
    case extendedVibratoWaveform:
        channel.waveforms = static_cast<std::uint8_t>((channel.waveforms & 0xF0) | y);
        break;
    case extendedNoteCut:
        // ECy cuts on tick y; there is no later tick 0, so EC0 cuts on the row's own tick.
        if (y == 0) {
            channel.volume = 0;
            channel.updateFlags |= updateVolume;
        }
        break;
    case extendedPatternLoop:
        if (y == 0) {
            channel.loopRow = row.song.row;
        } else {
            // With y = 2 the count goes 2, 1, 0 on successive visits: the first two jump back, the
            // third carries on, so the section plays three times. Ending at 0 lets the loop be
            // started afresh.
            channel.loopCount = channel.loopCount == 0 ? y : channel.loopCount - 1;
            if (channel.loopCount != 0) {
                row.song.nextRow = channel.loopRow;
            }
        }
        break;
    case extendedTremoloWaveform:
        channel.waveforms = static_cast<std::uint8_t>((channel.waveforms & 0x0F) | (y << 4));
        break;
    case extendedSetPanning:
        channel.panning = y * 16;
        channel.updateFlags |= updatePanning;
        break;
    case extendedFineVolumeUp:
        // Up and down share this memory: up by 3, then down with 0, lowers by 3.
        remember(channel.fineVolumeMemory, y);
        channel.volume = std::min(channel.volume + channel.fineVolumeMemory, maxVolume);
        channel.updateFlags |= updateVolume;
        break;
    case extendedFineVolumeDown:
        remember(channel.fineVolumeMemory, y);
        channel.volume = std::max(channel.volume - channel.fineVolumeMemory, 0);
        channel.updateFlags |= updateVolume;
        break;
    case extendedNoteDelay:
        channel.volume = row.remembered.volume;
        channel.period = row.remembered.period;
        channel.panning = row.remembered.panning;
        // updateRestart is not in the mask, so it survives if set.
        channel.updateFlags &= ~flagsOfNoteDelay;
        break;
    case extendedPatternDelay:
        row.song.patternDelayTicks = y * row.song.speed;
        break;
    default:
        break;
    }
}

} // namespace xmplayer
