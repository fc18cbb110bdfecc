#include "intro/xmplayer/mixer.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "intro/xmplayer/mixKernels.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/song.h"
#include "intro/xmplayer/voice.h"

namespace xmplayer {

namespace {

constexpr Fixed oneUnit = 1; // 2^-32 frame
constexpr Fixed maxStep = Fixed{1} << 48;
constexpr std::uint64_t maxPlayedFrames = std::uint64_t{1} << 30;
// A voice with no step yet (its period was 0) still needs a frame count to its turning
// point: the division takes the step of a 256 Hz voice instead (24932236 at 44100 Hz).
constexpr Fixed stepAt256Hz = (Fixed{256} << 32) / outputRate;

Fixed toFixed(std::uint64_t frames)
{
    return static_cast<Fixed>(frames << 32);
}

// The part of a sample a voice may play, cut to what its data holds: the interpolation reads
// one frame ahead, so the last playable frame is data.size() - 2.
struct PlayRange {
    const std::int16_t* data = nullptr;
    std::int64_t readable = 0; // frames of data
    Fixed length = 0;          // end of the sample
    Fixed loopStart = 0;
    Fixed loopEnd = 0; // loopStart + loopLength; the sample's end without a loop
    std::uint8_t loopType = loopNone;
};

bool playRange(const Sample& sample, PlayRange& range)
{
    if (sample.data.size() < 2 || sample.length == 0) {
        return false;
    }
    const std::uint64_t length = std::min<std::uint64_t>(
        {static_cast<std::uint64_t>(sample.length), sample.data.size() - 1, maxPlayedFrames});
    const std::uint64_t loopEnd =
        std::min(static_cast<std::uint64_t>(sample.loopStart) + sample.loopLength, length);
    const std::uint64_t loopStart = std::min<std::uint64_t>(sample.loopStart, loopEnd);
    range.data = sample.data.data();
    range.readable = static_cast<std::int64_t>(sample.data.size());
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
// The count is exact (the whole 64-bit distance over the whole step, neither cut by 8 bits),
// so that the last frame of a run lies before the turning point for any step and length.
// Above limit frames the exact count does not matter, and limit + 1 may be returned.
std::uint64_t framesToTurn(Fixed position, Fixed step, bool backward, const PlayRange& range,
                           std::int32_t limit)
{
    std::uint64_t distance = 0;
    if (backward) {
        distance = position >= range.loopStart
                       ? static_cast<std::uint64_t>(position - range.loopStart + oneUnit)
                       : 0;
    } else {
        // A position already beyond the loop end plays on to the end of the sample.
        const Fixed end = position > range.loopEnd ? range.length : range.loopEnd;
        distance = end > position ? static_cast<std::uint64_t>(end - position) : 0;
    }
    const std::uint64_t divisor = static_cast<std::uint64_t>(step != 0 ? step : stepAt256Hz);
    // Most runs end long before the turning point; a multiplication tells (the product
    // stays below 2^63 for steps up to maxStep and up to 32767 frames).
    if (limit < 32768 && distance > divisor * static_cast<std::uint64_t>(limit)) {
        return static_cast<std::uint64_t>(limit) + 1;
    }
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
    voice.leftRampStep =
        leftChange != 0 ? static_cast<float>(leftChange) * perFrame * perRamp : 0.0f;
    voice.rightRampStep =
        rightChange != 0 ? static_cast<float>(rightChange) * perFrame * perRamp : 0.0f;
    if (leftChange != 0 || rightChange != 0) {
        voice.rampFramesLeft = rampFrames;
        return true;
    }
    voice.rampFramesLeft = 0;
    voice.currentLeft = voice.leftTarget * 256;
    voice.currentRight = voice.rightTarget * 256;
    return false;
}

// A run at constant gains, with the kernel chosen: AVX-512 all of it, AVX2 whole groups of
// eight and the portable kernel the rest.
Fixed mixSteady(const Voice& voice, const PlayRange& range, Fixed position, Fixed step, float* out,
                std::int32_t n)
{
    const float left = static_cast<float>(voice.leftTarget) / 255.0f;
    const float right = static_cast<float>(voice.rightTarget) / 255.0f;
#if defined(XMPLAYER_VECTOR_KERNELS)
    if (thePlayer.mixKernel == MixKernel::avx512) {
        return mixSteadyAvx512(range.data, range.readable, position, step, out, n, left, right);
    }
    if (thePlayer.mixKernel == MixKernel::avx2) {
        const std::int32_t done =
            mixSteadyAvx2(range.data, range.readable, position, step, out, n, left, right);
        out += 2 * done;
        n -= done;
    }
#endif
    return mixSteadyPortable(range.data, position, step, out, n, left, right);
}

// Keeps the gains reached after n ramp frames, and ends the ramp when it is complete.
void finishRamp(Voice& voice, std::int32_t n, float left, float right)
{
    voice.currentLeft = static_cast<std::int32_t>(std::lround(left * 255.0f * 256.0f));
    voice.currentRight = static_cast<std::int32_t>(std::lround(right * 255.0f * 256.0f));
    voice.rampFramesLeft -= n;
    if (voice.rampFramesLeft == 0) {
        voice.leftRampStep = 0.0f;
        voice.rightRampStep = 0.0f;
        voice.currentLeft = voice.leftTarget * 256;
        voice.currentRight = voice.rightTarget * 256;
    }
}

#if defined(XMPLAYER_VECTOR_KERNELS)
// Each float of a ramp's gains waits for the one before it (four cycles an addition), so
// one voice's ramp is latency-bound. mixVoices therefore sums the ramps of eight voices side
// by side before it mixes them, two voices to a register and four registers at once: the
// additions are the same, lane by lane and frame by frame, only independent chains overlap.
// A voice's table holds its interleaved left and right gains for the frames of its first
// ramp run in the call, and the gains after them.
// The tables are thePlayer's rampGains and rampGainFrames.
constexpr std::int32_t rampBatch = 8;

struct PendingRamp {
    std::int32_t voice = 0;
    std::int32_t frames = 0;
    float left = 0.0f;
    float right = 0.0f;
    float leftStep = 0.0f;
    float rightStep = 0.0f;
};

void sumPendingRamps(const PendingRamp* ramps, std::int32_t count)
{
    std::int32_t longest = 0;
    for (std::int32_t j = 0; j < count; ++j) {
        longest = std::max(longest, ramps[j].frames + 1);
    }
    // Eight chains always; the unused ones sum into the spare row.
    float* rows[rampBatch];
    __m128 gains[rampBatch / 2];
    __m128 steps[rampBatch / 2];
    for (std::int32_t j = 0; j < rampBatch; ++j) {
        rows[j] = j < count ? thePlayer.rampGains[ramps[j].voice] : thePlayer.spareRampGains;
    }
    for (std::int32_t p = 0; p < rampBatch / 2; ++p) {
        const PendingRamp none;
        const PendingRamp& a = 2 * p < count ? ramps[2 * p] : none;
        const PendingRamp& b = 2 * p + 1 < count ? ramps[2 * p + 1] : none;
        gains[p] = _mm_setr_ps(a.left, a.right, b.left, b.right);
        steps[p] = _mm_setr_ps(a.leftStep, a.rightStep, b.leftStep, b.rightStep);
    }
    // Four named registers: kept in an array the chains would pass through memory.
    __m128 g0 = gains[0], g1 = gains[1], g2 = gains[2], g3 = gains[3];
    for (std::int32_t k = 0; k < longest; ++k) {
        _mm_storel_pi(reinterpret_cast<__m64*>(rows[0] + 2 * k), g0);
        _mm_storeh_pi(reinterpret_cast<__m64*>(rows[1] + 2 * k), g0);
        _mm_storel_pi(reinterpret_cast<__m64*>(rows[2] + 2 * k), g1);
        _mm_storeh_pi(reinterpret_cast<__m64*>(rows[3] + 2 * k), g1);
        _mm_storel_pi(reinterpret_cast<__m64*>(rows[4] + 2 * k), g2);
        _mm_storeh_pi(reinterpret_cast<__m64*>(rows[5] + 2 * k), g2);
        _mm_storel_pi(reinterpret_cast<__m64*>(rows[6] + 2 * k), g3);
        _mm_storeh_pi(reinterpret_cast<__m64*>(rows[7] + 2 * k), g3);
        g0 = _mm_add_ps(g0, steps[0]);
        g1 = _mm_add_ps(g1, steps[1]);
        g2 = _mm_add_ps(g2, steps[2]);
        g3 = _mm_add_ps(g3, steps[3]);
    }
    for (std::int32_t j = 0; j < count; ++j) {
        thePlayer.rampGainFrames[ramps[j].voice] = ramps[j].frames;
    }
}

// Sums the gains of the first ramp run of every voice that ramps in the next count frames.
// Starting the ramps early changes nothing: prepareRamp gives the same state when called again.
void sumRampsAhead(std::int32_t count)
{
    PendingRamp pending[rampBatch];
    std::int32_t pendingCount = 0;
    Voice* const voices = thePlayer.voices.data();
    for (std::int32_t v = 0; v < voiceCount; ++v) {
        Voice& voice = voices[v];
        thePlayer.rampGainFrames[v] = 0;
        if (voice.sample == nullptr || !prepareRamp(voice)) {
            continue;
        }
        PendingRamp& ramp = pending[pendingCount++];
        ramp.voice = v;
        ramp.frames = std::min(voice.rampFramesLeft, count);
        ramp.left = static_cast<float>(voice.currentLeft) / 256.0f / 255.0f;
        ramp.right = static_cast<float>(voice.currentRight) / 256.0f / 255.0f;
        ramp.leftStep = voice.leftRampStep;
        ramp.rightStep = voice.rightRampStep;
        if (pendingCount == rampBatch) {
            sumPendingRamps(pending, pendingCount);
            pendingCount = 0;
        }
    }
    if (pendingCount > 0) {
        sumPendingRamps(pending, pendingCount);
    }
}

// Adds n frames with the interleaved per-frame gains of a ramp, with the vector kernel that
// is active: AVX-512 all of them, AVX2 whole groups of eight and the rest frame by frame.
Fixed mixWithGains(const PlayRange& range, Fixed position, Fixed step, float* out, std::int32_t n,
                   const float* gains)
{
    if (thePlayer.mixKernel == MixKernel::avx512) {
        return mixWithGainsAvx512(range.data, range.readable, position, step, out, n, gains);
    }
    const std::int32_t mixed =
        mixWithGainsAvx2(range.data, range.readable, position, step, out, n, gains);
    for (std::int32_t i = mixed; i < n; ++i) {
        const float value = interpolatePair(loadFramePair(range.data + (position >> 32)),
                                            static_cast<std::uint32_t>(position));
        out[2 * i] += value * gains[2 * i];
        out[2 * i + 1] += value * gains[2 * i + 1];
        position += step;
    }
    return position;
}

// A ramp run for the vector kernels, whose gains are interleaved like the frames: from the
// voice's table when its first run is this one, else summed here. Left and right are summed
// in the two low lanes of one register: the same single-precision additions. left and right
// become the gains after the run.
Fixed mixRampVector(const Voice& voice, const PlayRange& range, Fixed position, Fixed step,
                    float* out, std::int32_t n, float& left, float& right)
{
    const auto v = static_cast<std::size_t>(&voice - thePlayer.voices.data());
    if (v < thePlayer.voices.size() && thePlayer.rampGainFrames[v] >= n) {
        thePlayer.rampGainFrames[v] = 0;
        const float* gains = thePlayer.rampGains[v];
        position = mixWithGains(range, position, step, out, n, gains);
        left = gains[2 * n];
        right = gains[2 * n + 1];
        return position;
    }
    if (v < thePlayer.voices.size()) {
        thePlayer.rampGainFrames[v] = 0;
    }
    alignas(64) float gains[2 * gatherChunk];
    __m128 gain = _mm_setr_ps(left, right, 0.0f, 0.0f);
    const __m128 rampStep = _mm_setr_ps(voice.leftRampStep, voice.rightRampStep, 0.0f, 0.0f);
    for (std::int32_t done = 0; done < n;) {
        const std::int32_t m = std::min(n - done, gatherChunk);
        for (std::int32_t k = 0; k < m; ++k) {
            _mm_storel_pi(reinterpret_cast<__m64*>(gains + 2 * k), gain);
            gain = _mm_add_ps(gain, rampStep);
        }
        position = mixWithGains(range, position, step, out + 2 * done, m, gains);
        done += m;
    }
    left = _mm_cvtss_f32(gain);
    right = _mm_cvtss_f32(_mm_shuffle_ps(gain, gain, _MM_SHUFFLE(1, 1, 1, 1)));
    return position;
}
#endif

// A ramp run: the first frame at the current gains, each following one a ramp step further.
Fixed mixRamp(Voice& voice, const PlayRange& range, Fixed position, Fixed step, float* out,
              std::int32_t n)
{
    float left = static_cast<float>(voice.currentLeft) / 256.0f / 255.0f;
    float right = static_cast<float>(voice.currentRight) / 256.0f / 255.0f;
#if defined(XMPLAYER_VECTOR_KERNELS)
    if (thePlayer.mixKernel != MixKernel::portable) {
        position = mixRampVector(voice, range, position, step, out, n, left, right);
        finishRamp(voice, n, left, right);
        return position;
    }
#endif
    position = mixRampPortable(range.data, position, step, out, n, left, right, voice.leftRampStep,
                               voice.rightRampStep);
    finishRamp(voice, n, left, right);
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

// Mixes count frames of a voice whose sample plays range.
void mixVoice(Voice& voice, const PlayRange& range, float* out, std::int32_t count)
{
    while (count > 0) {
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
        const std::uint64_t toTurn = framesToTurn(position, step, backward, range, n);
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
            position = mixRamp(voice, range, position, signedStep, out, n);
        } else if (voice.leftTarget == 0 && voice.rightTarget == 0) {
            // A voice left behind at zero gain only moves on.
            position += signedStep * n;
        } else {
            position = mixSteady(voice, range, position, signedStep, out, n);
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
    // A voice's sample does not change during the call, so its play range is worked out once;
    // a voice with nothing to play stops before the ramps are summed.
    PlayRange ranges[voiceCount];
    Voice* const voices = thePlayer.voices.data();
    for (std::int32_t v = 0; v < voiceCount; ++v) {
        Voice& voice = voices[v];
        if (voice.sample != nullptr && !playRange(*voice.sample, ranges[v])) {
            stopVoice(voice);
        }
    }
#if defined(XMPLAYER_VECTOR_KERNELS)
    if (thePlayer.mixKernel != MixKernel::portable) {
        sumRampsAhead(count);
    }
#endif
    for (std::int32_t v = 0; v < voiceCount; ++v) {
        if (voices[v].sample != nullptr) {
            mixVoice(voices[v], ranges[v], frames, count);
        }
    }
}

void convertToPcm16(std::int16_t* destination, const float* source, std::int32_t count)
{
    if (destination == nullptr || source == nullptr || count <= 0) {
        return;
    }
    const std::int32_t values = count * 2;
    std::int32_t i = 0;
#if defined(__SSE2__)
    // Limited first (max returns the limit for NaN), then rounded by the default rounding
    // mode, halves to even; the saturating pack changes nothing after the limit.
    const __m128 low = _mm_set1_ps(-32768.0f);
    const __m128 high = _mm_set1_ps(32767.0f);
    for (; i + 8 <= values; i += 8) {
        const __m128 a = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(source + i), low), high);
        const __m128 b = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(source + i + 4), low), high);
        const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), packed);
    }
#endif
    for (; i < values; ++i) {
        float value = source[i];
        // Limited before rounding so that no float is too large to convert; NaN goes low.
        value = !(value >= -32768.0f) ? -32768.0f : (value > 32767.0f ? 32767.0f : value);
        destination[i] = static_cast<std::int16_t>(std::lrint(value));
    }
}

} // namespace xmplayer
