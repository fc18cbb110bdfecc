#include "intro/xmplayer/voiceUpdate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "intro/xmplayer/player.h"

namespace xmplayer {

namespace {

constexpr std::int64_t lowestFrequency = 100;
// Far above anything a note can reach; keeps the step inside its 32-bit integer part.
constexpr std::int64_t highestFrequency = 0x7FFFFFFF;
// The Amiga table's clock: period 1712 (C-4 at finetune 0) plays at 8363 Hz exactly.
constexpr std::int64_t amigaClock = 14317456;

// A note that still sounds is not cut: the channel goes on with a copy of its voice on the
// partner, and the old voice, its targets at 0, is ramped down by the mixer and plays on at
// zero gain.
void handOverSoundingNote(ChannelState& channel)
{
    Voice& old = *channel.voice;
    Voice& partner = *channel.partnerVoice;
    const std::int32_t partnerIndex = partner.index;
    partner = old;
    partner.index = partnerIndex;
    old.volume = 0;
    old.leftTarget = 0;
    old.rightTarget = 0;
    channel.voice = &partner;
    channel.partnerVoice = &old;
}

void startNote(Voice& voice, const Sample& sample)
{
    voice.sample = &sample;
    const std::uint64_t loopEnd = std::uint64_t{sample.loopStart} + sample.loopLength;
    if (voice.startOffset < 0 || static_cast<std::uint64_t>(voice.startOffset) >= loopEnd) {
        voice.startOffset = 0;
    }
    voice.position = voice.startOffset;
    voice.fraction = 0;
    voice.direction = directionForward;
    voice.startOffset = 0;
    // The new note fades in from silence.
    voice.currentLeft = 0;
    voice.currentRight = 0;
    voice.rampFramesLeft = 0;
}

void setTargets(Voice& voice)
{
    voice.leftTarget = (255 - voice.panning) * voice.volume / 255;
    voice.rightTarget = voice.panning * voice.volume / 255;
}

std::int32_t finalVolume(const ChannelState& channel, const Song& song)
{
    // 255 / 2^35 scales the product of the four maxima (64, 64, 65536, 64) to 127. The
    // scale is exact (it is the float 7.4214768e-9f), so a product that lands just below a
    // whole number truncates down; the double literal 7.4214768e-9 is a little larger and
    // would round some of them up.
    constexpr double scale = 255.0 / 34359738368.0;
    const std::int64_t product = std::int64_t{channel.volume + channel.volumeDelta} *
                                 channel.volumeEnvelopeState.output * channel.fadeoutVolume *
                                 song.globalVolume;
    return static_cast<std::int32_t>(static_cast<double>(product) * scale);
}

std::int32_t finalPanning(const ChannelState& channel)
{
    // Integer division first: the envelope's reach is 0..4 times its offset from the
    // centre, smallest at the sides.
    const int reach = (128 - std::abs(channel.panning - 128)) / 32;
    const int panning = channel.panning + reach * (channel.panningEnvelopeState.output - 32);
    return std::clamp(panning, 0, 255);
}

// A step is the rate in 32.32 fixed point frames per output frame: rate × 2^32 / outputRate,
// cut to a whole number only there, so that the rate keeps its fraction.
std::uint64_t stepOfRate(std::int64_t rate)
{
    return (static_cast<std::uint64_t>(rate) << 32) / outputRate;
}

// On the Amiga table the rate is amigaClock / period Hz; a positive delta lowers the pitch
// (it adds to the divisor).
std::uint64_t amigaStep(std::int64_t divisor)
{
    if (divisor <= 0 || amigaClock < lowestFrequency * divisor) {
        return stepOfRate(lowestFrequency);
    }
    // Exact in 64 bits: amigaClock × 2^32 is below 2^56.
    return (static_cast<std::uint64_t>(amigaClock) << 32) /
           (static_cast<std::uint64_t>(divisor) * outputRate);
}

// On the linear table a positive delta raises the pitch (it adds to the exponent).
std::uint64_t linearStep(std::int32_t period, std::int32_t periodDelta)
{
    constexpr float perPeriod = 0.0013020834f; // 1/768
    const float exponent =
        (4608.0f - static_cast<float>(period) + static_cast<float>(periodDelta)) * perPeriod;
    const double frequency = 8363.0 * std::pow(2.0, static_cast<double>(exponent));
    // Damaged periods can reach infinity; the limits keep the conversion defined.
    if (!(frequency >= static_cast<double>(lowestFrequency))) {
        return stepOfRate(lowestFrequency);
    }
    if (frequency >= static_cast<double>(highestFrequency)) {
        return stepOfRate(highestFrequency);
    }
    return static_cast<std::uint64_t>(frequency * 4294967296.0 / outputRate);
}

std::uint64_t stepOf(const ChannelState& channel, const Song& song)
{
    if ((song.flags & linearFrequencyTable) == 0) {
        return amigaStep(std::int64_t{channel.period} + channel.periodDelta);
    }
    return linearStep(channel.period, channel.periodDelta);
}

void setStep(Voice& voice, std::uint64_t step)
{
    voice.stepInteger = static_cast<std::int32_t>(step >> 32);
    voice.stepFraction = static_cast<std::uint32_t>(step);
}

} // namespace

void updateVoice(ChannelState& channel, const Sample& sample, const Song& song)
{
    if (std::int64_t{channel.period} + channel.periodDelta == 0) {
        channel.updateFlags &= ~updatePitch;
    }
    const std::uint8_t flags = channel.updateFlags;
    if ((flags & updateNewNote) != 0) {
        if (channel.voice->sample != nullptr) {
            handOverSoundingNote(channel);
        }
        startNote(*channel.voice, sample);
    }
    Voice& voice = *channel.voice;
    if ((flags & updateVolume) != 0) {
        updateVoiceVolume(channel, song);
    }
    if ((flags & updatePanning) != 0) {
        voice.panning = finalPanning(channel);
        setTargets(voice);
    }
    if ((flags & updatePitch) != 0) {
        setStep(voice, stepOf(channel, song));
    }
    if ((flags & updateRestart) != 0) {
        // From frame 0 the sample plays forward, whichever half of a ping-pong loop it was in.
        voice.position = 0;
        voice.fraction = 0;
        voice.direction = directionForward;
        voice.startOffset = 0;
    }
}

void updateVoiceVolume(ChannelState& channel, const Song& song)
{
    channel.voice->volume = finalVolume(channel, song);
    setTargets(*channel.voice);
}

} // namespace xmplayer
