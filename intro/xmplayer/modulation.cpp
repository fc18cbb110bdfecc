#include "intro/xmplayer/modulation.h"

#include <algorithm>
#include <cmath>

#include "intro/xmplayer/periods.h"

namespace xmplayer {

namespace {

// The waveforms of the vibrato and the tremolo (E4y, E7y: the low two bits of y).
enum Waveform {
    waveformSine = 0,
    waveformRamp = 1,
    waveformSquare = 2,
    waveformSecondSquare = 3, // the square for the vibrato, the sine for the tremolo
};

// The waveforms of the instrument's auto-vibrato.
enum AutoVibratoWaveform {
    autoVibratoSine = 0,
    autoVibratoSquare = 1,
    autoVibratoRampDown = 2, // from 0 down to -64, then from 64 down to 0
    autoVibratoRampUp = 3,   // from 0 up to 64, then from -64 up to -1
};

// 2π / 128, as the float it is written as: twice it per position makes one period of the
// vibrato and tremolo sine over their 64 positions.
constexpr double halfVibratoRadiansPerPosition = 0.049087375;
// 2π / 256 in single precision: one period of the auto-vibrato sine over its 256 positions.
constexpr float autoVibratoRadiansPerPosition = 0.024543688f;

// |sin| over the 64 positions of one waveform period, 0..255 (255 at positions -16 and 16).
int sineWave(int position)
{
    return static_cast<int>(std::fabs(std::sin(position * 2 * halfVibratoRadiansPerPosition)) *
                            256);
}

int vibratoWave(int waveform, int position)
{
    switch (waveform) {
    case waveformSine:
        return sineWave(position);
    case waveformRamp:
        return position >= 0 ? (position * 8) & 0xFF : 255 - ((position * 8) & 0xFF);
    default:
        return 255;
    }
}

// Waveform 3 is the sine for the tremolo, while it is the square for the vibrato.
int tremoloWave(int waveform, int position)
{
    switch (waveform) {
    case waveformRamp:
        return position >= 0 ? (position & 31) * 8 : 255 - ((position & 31) * 8);
    case waveformSquare:
        return 255;
    default:
        return sineWave(position);
    }
}

int autoVibratoWave(int type, int position)
{
    switch (type) {
    case autoVibratoSine:
        return static_cast<int>(std::sin(static_cast<double>(static_cast<float>(position) *
                                                             autoVibratoRadiansPerPosition)) *
                                64);
    case autoVibratoSquare:
        return position < 128 ? 64 : -64;
    case autoVibratoRampDown:
        return (128 - ((position + 128) % 256)) >> 1;
    case autoVibratoRampUp:
        return (128 - ((384 - position) % 256)) >> 1;
    default:
        return 0;
    }
}

// Positions run -32..31: a position pushed above 31 wraps around by one period.
std::int8_t advancePosition(int position, int speed)
{
    int next = position + speed;
    if (next > 31) {
        next -= 64;
    }
    return static_cast<std::int8_t>(next);
}

constexpr std::int32_t linearSemitone = 64;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// The Amiga period of the note nearest to period, searched from the target note; of two
// equally near notes the one with the larger period (the lower note).
std::int32_t nearestAmigaPeriod(int note, int finetune, std::int32_t period)
{
    std::int32_t here = amigaPeriod(note, finetune);
    while (note > 0 && here < period) {
        const std::int32_t lower = amigaPeriod(note - 1, finetune);
        if (lower >= period) {
            return lower - period <= period - here ? lower : here;
        }
        here = lower;
        note -= 1;
    }
    while (note < highestAmigaNote && here > period) {
        const std::int32_t higher = amigaPeriod(note + 1, finetune);
        if (higher <= period) {
            return here - period <= period - higher ? here : higher;
        }
        here = higher;
        note += 1;
    }
    return here;
}

} // namespace

void applyVibrato(ChannelState& channel)
{
    const int position = channel.vibratoPosition;
    const int wave = vibratoWave(channel.waveforms & 3, position);
    const int delta = ((channel.vibratoDepth * wave) >> 5) & ~3;
    channel.periodDelta = position < 0 ? delta : -delta;
    channel.updateFlags |= updatePitch;
}

void advanceVibrato(ChannelState& channel)
{
    channel.vibratoPosition = advancePosition(channel.vibratoPosition, channel.vibratoSpeed);
}

void applyTremolo(ChannelState& channel)
{
    const int position = channel.tremoloPosition;
    const int wave = tremoloWave((channel.waveforms >> 4) & 3, position);
    const int delta = (channel.tremoloDepth * wave) >> 6;
    if (position >= 0) {
        channel.volumeDelta =
            channel.volume + delta > maxVolume ? maxVolume - channel.volume : delta;
    } else {
        channel.volumeDelta = channel.volume - delta < 0 ? -channel.volume : -delta;
    }
    channel.updateFlags |= updateVolume;
}

void advanceTremolo(ChannelState& channel)
{
    channel.tremoloPosition = advancePosition(channel.tremoloPosition, channel.tremoloSpeed);
}

void applyTremor(ChannelState& channel)
{
    channel.tremorMuted = channel.tremorCount >= channel.tremorOn ? 1 : 0;
    if (channel.tremorMuted != 0) {
        channel.volumeDelta = -channel.volume;
    }
    channel.tremorCount += 1;
    // At or past the period: a later, shorter Txy finds the count beyond its own period.
    if (channel.tremorCount >= channel.tremorOn + channel.tremorOff) {
        channel.tremorCount = 0;
    }
    channel.updateFlags |= updateVolume;
}

void applyAutoVibrato(ChannelState& channel, const Instrument& instrument)
{
    const int sweep = instrument.autoVibratoSweep;
    int delta = instrument.autoVibratoDepth *
                autoVibratoWave(instrument.autoVibratoType, channel.autoVibratoPosition);
    if (sweep != 0) {
        delta = (channel.autoVibratoSweepCount * delta) / sweep;
    }
    // Divided, not shifted: a shift would round the falling half of the wave down too, and
    // leave every auto-vibrato a little flat.
    channel.periodDelta += delta / 64;
    if (channel.autoVibratoSweepCount < sweep) {
        channel.autoVibratoSweepCount += 1;
    }
    channel.autoVibratoPosition += instrument.autoVibratoRate;
    if (channel.autoVibratoPosition > 255) {
        channel.autoVibratoPosition -= 256;
    }
    channel.updateFlags |= updatePitch;
}

void slideTonePortamento(ChannelState& channel)
{
    const int step = channel.tonePortaSpeed * 4;
    if (channel.period < channel.tonePortaTarget) {
        channel.period = std::min(channel.period + step, channel.tonePortaTarget);
    } else if (channel.period > channel.tonePortaTarget) {
        channel.period = std::max(channel.period - step, channel.tonePortaTarget);
    }
    channel.updateFlags |= updatePitch;
}

void applyGlissando(ChannelState& channel, bool linearTable)
{
    // A linear delta raises the pitch, an Amiga delta lowers it (see updateVoice).
    if (linearTable) {
        // Notes lie a semitone apart from the target on; the midpoint goes to the lower note.
        const std::int64_t offset = std::int64_t{channel.period} - channel.tonePortaTarget;
        const std::int64_t heard =
            channel.tonePortaTarget +
            floorDivide(offset + linearSemitone / 2, linearSemitone) * linearSemitone;
        channel.periodDelta = static_cast<std::int32_t>(channel.period - heard);
    } else {
        channel.periodDelta =
            nearestAmigaPeriod(channel.realNote, channel.finetune, channel.period) - channel.period;
    }
    channel.updateFlags |= updatePitch;
}

void slideTowardTheNote(const Song& song, ChannelState& channel)
{
    slideTonePortamento(channel);
    if (channel.glissando != 0) {
        applyGlissando(channel, (song.flags & linearFrequencyTable) != 0);
    }
}

} // namespace xmplayer
