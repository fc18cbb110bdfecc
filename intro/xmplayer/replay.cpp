#include "intro/xmplayer/replay.h"

#include <algorithm>

#include "intro/xmplayer/envelope.h"
#include "intro/xmplayer/modulation.h"
#include "intro/xmplayer/periods.h"
#include "intro/xmplayer/player.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/voiceUpdate.h"

namespace xmplayer {

namespace {

constexpr std::uint8_t flagsOfNoteDelay = updatePitch | updateVolume | updatePanning | updateNewNote;

// Far beyond any audible period (both tables are at their lowest frequency long before);
// keeps slides that run for hours from overflowing.
constexpr std::int64_t periodLimit = std::int64_t{1} << 28;

std::int32_t limitPeriod(std::int64_t period)
{
    return static_cast<std::int32_t>(std::clamp(period, -periodLimit, periodLimit));
}

int highNibble(std::uint8_t value)
{
    return value >> 4;
}

int lowNibble(std::uint8_t value)
{
    return value & 0x0F;
}

int usedOrders(const Song& song)
{
    return std::clamp<int>(song.songLength, 0, maxOrders);
}

int playedChannels(const Song& song)
{
    return std::clamp<int>(song.channelCount, 0, maxChannels);
}

const Pattern* patternAt(const Song& song, int orderPosition)
{
    if (orderPosition < 0 || orderPosition >= maxOrders) {
        return nullptr;
    }
    const std::size_t index = song.orders[orderPosition];
    return index < song.patterns.size() ? &song.patterns[index] : nullptr;
}

// A missing pattern and a pattern without rows last one row.
int rowCountAt(const Song& song, int orderPosition)
{
    const Pattern* pattern = patternAt(song, orderPosition);
    return pattern == nullptr ? 1 : std::max(pattern->rows, 1);
}

// The cells of the current row, channelCount of them, or none when nothing happens on the
// row.
const PatternCell* currentRowCells(const Song& song)
{
    static const std::array<PatternCell, maxChannels> emptyRow{};
    const Pattern* pattern = patternAt(song, song.orderPosition);
    if (pattern == nullptr || song.channelCount <= 0 || song.row < 0 || song.row >= pattern->rows) {
        return nullptr;
    }
    const std::size_t first = static_cast<std::size_t>(song.row) * static_cast<std::size_t>(song.channelCount);
    if (first + static_cast<std::size_t>(song.channelCount) > pattern->cells.size()) {
        return pattern->rowsBeyondCellsAreEmpty && song.channelCount <= maxChannels ? emptyRow.data() : nullptr;
    }
    return &pattern->cells[first];
}

struct Selection {
    const Instrument* instrument;
    const Sample* sample;
};

// The channel's instrument and the sample it maps the channel's note to; the empty ones when
// the instrument does not exist, the note is beyond the map or the slot is not a sample.
Selection selectInstrument(Song& song, const ChannelState& channel)
{
    if (channel.instrumentIndex >= song.instrumentCount ||
        channel.instrumentIndex >= song.instruments.size()) {
        return {&emptyInstrument, &emptySample};
    }
    const Instrument& instrument = song.instruments[channel.instrumentIndex];
    if (channel.note >= noteCount) {
        return {&instrument, &emptySample};
    }
    const std::uint8_t slot = instrument.noteToSample[channel.note];
    const Sample* sample = slot < maxSamplesPerInstrument ? instrument.samples[slot] : nullptr;
    return {&instrument, sample != nullptr ? sample : &emptySample};
}

std::int32_t notePeriodOf(const Song& song, int note, int finetune)
{
    return (song.flags & linearFrequencyTable) != 0 ? linearPeriod(note, finetune)
                                                    : amigaPeriod(note, finetune);
}

// An effect parameter of 0 means "as last time": any other value becomes the memory.
template <typename Memory>
bool remember(Memory& memory, int value)
{
    if (value == 0) {
        return false;
    }
    memory = static_cast<Memory>(value);
    return true;
}

void slideVolume(ChannelState& channel)
{
    const std::uint8_t memory = channel.volumeSlideMemory;
    if (highNibble(memory) != 0) {
        channel.volume = std::min(channel.volume + highNibble(memory), maxVolume);
    } else {
        channel.volume = std::max(channel.volume - lowNibble(memory), 0);
    }
    channel.updateFlags |= updateVolume;
}

void slidePanning(ChannelState& channel)
{
    const std::uint8_t memory = channel.panningSlideMemory;
    if (highNibble(memory) != 0) {
        channel.panning = std::min(channel.panning + highNibble(memory), 255);
    } else if (lowNibble(memory) != 0) {
        channel.panning = std::max(channel.panning - lowNibble(memory), 0);
    }
    channel.updateFlags |= updatePanning;
}

void slideGlobalVolume(Song& song)
{
    const std::uint8_t memory = song.globalVolumeSlide;
    if (highNibble(memory) != 0) {
        song.globalVolume = std::min(song.globalVolume + highNibble(memory), maxVolume);
    } else if (lowNibble(memory) != 0) {
        song.globalVolume = std::max(song.globalVolume - lowNibble(memory), 0);
    }
}

void changeRetrigVolume(ChannelState& channel)
{
    const int change = channel.retrigVolumeChange;
    if (change == 0) {
        return;
    }
    int volume = channel.volume;
    switch (change) {
    case 6:
        volume = volume * 2 / 3;
        break;
    case 7:
        volume >>= 1;
        break;
    case 8:
        break;
    case 14:
        volume = volume * 3 / 2;
        break;
    case 15:
        volume *= 2;
        break;
    default: {
        // 1..5 take away and 9..13 add 1, 2, 4, 8 or 16.
        const int amount = 1 << ((change & 7) - 1);
        volume += change < 8 ? -amount : amount;
        break;
    }
    }
    channel.volume = std::max(std::min(volume, maxVolume), 0);
    channel.updateFlags |= updateVolume;
}

void applyEnvelopePosition(ChannelState& channel, const Instrument& instrument, int position)
{
    if ((instrument.volumeType & envelopeOn) == 0) {
        return;
    }
    setEnvelopePosition(channel.volumeEnvelopeState, instrument.volumePointCount,
                        instrument.volumeEnvelope, position);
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
    if (channel.keyReleased != 0) {
        channel.fadeoutVolume = std::max(channel.fadeoutVolume - instrument.fadeout, 0);
        channel.updateFlags |= updateVolume;
    }
}

// The values a delayed note (EDy) goes back to on the first tick of its row.
struct RememberedState {
    std::int32_t volume;
    std::int32_t period;
    std::int32_t panning;
};

// What the row step passes on to the first-tick action of the effects.
struct RowContext {
    Song& song;
    const PatternCell& cell;
    Selection selection;
    RememberedState remembered;
    bool tremorMutedBefore; // the tremor silenced the tick before this row
    bool& jumpSeen;
};

// Whether the row's first tick sets the channel's volume anew: an instrument number, or a
// volume column that sets or fine-slides it.
bool setsVolume(const PatternCell& cell)
{
    const int command = highNibble(cell.volumeColumn);
    return cell.instrument != 0 ||
           (cell.volumeColumn >= volumeColumnSetVolume && cell.volumeColumn <= volumeColumnSetVolume + maxVolume) ||
           command == volumeColumnFineSlideDown || command == volumeColumnFineSlideUp;
}

void applyExtendedRowEffect(const RowContext& row, ChannelState& channel)
{
    const int y = lowNibble(row.cell.effectParameter);
    switch (highNibble(row.cell.effectParameter)) {
    case extendedFinePortaUp:
        remember(channel.finePortaUpMemory, y);
        channel.period = limitPeriod(std::int64_t{channel.period} - channel.finePortaUpMemory * 4);
        break;
    case extendedFinePortaDown:
        remember(channel.finePortaDownMemory, y);
        channel.period = limitPeriod(std::int64_t{channel.period} + channel.finePortaDownMemory * 4);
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
        channel.updateFlags &= ~flagsOfNoteDelay;
        break;
    case extendedPatternDelay:
        row.song.patternDelayTicks = y * row.song.speed;
        break;
    default:
        break;
    }
}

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
        channel.tonePortaTarget = channel.notePeriod;
        channel.updateFlags &= ~(updateNewNote | updatePitch);
        break;
    case effectVibrato:
        remember(channel.vibratoSpeed, x);
        remember(channel.vibratoDepth, y);
        applyVibrato(channel);
        break;
    case effectTonePortaVolumeSlide:
        channel.tonePortaTarget = channel.notePeriod;
        remember(channel.volumeSlideMemory, xy);
        channel.updateFlags &= ~(updateNewNote | updatePitch);
        break;
    case effectVibratoVolumeSlide:
        remember(channel.volumeSlideMemory, xy);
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
        const std::int32_t offset = channel.sampleOffsetMemory * 256;
        const Sample& sample = *row.selection.sample;
        if (static_cast<std::uint64_t>(offset) >= std::uint64_t{sample.loopStart} + sample.loopLength) {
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
        song.nextRow = 0;
        song.nextOrder = xy < usedOrders(song) ? xy : 0;
        row.jumpSeen = true;
        break;
    case effectSetVolume:
        channel.volume = xy;
        channel.updateFlags |= updateVolume;
        break;
    case effectPatternBreak: {
        const int target = x * 10 + y;
        song.nextRow = target > 63 ? 0 : target;
        if (!row.jumpSeen) {
            song.nextOrder = song.orderPosition + 1;
        }
        if (song.nextOrder >= usedOrders(song)) {
            song.nextOrder = 0;
        }
        break;
    }
    case effectExtended:
        applyExtendedRowEffect(row, channel);
        break;
    case effectSpeedTempo:
        if (xy < 32) {
            song.speed = xy;
        } else {
            setBpm(song, xy);
        }
        break;
    case effectGlobalVolume:
        song.globalVolume = std::min<int>(xy, maxVolume);
        channel.updateFlags |= updateVolume;
        break;
    case effectGlobalVolumeSlide:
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
        if (xy != 0) {
            channel.retrigVolumeChange = static_cast<std::uint8_t>(x);
            channel.retrigInterval = static_cast<std::uint8_t>(y);
        }
        break;
    case effectTremor:
        if (xy != 0) {
            channel.tremorOn = static_cast<std::uint8_t>(x + 1);
            channel.tremorOff = static_cast<std::uint8_t>(y + 1);
        }
        // The row's tick is not counted: a silence goes on through it unless the row sets
        // the volume.
        if (row.tremorMutedBefore && !setsVolume(row.cell)) {
            channel.volumeDelta = -channel.volume;
            channel.tremorMuted = 1;
            channel.updateFlags |= updateVolume;
        }
        break;
    case effectExtraFinePorta:
        if (x == 1) {
            remember(channel.extraFineUpMemory, y);
            channel.period = limitPeriod(std::int64_t{channel.period} - channel.extraFineUpMemory);
        } else if (x == 2) {
            remember(channel.extraFineDownMemory, y);
            channel.period = limitPeriod(std::int64_t{channel.period} + channel.extraFineDownMemory);
        }
        break;
    default:
        break;
    }
}

// A tone portamento's tick step, heard in semitones under a glissando.
void slideTowardTheNote(const Song& song, ChannelState& channel)
{
    slideTonePortamento(channel);
    if (channel.glissando != 0) {
        applyGlissando(channel, (song.flags & linearFrequencyTable) != 0);
    }
}

void applyVolumeColumnOnLaterTick(const Song& song, ChannelState& channel, std::uint8_t volumeColumn)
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

void applyArpeggio(const Song& song, ChannelState& channel, std::uint8_t xy)
{
    if (xy == 0 || song.speed <= 0) {
        return;
    }
    // Counted from the row's end: the last tick of a row plays x, the one before it y, and
    // so on back. A pattern delay's repeats of the row count again from their own start,
    // which plays the note itself as a row's first tick does.
    const int tickOfRow = song.tick % song.speed;
    const int phase = tickOfRow == 0 ? 0 : (song.speed - tickOfRow) % 3;
    const int semitones = phase == 1 ? highNibble(xy) : phase == 2 ? lowNibble(xy) : 0;
    if ((song.flags & linearFrequencyTable) != 0) {
        channel.periodDelta = semitones * 64;
    } else {
        channel.periodDelta = amigaPeriod(channel.realNote + semitones, channel.finetune) -
                              amigaPeriod(channel.realNote, channel.finetune);
    }
    channel.updateFlags |= updatePitch;
}

void applyExtendedTickEffect(const Song& song, ChannelState& channel, const PatternCell& cell,
                             const Sample& sample)
{
    const int y = lowNibble(cell.effectParameter);
    switch (highNibble(cell.effectParameter)) {
    case extendedRetrigger:
        if (y != 0 && song.tick % y == 0) {
            channel.updateFlags |= updateNewNote | updatePitch | updateVolume;
        }
        break;
    case extendedNoteCut:
        if (song.tick == y) {
            channel.volume = 0;
            channel.updateFlags |= updateVolume;
        }
        break;
    case extendedNoteDelay:
        if (song.tick == y) {
            resetChannelInstrument(channel, sample);
            channel.period = channel.notePeriod;
            channel.updateFlags |= updatePitch;
            if (cell.volumeColumn != 0) {
                applyVolumeColumn(channel, cell.volumeColumn);
            }
            channel.updateFlags |= updateNewNote;
        } else {
            channel.updateFlags &= ~flagsOfNoteDelay;
        }
        break;
    default:
        break;
    }
}

void applyTickEffect(Song& song, ChannelState& channel, const PatternCell& cell, const Sample& sample)
{
    switch (cell.effectType) {
    case effectArpeggio:
        applyArpeggio(song, channel, cell.effectParameter);
        break;
    case effectPortaUp:
        channel.period = static_cast<std::int32_t>(
            std::max<std::int64_t>(std::int64_t{channel.period} - channel.portaUpMemory * 4, 56));
        channel.periodDelta = 0;
        channel.updateFlags |= updatePitch;
        break;
    case effectPortaDown:
        channel.period = limitPeriod(std::int64_t{channel.period} + channel.portaDownMemory * 4);
        channel.periodDelta = 0;
        channel.updateFlags |= updatePitch;
        break;
    case effectTonePorta:
        channel.periodDelta = 0;
        slideTowardTheNote(song, channel);
        break;
    case effectVibrato:
        applyVibrato(channel);
        advanceVibrato(channel);
        break;
    case effectTonePortaVolumeSlide:
        channel.periodDelta = 0;
        slideTowardTheNote(song, channel);
        slideVolume(channel);
        break;
    case effectVibratoVolumeSlide:
        applyVibrato(channel);
        advanceVibrato(channel);
        slideVolume(channel);
        break;
    case effectTremolo:
        applyTremolo(channel);
        advanceTremolo(channel);
        break;
    case effectVolumeSlide:
        slideVolume(channel);
        break;
    case effectExtended:
        applyExtendedTickEffect(song, channel, cell, sample);
        break;
    case effectGlobalVolumeSlide:
        slideGlobalVolume(song);
        break;
    case effectPanningSlide:
        slidePanning(channel);
        break;
    case effectMultiRetrig:
        if (channel.retrigInterval != 0 && song.tick % channel.retrigInterval == 0) {
            changeRetrigVolume(channel);
            channel.updateFlags |= updateNewNote;
        }
        break;
    case effectTremor:
        applyTremor(channel);
        break;
    default:
        break;
    }
}

bool isNote(std::uint8_t note)
{
    return note != 0 && note != keyOffNote;
}

bool isTonePortamento(const PatternCell& cell)
{
    return cell.effectType == effectTonePorta || cell.effectType == effectTonePortaVolumeSlide ||
           highNibble(cell.volumeColumn) == volumeColumnTonePorta;
}

// The finetune a note of the cell plays with: E5y on its row gives (y - 8) × 16 for this
// note alone; otherwise the sample's.
int finetuneOfNote(const PatternCell& cell, const Sample& sample)
{
    if (cell.effectType == effectExtended && highNibble(cell.effectParameter) == extendedSetFinetune) {
        return (lowNibble(cell.effectParameter) - 8) * 16;
    }
    return sample.finetune;
}

void processChannelRow(Song& song, ChannelState& channel, const PatternCell& cell, bool& jumpSeen)
{
    const bool porta = isTonePortamento(cell);
    if (cell.instrument != 0 && !porta) {
        channel.instrumentIndex = static_cast<std::uint8_t>(cell.instrument - 1);
    }
    if (isNote(cell.note) && !porta) {
        channel.note = static_cast<std::uint8_t>(cell.note - 1);
    }
    const Selection selection = selectInstrument(song, channel);
    const Instrument& instrument = *selection.instrument;
    const Sample& sample = *selection.sample;
    const RememberedState remembered{channel.volume, channel.period, channel.panning};
    const bool tremorMutedBefore = channel.tremorMuted != 0;

    channel.volumeDelta = 0;
    channel.tremorMuted = 0;
    channel.updateFlags = 0;

    if (isNote(cell.note)) {
        channel.realNote = static_cast<std::uint8_t>(cell.note + sample.relativeNote - 1);
        channel.finetune = finetuneOfNote(cell, sample);
        channel.notePeriod = notePeriodOf(song, channel.realNote, channel.finetune);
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
    if (cell.volumeColumn != 0) {
        applyVolumeColumn(channel, cell.volumeColumn);
    }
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

    applyRowEffect(RowContext{song, cell, selection, remembered, tremorMutedBefore, jumpSeen}, channel);
    if (porta && channel.glissando != 0) {
        applyGlissando(channel, (song.flags & linearFrequencyTable) != 0);
    }

    applyAutoVibrato(channel, instrument);
    updateVoice(channel, sample, song);
}

void processChannelTick(Song& song, ChannelState& channel, const PatternCell& cell)
{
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

// A channel may change the global volume after the channels before it have updated their
// voices: when the tick changed it, every channel's voice takes the new level on this tick.
void refreshVolumesAfterGlobalChange(const Song& song, std::int32_t globalVolumeBefore)
{
    if (song.globalVolume == globalVolumeBefore) {
        return;
    }
    const int channels = playedChannels(song);
    for (int c = 0; c < channels; ++c) {
        updateVoiceVolume(thePlayer.channels[c], song);
    }
}

// Where the song goes after the last row of the current order.
void advanceToNextOrder(Song& song)
{
    const int orders = usedOrders(song);
    int next = song.orderPosition + 1;
    if (next >= orders) {
        next = song.restartPosition >= 0 && song.restartPosition < orders ? song.restartPosition : 0;
    }
    song.nextOrder = next;
    song.nextRow = 0;
}

} // namespace

void resetReplay(Song& song)
{
    song.globalVolume = song.initialGlobalVolume;
    song.globalVolumeSlide = 0;
    song.nextOrder = -1;
    song.nextRow = -1;
    song.speed = song.defaultSpeed;
    song.row = 0;
    song.orderPosition = 0;
    song.framesLeftInTick = 0;
    song.tick = 0;
    song.patternDelayTicks = 0;
    setBpm(song, song.defaultBpm);
    clearChannelTable(thePlayer.channels, thePlayer.voices);
}

void setBpm(Song& song, int bpm)
{
    // A tempo of 0 or below would make ticks endless; it plays as the slowest tempo.
    song.bpm = std::max(bpm, 1);
    const double frames = static_cast<double>(1000.0f) / (song.bpm * static_cast<double>(0.4f)) *
                          outputRate * static_cast<double>(0.001f);
    song.framesPerTick = std::max(static_cast<std::int32_t>(frames), 1);
}

void processTick(Song& song)
{
    if (song.tick == 0) {
        if (song.nextOrder >= 0) {
            song.orderPosition = song.nextOrder;
        }
        if (song.nextRow >= 0) {
            song.row = song.nextRow;
        }
        processRow(song);
        if (song.nextRow == -1) {
            song.nextRow = song.row + 1;
            if (song.nextRow >= rowCountAt(song, song.orderPosition)) {
                advanceToNextOrder(song);
            }
        }
    } else {
        processTickEffects(song);
    }
    song.tick += 1;
    if (song.tick >= song.speed + song.patternDelayTicks) {
        song.tick = 0;
        song.patternDelayTicks = 0;
    }
}

void processRow(Song& song)
{
    song.nextRow = -1;
    song.nextOrder = -1;
    const PatternCell* cells = currentRowCells(song);
    if (cells == nullptr) {
        return;
    }
    bool jumpSeen = false;
    const std::int32_t globalVolume = song.globalVolume;
    const int channels = playedChannels(song);
    for (int c = 0; c < channels; ++c) {
        processChannelRow(song, thePlayer.channels[c], cells[c], jumpSeen);
    }
    refreshVolumesAfterGlobalChange(song, globalVolume);
}

void processTickEffects(Song& song)
{
    static const PatternCell emptyCell{};
    const PatternCell* cells = currentRowCells(song);
    const std::int32_t globalVolume = song.globalVolume;
    const int channels = playedChannels(song);
    for (int c = 0; c < channels; ++c) {
        processChannelTick(song, thePlayer.channels[c], cells != nullptr ? cells[c] : emptyCell);
    }
    refreshVolumesAfterGlobalChange(song, globalVolume);
}

void applyVolumeColumn(ChannelState& channel, std::uint8_t volumeColumn)
{
    const int y = lowNibble(volumeColumn);
    if (volumeColumn >= volumeColumnSetVolume && volumeColumn <= volumeColumnSetVolume + maxVolume) {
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

} // namespace xmplayer
