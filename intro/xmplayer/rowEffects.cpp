/*
 * Carries out the effect column of one cell on the first tick of its row. An effect stores its
 * parameter in the channel for later ticks, changes the channel at once and marks the change in
 * updateFlags, or steers the song through its speed, tempo, global volume and pending position.
 * The row context brings the song, the cell, the selected instrument and sample, and the jump flag
 * shared with the row's other channels. Channels must come in order, since a later one can
 * override or complete an earlier one's jump.
 */
#include "intro/xmplayer/rowEffects.h"

#include "intro/xmplayer/effectParameters.h"
#include "intro/xmplayer/envelope.h"
#include "intro/xmplayer/modulation.h"
#include "intro/xmplayer/tempo.h"

namespace xmplayer {

namespace {

void applyEnvelopePosition(ChannelState& channel, const Instrument& instrument, int position)
{
    if ((instrument.volumeType & envelopeOn) == 0) {
        return;
    }
    setEnvelopePosition(channel.volumeEnvelopeState, instrument.volumePointCount,
                        instrument.volumeEnvelope, position);
}

// Whether the row's first tick sets the channel's volume anew: an instrument number, or a
// volume column that sets or fine-slides it.
bool setsVolume(const PatternCell& cell)
{
    // The slides are told by their high nibble alone; setting the volume covers a range of values,
    // so it is tested on the whole byte.
    const int command = highNibble(cell.volumeColumn);
    return cell.instrument != 0 ||
           (cell.volumeColumn >= volumeColumnSetVolume &&
            cell.volumeColumn <= volumeColumnSetVolume + maxVolume) ||
           command == volumeColumnFineSlideDown || command == volumeColumnFineSlideUp;
}

} // namespace

void applyRowEffect(const RowContext& row, ChannelState& channel)
{
    Song& song = row.song;
    const std::uint8_t xy = row.cell.effectParameter;
    const int x = highNibble(xy);
    const int y = lowNibble(xy);
    switch (row.cell.effectType) {
    case effectPortaUp:
        remember(channel.portaUpMemory, xy);
        break;
    case effectPortaDown:
        remember(channel.portaDownMemory, xy);
        break;
    case effectTonePorta:
        remember(channel.tonePortaSpeed, xy);
        // The row's note becomes the goal of the slide instead of starting: with both flags
        // cleared, the sounding note plays on from its present pitch.
        channel.tonePortaTarget = channel.notePeriod;
        channel.updateFlags &= ~(updateNewNote | updatePitch);
        break;
    case effectVibrato:
        remember(channel.vibratoSpeed, x);
        remember(channel.vibratoDepth, y);
        applyVibrato(channel);
        break;
    case effectTonePortaVolumeSlide:
        // As for the plain tone portamento, but the parameter belongs to the volume slide, so
        // tonePortaSpeed is left as it was.
        channel.tonePortaTarget = channel.notePeriod;
        remember(channel.volumeSlideMemory, xy);
        channel.updateFlags &= ~(updateNewNote | updatePitch);
        break;
    case effectVibratoVolumeSlide:
        remember(channel.volumeSlideMemory, xy);
        // The parameter is the slide's; the vibrato goes on with the speed and depth already
        // stored.
        applyVibrato(channel);
        break;
    case effectTremolo:
        remember(channel.tremoloSpeed, x);
        remember(channel.tremoloDepth, y);
        applyTremolo(channel);
        break;
    case effectSetPanning:
        channel.panning = xy;
        channel.updateFlags |= updatePanning;
        break;
    case effectSampleOffset: {
        remember(channel.sampleOffsetMemory, xy);
        // The parameter counts steps of 256: 0x12 gives 4608.
        const std::int32_t offset = channel.sampleOffsetMemory * 256;
        const Sample& sample = *row.selection.sample;
        // Added in 64 bits so that a large loop start and length can't wrap round. A loop from
        // 4000 of length 500 ends at 4500, so offset 4608 takes the restart branch.
        if (static_cast<std::uint64_t>(offset) >=
            std::uint64_t{sample.loopStart} + sample.loopLength) {
            // Past the loop there is nothing to start: the current sample restarts instead.
            channel.updateFlags &= ~updateNewNote;
            channel.updateFlags |= updateRestart;
        } else {
            channel.voice->startOffset = offset;
        }
        break;
    }
    case effectVolumeSlide:
        remember(channel.volumeSlideMemory, xy);
        break;
    case effectPositionJump:
        // This overwrites the row of a break in an earlier channel. A jump to order 5 followed by
        // a break to row 12 leads to order 5, row 12; with the two channels swapped it leads to
        // order 5, row 0.
        song.nextRow = 0;
        song.nextOrder = xy < usedOrders(song) ? xy : 0;
        row.jumpSeen = true;
        break;
    case effectSetVolume:
        channel.volume = xy;
        channel.updateFlags |= updateVolume;
        break;
    case effectPatternBreak: {
        // The two nibbles are decimal digits: 0x12 means row 12, not 18, and 0x64 is beyond 63 and
        // gives row 0.
        const int target = x * 10 + y;
        song.nextRow = target > 63 ? 0 : target;
        // After a jump in an earlier channel only the row changes, and the jump's order stands.
        if (!row.jumpSeen) {
            song.nextOrder = song.orderPosition + 1;
        }
        // A break in the last order goes to order 0, whereas advanceToNextOrder uses the restart
        // position.
        if (song.nextOrder >= usedOrders(song)) {
            song.nextOrder = 0;
        }
        break;
    }
    case effectExtended:
        applyExtendedRowEffect(row, channel);
        break;
    case effectSpeedTempo:
        // Values 0 to 31 are ticks per row, 32 and above a tempo.
        if (xy < 32) {
            song.speed = xy;
        } else {
            setBpm(song, xy);
        }
        break;
    case effectGlobalVolume:
        song.globalVolume = std::min<int>(xy, maxVolume);
        // The flag covers this channel only; refreshVolumesAfterGlobalChange brings the others to
        // the new level.
        channel.updateFlags |= updateVolume;
        break;
    case effectGlobalVolumeSlide:
        // The memory is the song's, so all channels share it.
        remember(song.globalVolumeSlide, xy);
        break;
    case effectEnvelopePosition:
        applyEnvelopePosition(channel, *row.selection.instrument, xy);
        break;
    case effectPanningSlide:
        if (remember(channel.panningSlideMemory, xy)) {
            channel.updateFlags |= updatePanning;
        }
        break;
    case effectMultiRetrig:
        // Zero keeps both stored values; any other parameter replaces both, so 0x05 also sets the
        // volume change to 0.
        if (xy != 0) {
            channel.retrigVolumeChange = static_cast<std::uint8_t>(x);
            channel.retrigInterval = static_cast<std::uint8_t>(y);
        }
        break;
    case effectTremor:
        if (xy != 0) {
            // Each count is one more than its nibble: 0x31 gives 4 on and 2 off.
            channel.tremorOn = static_cast<std::uint8_t>(x + 1);
            channel.tremorOff = static_cast<std::uint8_t>(y + 1);
        }
        // The row's tick is not counted: a silence goes on through it unless the row sets
        // the volume.
        if (row.tremorMutedBefore && !setsVolume(row.cell)) {
            // The delta cancels the volume to zero while channel.volume keeps its value for when
            // the sound returns.
            channel.volumeDelta = -channel.volume;
            channel.tremorMuted = 1;
            channel.updateFlags |= updateVolume;
        }
        break;
    case effectExtraFinePorta:
        if (x == 1) {
            remember(channel.extraFineUpMemory, y);
            // A smaller period is a higher pitch: 0x13 takes 3 off, once per row. The 64-bit sum
            // can't overflow before limitPeriod bounds it.
            channel.period = limitPeriod(std::int64_t{channel.period} - channel.extraFineUpMemory);
        } else if (x == 2) {
            remember(channel.extraFineDownMemory, y);
            channel.period =
                limitPeriod(std::int64_t{channel.period} + channel.extraFineDownMemory);
        }
        break;
    default:
        break;
    }
}

} // namespace xmplayer
