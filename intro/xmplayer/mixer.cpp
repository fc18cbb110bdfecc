#include "intro/xmplayer/mixer.h"

#include <algorithm>
#include <cmath>

#include "intro/xmplayer/song.h"
#include "intro/xmplayer/voice.h"

namespace xmplayer {

namespace {

using Fixed = std::int64_t; // 32.32 position or step

constexpr Fixed oneUnit = 1; // 2^-32 frame
constexpr Fixed maxStep = Fixed{1} << 48;
constexpr std::uint64_t maxPlayedFrames = std::uint64_t{1} << 30;
// A voice with no step yet (its period was 0) still needs a frame count to its turning
// point; this step stands in for the division only.
constexpr Fixed zeroStepStandIn = 24932236;
constexpr float interpolationScale = 1.0f / 2147483648.0f;

Fixed toFixed(std::uint64_t frames)
{
    return static_cast<Fixed>(frames << 32);
}

// The part of a sample a voice may play, cut to what its data holds: the interpolation reads
// one frame ahead, so the last playable frame is data.size() - 2.
struct PlayRange {
    const std::int16_t* data = nullptr;
    Fixed length = 0;    // end of the sample
    Fixed loopStart = 0;
    Fixed loopEnd = 0;   // loopStart + loopLength; the sample's end without a loop
    std::uint8_t loopType = loopNone;
};

bool playRange(const Sample& sample, PlayRange& range)
{
    if (sample.data.size() < 2 || sample.length == 0) {
        return false;
    }
    const std::uint64_t length =
        std::min({static_cast<std::uint64_t>(sample.length), sample.data.size() - 1, maxPlayedFrames});
    const std::uint64_t loopEnd =
        std::min(static_cast<std::uint64_t>(sample.loopStart) + sample.loopLength, length);
    const std::uint64_t loopStart = std::min<std::uint64_t>(sample.loopStart, loopEnd);
    range.data = sample.data.data();
    range.length = toFixed(length);
    range.loopType = sample.loopType;
    if ((range.loopType != loopForward && range.loopType != loopPingPong) || loopEnd == loopStart) {
        range.loopType = loopNone;
        range.loopStart = 0;
        range.loopEnd = range.length;
    } else {
        range.loopStart = toFixed(loopStart);
        range.loopEnd = toFixed(loopEnd);
    }
    return true;
}

Fixed voiceStep(const Voice& voice)
{
    if (voice.stepInteger < 0) {
        return 0;
    }
    const Fixed step = (static_cast<Fixed>(voice.stepInteger) << 32) | voice.stepFraction;
    return std::min(step, maxStep);
}

void stopVoice(Voice& voice)
{
    voice.sample = nullptr;
    voice.position = 0;
    voice.fraction = 0;
}

// Frames until the position passes the turning point: forward, the first position at or
// beyond the end; backward, the first position below the loop start.
std::uint64_t framesToTurn(Fixed position, Fixed step, bool backward, const PlayRange& range)
{
    std::uint64_t distance = 0;
    if (backward) {
        distance = position >= range.loopStart ? static_cast<std::uint64_t>(position - range.loopStart + oneUnit) : 0;
    } else {
        // A position already beyond the loop end plays on to the end of the sample.
        const Fixed end = position > range.loopEnd ? range.length : range.loopEnd;
        distance = end > position ? static_cast<std::uint64_t>(end - position) : 0;
    }
    const std::uint64_t divisor = static_cast<std::uint64_t>(step != 0 ? step : zeroStepStandIn);
    return distance / divisor + (distance % divisor != 0 ? 1 : 0);
}

// Starts, continues or ends the voice's ramp; true while one runs.
bool prepareRamp(Voice& voice)
{
    if (voice.rampFramesLeft != 0 && voice.leftTarget == voice.rampLeftTarget &&
        voice.rightTarget == voice.rampRightTarget) {
        return true;
    }
    voice.rampLeftTarget = voice.leftTarget;
    voice.rampRightTarget = voice.rightTarget;
    const std::int32_t leftChange = voice.leftTarget - (voice.currentLeft >> 8);
    const std::int32_t rightChange = voice.rightTarget - (voice.currentRight >> 8);
    constexpr float perFrame = (1.0f / 255.0f);
    constexpr float perRamp = 1.0f / static_cast<float>(rampFrames);
    voice.leftRampStep = leftChange != 0 ? static_cast<float>(leftChange) * perFrame * perRamp : 0.0f;
    voice.rightRampStep = rightChange != 0 ? static_cast<float>(rightChange) * perFrame * perRamp : 0.0f;
    if (leftChange != 0 || rightChange != 0) {
        voice.rampFramesLeft = rampFrames;
        return true;
    }
    voice.rampFramesLeft = 0;
    voice.currentLeft = voice.leftTarget * 256;
    voice.currentRight = voice.rightTarget * 256;
    return false;
}

inline float interpolate(const std::int16_t* data, Fixed position)
{
    const std::int64_t index = position >> 32;
    const float s0 = data[index];
    const float s1 = data[index + 1];
    const float t = static_cast<float>(static_cast<std::uint32_t>(position) >> 1) * interpolationScale;
    return s0 + (s1 - s0) * t;
}

Fixed mixRamp(Voice& voice, const std::int16_t* data, Fixed position, Fixed step, float* out, std::int32_t n)
{
    float left = static_cast<float>(voice.currentLeft) / 256.0f / 255.0f;
    float right = static_cast<float>(voice.currentRight) / 256.0f / 255.0f;
    for (std::int32_t i = 0; i < n; ++i) {
        const float value = interpolate(data, position);
        out[2 * i] += value * left;
        out[2 * i + 1] += value * right;
        left += voice.leftRampStep;
        right += voice.rightRampStep;
        position += step;
    }
    voice.currentLeft = static_cast<std::int32_t>(std::lround(left * 255.0f * 256.0f));
    voice.currentRight = static_cast<std::int32_t>(std::lround(right * 255.0f * 256.0f));
    voice.rampFramesLeft -= n;
    if (voice.rampFramesLeft == 0) {
        voice.leftRampStep = 0.0f;
        voice.rightRampStep = 0.0f;
        voice.currentLeft = voice.leftTarget * 256;
        voice.currentRight = voice.rightTarget * 256;
    }
    return position;
}

Fixed mixSteady(const Voice& voice, const std::int16_t* data, Fixed position, Fixed step, float* out,
                std::int32_t n)
{
    const float left = static_cast<float>(voice.leftTarget) / 255.0f;
    const float right = static_cast<float>(voice.rightTarget) / 255.0f;
    std::int32_t i = 0;
    for (; i + 1 < n; i += 2) {
        const float first = interpolate(data, position);
        const float second = interpolate(data, position + step);
        out[2 * i] += first * left;
        out[2 * i + 1] += first * right;
        out[2 * i + 2] += second * left;
        out[2 * i + 3] += second * right;
        position += 2 * step;
    }
    if (i < n) {
        const float value = interpolate(data, position);
        out[2 * i] += value * left;
        out[2 * i + 1] += value * right;
        position += step;
    }
    return position;
}

// Brings a position that passed the turning point back into the loop. Two mirrors (at the
// end and at the start) move a position by twice the loop length, so whole double laps are
// dropped first and at most two mirrors remain.
Fixed turn(Fixed position, bool& backward, const PlayRange& range)
{
    const Fixed loopLength = range.loopEnd - range.loopStart;
    if (range.loopType == loopForward) {
        if (position >= range.loopEnd) {
            position = range.loopStart + (position - range.loopStart) % loopLength;
        }
        return position;
    }
    const Fixed doubleLap = 2 * loopLength;
    if (!backward && position >= range.loopEnd) {
        position = range.loopEnd + (position - range.loopEnd) % doubleLap;
        position = 2 * range.loopEnd - position - oneUnit;
        backward = true;
        if (position < range.loopStart) {
            position = 2 * range.loopStart - position - oneUnit;
            backward = false;
        }
    } else if (backward && position < range.loopStart) {
        position = range.loopStart - oneUnit - (range.loopStart - oneUnit - position) % doubleLap;
        position = 2 * range.loopStart - position - oneUnit;
        backward = false;
        if (position >= range.loopEnd) {
            position = 2 * range.loopEnd - position - oneUnit;
            backward = true;
        }
    }
    return position;
}

void mixVoice(Voice& voice, float* out, std::int32_t count)
{
    while (count > 0 && voice.sample != nullptr) {
        PlayRange range;
        if (!playRange(*voice.sample, range)) {
            stopVoice(voice);
            return;
        }
        Fixed position = (static_cast<Fixed>(voice.position) << 32) | voice.fraction;
        if (voice.position < 0) {
            position = 0;
        }
        const Fixed step = voiceStep(voice);
        bool backward = voice.direction == directionBackward && range.loopType == loopPingPong;
        if (backward && position >= range.loopEnd) {
            position = range.loopEnd - oneUnit;
        }

        std::int32_t n = count;
        bool turns = false;
        const std::uint64_t toTurn = framesToTurn(position, step, backward, range);
        if (toTurn <= static_cast<std::uint64_t>(n)) {
            n = static_cast<std::int32_t>(toTurn);
            turns = true;
        }
        const bool ramping = prepareRamp(voice);
        if (ramping && voice.rampFramesLeft < n) {
            n = voice.rampFramesLeft;
            turns = false;
        }

        const Fixed signedStep = backward ? -step : step;
        if (ramping) {
            position = mixRamp(voice, range.data, position, signedStep, out, n);
        } else if (voice.leftTarget == 0 && voice.rightTarget == 0) {
            // A voice left behind at zero gain only moves on.
            position += signedStep * n;
        } else {
            position = mixSteady(voice, range.data, position, signedStep, out, n);
        }
        out += 2 * static_cast<std::ptrdiff_t>(n);
        count -= n;

        if (turns) {
            if (range.loopType == loopNone) {
                stopVoice(voice);
                return;
            }
            position = turn(position, backward, range);
        }
        voice.position = static_cast<std::int32_t>(position >> 32);
        voice.fraction = static_cast<std::uint32_t>(position);
        voice.direction = backward ? directionBackward : directionForward;
    }
}

} // namespace

void mixVoices(float* frames, std::int32_t count)
{
    if (frames == nullptr || count <= 0) {
        return;
    }
    for (Voice& voice : voiceTable) {
        if (voice.sample != nullptr) {
            mixVoice(voice, frames, count);
        }
    }
}

void convertToPcm16(std::int16_t* destination, const float* source, std::int32_t count)
{
    if (destination == nullptr || source == nullptr || count <= 0) {
        return;
    }
    const std::int32_t values = count * 2;
    for (std::int32_t i = 0; i < values; ++i) {
        float value = source[i];
        // Limited before rounding so that no float is too large to convert; NaN goes low.
        value = !(value >= -32768.0f) ? -32768.0f : (value > 32767.0f ? 32767.0f : value);
        destination[i] = static_cast<std::int16_t>(std::lrint(value));
    }
}

} // namespace xmplayer
