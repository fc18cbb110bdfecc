/*
 * Turns a pattern cell into the state of one channel and then into its voice. processChannelRow
 * takes up the cell's note, instrument, volume column and effect; processChannelTick carries the
 * same cell on through a later tick. Both select instrument and sample from what the channel has
 * stored, clear the deltas and update flags, step envelopes and fade-out, apply the effects and
 * finish with updateVoice. The steps share ChannelState and collect their changes in updateFlags,
 * so the clearing has to come first and updateVoice last.
 */
#include "intro/xmplayer/channelRow.h"

#include "intro/xmplayer/effectParameters.h"
#include "intro/xmplayer/envelope.h"
#include "intro/xmplayer/instrumentSelection.h"
#include "intro/xmplayer/modulation.h"
#include "intro/xmplayer/periods.h"
#include "intro/xmplayer/rowEffects.h"
#include "intro/xmplayer/tickEffects.h"
#include "intro/xmplayer/voiceUpdate.h"
#include "intro/xmplayer/volumeColumn.h"

namespace xmplayer {

namespace {

std::int32_t notePeriodOf(const Song& song, int note, int finetune)
{
    return (song.flags & linearFrequencyTable) != 0 ? linearPeriod(note, finetune)
                                                    : amigaPeriod(note, finetune);
}

// An envelope steps while it is on and not finished.
void stepVolumeEnvelope(ChannelState& channel, const Instrument& instrument)
{
    if ((instrument.volumeType & envelopeOn) != 0 && channel.volumeEnvelopeState.finished == 0) {
        stepEnvelope(channel, channel.volumeEnvelopeState, instrument.volumeType,
                     instrument.volumePointCount, instrument.volumeEnvelope,
                     instrument.volumeLoopEnd, instrument.volumeLoopStart,
                     instrument.volumeSustainPoint, updateVolume);
    }
}

void stepPanningEnvelope(ChannelState& channel, const Instrument& instrument)
{
    if ((instrument.panningType & envelopeOn) != 0 && channel.panningEnvelopeState.finished == 0) {
        stepEnvelope(channel, channel.panningEnvelopeState, instrument.panningType,
                     instrument.panningPointCount, instrument.panningEnvelope,
                     instrument.panningLoopEnd, instrument.panningLoopStart,
                     instrument.panningSustainPoint, updatePanning);
    }
}

void fadeOut(ChannelState& channel, const Instrument& instrument)
{
    // Runs once per tick after the key is released. The clamp ends the fade at silence: 100 left
    // with a fadeout of 300 gives 0, not -200.
    if (channel.keyReleased != 0) {
        channel.fadeoutVolume = std::max(channel.fadeoutVolume - instrument.fadeout, 0);
        channel.updateFlags |= updateVolume;
    }
}

bool isNote(std::uint8_t note)
{
    // 0 is a cell without a note, and a key off carries no pitch, so neither may reach the period
    // calculation.
    return note != 0 && note != keyOffNote;
}

bool isTonePortamento(const PatternCell& cell)
{
    // Either column can ask for the slide, so a cell whose effect column holds something else may
    // still be one.
    return cell.effectType == effectTonePorta || cell.effectType == effectTonePortaVolumeSlide ||
           highNibble(cell.volumeColumn) == volumeColumnTonePorta;
}

// The finetune a note of the cell plays with: E5y on its row gives (y - 8) × 16 for this
// note alone; otherwise the sample's.
int finetuneOfNote(const PatternCell& cell, const Sample& sample)
{
    if (cell.effectType == effectExtended &&
        highNibble(cell.effectParameter) == extendedSetFinetune) {
        // y = 0 gives -128, y = 8 gives 0 and y = 15 gives 112.
        return (lowNibble(cell.effectParameter) - 8) * 16;
    }
    return sample.finetune;
}

} // namespace

void processChannelRow(Song& song, ChannelState& channel, const PatternCell& cell, bool& jumpSeen)
{
    const bool porta = isTonePortamento(cell);
    // Cells count instruments and notes from 1, with 0 for none, while the channel stores them
    // from 0. Under a tone portamento both stay as they were, so the selection below keeps the
    // sample already in use.
    if (cell.instrument != 0 && !porta) {
        channel.instrumentIndex = static_cast<std::uint8_t>(cell.instrument - 1);
    }
    if (isNote(cell.note) && !porta) {
        channel.note = static_cast<std::uint8_t>(cell.note - 1);
    }
    const Selection selection = selectInstrument(song, channel);
    const Instrument& instrument = *selection.instrument;
    const Sample& sample = *selection.sample;
    // Copied before the note and the instrument reset overwrite them, because the row effect may
    // need the earlier values; the tremor state is saved for the same reason.
    const RememberedState remembered{channel.volume, channel.period, channel.panning};
    const bool tremorMutedBefore = channel.tremorMuted != 0;

    channel.volumeDelta = 0;
    channel.tremorMuted = 0;
    channel.updateFlags = 0;

    if (isNote(cell.note)) {
        // Cell note 49 with a relativeNote of 12 becomes 60, counted from 0.
        channel.realNote = static_cast<std::uint8_t>(cell.note + sample.relativeNote - 1);
        channel.finetune = finetuneOfNote(cell, sample);
        channel.notePeriod = notePeriodOf(song, channel.realNote, channel.finetune);
        // A tone portamento changes notePeriod only; period keeps the current pitch for the slide
        // to start from.
        if (!porta) {
            channel.period = channel.notePeriod;
        }
        channel.updateFlags = updateNewNote;
    }
    channel.periodDelta = 0;
    channel.updateFlags |= updatePitch | updateVolume;

    // Under a tone portamento this is the sample of the previous instrument and note.
    if (cell.instrument != 0) {
        resetChannelInstrument(channel, sample);
    }
    // Follows the instrument reset, which would otherwise undo what the column sets.
    if (cell.volumeColumn != 0) {
        applyVolumeColumn(channel, cell.volumeColumn);
    }
    // Set ahead of the envelopes and fadeOut, so the release takes effect in this very tick.
    if (cell.note == keyOffNote || cell.effectType == effectKeyOff) {
        channel.keyReleased = 1;
    }
    if ((instrument.volumeType & envelopeOn) == 0 && channel.keyReleased != 0) {
        // Without a volume envelope a key off silences the note at once.
        channel.volumeEnvelopeState.output = 0;
    }
    stepVolumeEnvelope(channel, instrument);
    stepPanningEnvelope(channel, instrument);
    fadeOut(channel, instrument);

    applyRowEffect(RowContext{song, cell, selection, remembered, tremorMutedBefore, jumpSeen},
                   channel);
    if (porta && channel.glissando != 0) {
        applyGlissando(channel, (song.flags & linearFrequencyTable) != 0);
    }

    applyAutoVibrato(channel, instrument);
    updateVoice(channel, sample, song);
}

void processChannelTick(Song& song, ChannelState& channel, const PatternCell& cell)
{
    // The cell's note and instrument are not stored again here; the selection rests on what the
    // row left in the channel.
    const Selection selection = selectInstrument(song, channel);
    const Instrument& instrument = *selection.instrument;
    const Sample& sample = *selection.sample;
    channel.volumeDelta = 0;
    channel.periodDelta = 0;
    channel.tremorMuted = 0;
    channel.updateFlags = 0;
    stepVolumeEnvelope(channel, instrument);
    stepPanningEnvelope(channel, instrument);
    fadeOut(channel, instrument);
    applyVolumeColumnOnLaterTick(song, channel, cell.volumeColumn);
    applyTickEffect(song, channel, cell, sample);
    applyAutoVibrato(channel, instrument);
    updateVoice(channel, sample, song);
}

} // namespace xmplayer
