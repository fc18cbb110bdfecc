#include "intro/xmplayer/tickEffects.h"

#include <algorithm>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/effectParameters.h"
#include "intro/xmplayer/modulation.h"
#include "intro/xmplayer/periods.h"
#include "intro/xmplayer/volumeColumn.h"

namespace xmplayer {

namespace {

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

void applyArpeggio(const Song& song, ChannelState& channel, std::uint8_t xy)
{
    if (xy == 0 || song.speed <= 0) {
        return;
    }
    // Counted from the row's end: the last tick of a row plays x, the one before it y, and
    // so on back. A pattern delay's repeats of the row count again from their own start, the
    // first tick of a repeat included.
    const int phase = (song.speed - song.tick % song.speed) % 3;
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

} // namespace

void applyTickEffect(Song& song, ChannelState& channel, const PatternCell& cell,
                     const Sample& sample)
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

} // namespace xmplayer
