#include "intro/xmplayer/mixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The AVX2 kernel is compiled for that instruction set alone and chosen at run time.
#define XMPLAYER_AVX2_KERNEL 1
// GCC 12 warns about the deliberately undefined vectors inside its own AVX-512 intrinsics;
// clang has no such warning and rejects the unknown name.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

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
    std::int64_t readable = 0; // frames of data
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
        std::min<std::uint64_t>({static_cast<std::uint64_t>(sample.length), sample.data.size() - 1, maxPlayedFrames});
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
std::uint64_t framesToTurn(Fixed position, Fixed step, bool backward, const PlayRange& range, std::int32_t limit)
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

// Two neighbouring sample frames, the first in the low half.
inline std::uint32_t loadFramePair(const std::int16_t* frames)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t pair;
        std::memcpy(&pair, frames, sizeof pair);
        return pair;
    } else {
        return static_cast<std::uint16_t>(frames[0]) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(frames[1])) << 16);
    }
}

// The mixing kernels. Each one adds a run of frames of one voice: s0 + (s1 - s0) × t for the
// two frames around the position, times the left and right gains. The SSE2 and AVX2 forms
// do the same arithmetic, operation for operation, as the plain one (no fused multiply-add),
// so the output does not depend on which one runs.

constexpr std::int32_t gatherChunk = 128;

struct FrameGather {
    alignas(32) std::uint32_t pairs[gatherChunk];
    std::uint32_t fraction = 0; // low 32 bits of the first position
};

// Gathers count ≤ gatherChunk frame pairs from position on; returns the position after them.
Fixed gatherPairs(const std::int16_t* data, Fixed position, Fixed step, std::int32_t count, FrameGather& gather)
{
    gather.fraction = static_cast<std::uint32_t>(position);
    for (std::int32_t k = 0; k < count; ++k) {
        gather.pairs[k] = loadFramePair(data + (position >> 32));
        position += step;
    }
    return position;
}

inline float interpolatePair(std::uint32_t pair, std::uint32_t fraction)
{
    const float s0 = static_cast<float>(static_cast<std::int16_t>(pair & 0xFFFF));
    const float s1 = static_cast<float>(static_cast<std::int16_t>(pair >> 16));
    // The upper 31 bits of the fraction, so that it converts as a signed value.
    const float t = static_cast<float>(static_cast<std::int32_t>(fraction >> 1)) * interpolationScale;
    return s0 + (s1 - s0) * t;
}

// k steps of a fraction, modulo 2^32, as the bits of a vector lane.
inline int timesFraction(std::uint32_t k, std::uint32_t stepFraction)
{
    return static_cast<int>(k * stepFraction);
}

#if defined(__SSE2__)
// Four interpolated values from four pairs and their fractions.
inline __m128 interpolateFour(__m128i pair, __m128i fractions)
{
    const __m128 s0 = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(pair, 16), 16));
    const __m128 s1 = _mm_cvtepi32_ps(_mm_srai_epi32(pair, 16));
    const __m128 t = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(fractions, 1)), _mm_set1_ps(interpolationScale));
    return _mm_add_ps(s0, _mm_mul_ps(_mm_sub_ps(s1, s0), t));
}

inline void addFourFrames(float* frame, __m128 left, __m128 right)
{
    _mm_storeu_ps(frame, _mm_add_ps(_mm_loadu_ps(frame), _mm_unpacklo_ps(left, right)));
    _mm_storeu_ps(frame + 4, _mm_add_ps(_mm_loadu_ps(frame + 4), _mm_unpackhi_ps(left, right)));
}

inline __m128i firstFourFractions(std::uint32_t fraction, std::uint32_t stepFraction)
{
    return _mm_add_epi32(_mm_set1_epi32(static_cast<int>(fraction)),
                         _mm_set_epi32(timesFraction(3, stepFraction), timesFraction(2, stepFraction),
                                       timesFraction(1, stepFraction), 0));
}
#endif

// Adds the gathered frames at constant gains. The fractions follow from the first one, since
// the low 32 bits of a position grow by the step's fraction modulo 2^32.
void accumulateSteady(float* out, const FrameGather& gather, std::uint32_t stepFraction, std::int32_t count,
                      float left, float right)
{
    std::int32_t i = 0;
    std::uint32_t fraction = gather.fraction;
#if defined(__SSE2__)
    const __m128 leftGain = _mm_set1_ps(left);
    const __m128 rightGain = _mm_set1_ps(right);
    __m128i fractions = firstFourFractions(fraction, stepFraction);
    const __m128i fourSteps = _mm_set1_epi32(static_cast<int>(4u * stepFraction));
    for (; i + 4 <= count; i += 4) {
        const __m128 value =
            interpolateFour(_mm_load_si128(reinterpret_cast<const __m128i*>(gather.pairs + i)), fractions);
        fractions = _mm_add_epi32(fractions, fourSteps);
        addFourFrames(out + 2 * i, _mm_mul_ps(value, leftGain), _mm_mul_ps(value, rightGain));
    }
    fraction += static_cast<std::uint32_t>(i) * stepFraction;
#endif
    for (; i < count; ++i) {
        const float value = interpolatePair(gather.pairs[i], fraction);
        fraction += stepFraction;
        out[2 * i] += value * left;
        out[2 * i + 1] += value * right;
    }
}

// Adds the gathered frames with a gain of their own each.
void accumulateRamp(float* out, const FrameGather& gather, std::uint32_t stepFraction, std::int32_t count,
                    const float* leftGains, const float* rightGains)
{
    std::int32_t i = 0;
    std::uint32_t fraction = gather.fraction;
#if defined(__SSE2__)
    __m128i fractions = firstFourFractions(fraction, stepFraction);
    const __m128i fourSteps = _mm_set1_epi32(static_cast<int>(4u * stepFraction));
    for (; i + 4 <= count; i += 4) {
        const __m128 value =
            interpolateFour(_mm_load_si128(reinterpret_cast<const __m128i*>(gather.pairs + i)), fractions);
        fractions = _mm_add_epi32(fractions, fourSteps);
        addFourFrames(out + 2 * i, _mm_mul_ps(value, _mm_load_ps(leftGains + i)),
                      _mm_mul_ps(value, _mm_load_ps(rightGains + i)));
    }
    fraction += static_cast<std::uint32_t>(i) * stepFraction;
#endif
    for (; i < count; ++i) {
        const float value = interpolatePair(gather.pairs[i], fraction);
        fraction += stepFraction;
        out[2 * i] += value * leftGains[i];
        out[2 * i + 1] += value * rightGains[i];
    }
}

#if defined(XMPLAYER_AVX2_KERNEL)
// The AVX2 kernel keeps the eight frames of a group in the lane order 0 1 4 5 | 2 3 6 7:
// that is the order in which the 32.32 positions' dwords come out of one shuffle, and the
// order from which one unpack per half gives the interleaved output frames 0..3 and 4..7.
struct EightFrames {
    __m256i first;  // data[index] of each frame, in lane order
    __m256i second; // data[index + 1]
};

// Four frame pairs, of the frames first, first + 1, first + 4 and first + 5 steps on.
__attribute__((target("avx2"))) inline __m128i loadLanePairs(const std::int16_t* data, Fixed first, Fixed step)
{
    const auto p0 = static_cast<int>(loadFramePair(data + (first >> 32)));
    const auto p1 = static_cast<int>(loadFramePair(data + ((first + step) >> 32)));
    const auto p4 = static_cast<int>(loadFramePair(data + ((first + 4 * step) >> 32)));
    const auto p5 = static_cast<int>(loadFramePair(data + ((first + 5 * step) >> 32)));
    return _mm_insert_epi32(_mm_insert_epi32(_mm_insert_epi32(_mm_cvtsi32_si128(p0), p1, 1), p4, 2), p5, 3);
}

// Loaded frame by frame (the processor's gather instruction is slower here).
__attribute__((target("avx2"))) inline EightFrames loadEightFrames(const std::int16_t* data, Fixed position,
                                                                   Fixed step)
{
    const __m256i packed = _mm256_inserti128_si256(_mm256_castsi128_si256(loadLanePairs(data, position, step)),
                                                   loadLanePairs(data, position + 2 * step, step), 1);
    return {_mm256_srai_epi32(_mm256_slli_epi32(packed, 16), 16), _mm256_srai_epi32(packed, 16)};
}

// When the step is at most one frame, all eight frames lie in the nine from base on: two
// widening loads and two permutations deliver them. relativeLow and relativeHigh hold the
// 32.32 positions of frames 0..3 and 4..7 less base (below 8 × 2^32); their odd dwords are
// the indices within the window.
__attribute__((target("avx2"))) inline EightFrames loadWindowFrames(const std::int16_t* frames, __m256i relativeLow,
                                                                    __m256i relativeHigh)
{
    const __m256i window = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frames)));
    const __m256i shifted = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frames + 1)));
    const __m256i indices = _mm256_castps_si256(_mm256_shuffle_ps(
        _mm256_castsi256_ps(relativeLow), _mm256_castsi256_ps(relativeHigh), _MM_SHUFFLE(3, 1, 3, 1)));
    return {_mm256_permutevar8x32_epi32(window, indices), _mm256_permutevar8x32_epi32(shifted, indices)};
}

// What the AVX2 kernel keeps from group to group.
struct Avx2Gains {
    __m256i fractions;  // low 32 bits of the group's positions, in lane order
    __m256i eightSteps; // eight steps' fractions
    __m256 left;
    __m256 right;
};

// Adds group g of eight frames into out; with perFrameGains the interleaved left and right
// gains of its frames are gains[16g..16g+15].
template <bool perFrameGains>
__attribute__((target("avx2"))) inline void addGroup(Avx2Gains& state, const EightFrames& frames, float* out,
                                                     std::int32_t g, const float* gains)
{
    float* frame = out + 16 * g;
    const __m256 s0 = _mm256_cvtepi32_ps(frames.first);
    const __m256 s1 = _mm256_cvtepi32_ps(frames.second);
    const __m256 t =
        _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(state.fractions, 1)), _mm256_set1_ps(interpolationScale));
    state.fractions = _mm256_add_epi32(state.fractions, state.eightSteps);
    const __m256 value = _mm256_add_ps(s0, _mm256_mul_ps(_mm256_sub_ps(s1, s0), t));
    __m256 leftGain = state.left;
    __m256 rightGain = state.right;
    if constexpr (perFrameGains) {
        // Frames 0..3 and 4..7 interleaved; the even and the odd floats of each half, taken
        // from both, come out in lane order.
        const __m256 firstFour = _mm256_loadu_ps(gains + 16 * g);
        const __m256 lastFour = _mm256_loadu_ps(gains + 16 * g + 8);
        leftGain = _mm256_shuffle_ps(firstFour, lastFour, _MM_SHUFFLE(2, 0, 2, 0));
        rightGain = _mm256_shuffle_ps(firstFour, lastFour, _MM_SHUFFLE(3, 1, 3, 1));
    }
    const __m256 l = _mm256_mul_ps(value, leftGain);
    const __m256 r = _mm256_mul_ps(value, rightGain);
    _mm256_storeu_ps(frame, _mm256_add_ps(_mm256_loadu_ps(frame), _mm256_unpacklo_ps(l, r)));
    _mm256_storeu_ps(frame + 8, _mm256_add_ps(_mm256_loadu_ps(frame + 8), _mm256_unpackhi_ps(l, r)));
}

// Eight frames at a time. Mixes whole groups of eight and returns how many frames it did.
// readable is the number of frames of data that may be read. The gains are left and right
// for every frame, or with perFrameGains gains[2i] and gains[2i + 1] for frame i.
template <bool perFrameGains>
__attribute__((target("avx2"))) std::int32_t mixAvx2(const std::int16_t* data, std::int64_t readable,
                                                      Fixed& voicePosition, Fixed step, float* out, std::int32_t n,
                                                      float left, float right, const float* gains)
{
    // A local copy: the unaligned vector stores may alias anything, and would force the
    // position through memory on every group.
    Fixed position = voicePosition;
    const std::int32_t groups = n / 8;
    const auto stepFraction = static_cast<std::uint32_t>(step);
    Avx2Gains state;
    state.fractions = _mm256_add_epi32(
        _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(position))),
        _mm256_setr_epi32(0, timesFraction(1, stepFraction), timesFraction(4, stepFraction),
                          timesFraction(5, stepFraction), timesFraction(2, stepFraction),
                          timesFraction(3, stepFraction), timesFraction(6, stepFraction),
                          timesFraction(7, stepFraction)));
    state.eightSteps = _mm256_set1_epi32(static_cast<int>(8u * stepFraction));
    state.left = _mm256_set1_ps(left);
    state.right = _mm256_set1_ps(right);

    // With a step of at most one frame, group g starts at most 8g frames after group 0, so
    // the groups whose nine-frame window lies inside the data are known in advance.
    std::int32_t windowGroups = 0;
    const std::int64_t firstBase = position >> 32;
    if (step > 0 && step <= (Fixed{1} << 32) && firstBase + 9 <= readable) {
        windowGroups = static_cast<std::int32_t>(std::min<std::int64_t>(groups, (readable - 9 - firstBase) / 8 + 1));
    }
    const __m256i stepsLow = _mm256_set_epi64x(3 * step, 2 * step, step, 0);
    const __m256i stepsHigh = _mm256_set_epi64x(7 * step, 6 * step, 5 * step, 4 * step);
    std::int32_t g = 0;
    for (; g < windowGroups; ++g) {
        const __m256i start = _mm256_set1_epi64x(static_cast<std::int64_t>(static_cast<std::uint32_t>(position)));
        const EightFrames frames = loadWindowFrames(data + (position >> 32), _mm256_add_epi64(start, stepsLow),
                                                    _mm256_add_epi64(start, stepsHigh));
        position += 8 * step;
        addGroup<perFrameGains>(state, frames, out, g, gains);
    }
    for (; g < groups; ++g) {
        const EightFrames frames = loadEightFrames(data, position, step);
        position += 8 * step;
        addGroup<perFrameGains>(state, frames, out, g, gains);
    }
    voicePosition = position;
    return groups * 8;
}

bool avx2Available()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

// The AVX-512 kernel: sixteen frames a group, in their natural order, and the short rest of
// a run in the same loop under a lane mask, so that no run ends in frame-by-frame code.
#define XMPLAYER_AVX512 __attribute__((target("avx512f")))

// The compiler would fuse the vector operators' multiply and add into one multiply-add,
// which rounds once instead of twice; the forms with a rounding argument are kept apart.
XMPLAYER_AVX512 inline __m512 multiply(__m512 a, __m512 b)
{
    return _mm512_mul_round_ps(a, b, _MM_FROUND_CUR_DIRECTION);
}

XMPLAYER_AVX512 inline __m512 add(__m512 a, __m512 b)
{
    return _mm512_add_round_ps(a, b, _MM_FROUND_CUR_DIRECTION);
}

XMPLAYER_AVX512 inline __m512 subtract(__m512 a, __m512 b)
{
    return _mm512_sub_round_ps(a, b, _MM_FROUND_CUR_DIRECTION);
}

// The frame pairs at four positions, in the lanes of one register.
XMPLAYER_AVX512 inline __m128i loadFourPairs(const std::int16_t* data, Fixed p0, Fixed p1, Fixed p2, Fixed p3)
{
    auto pair = [data](Fixed position) { return static_cast<int>(loadFramePair(data + (position >> 32))); };
    return _mm_insert_epi32(_mm_insert_epi32(_mm_insert_epi32(_mm_cvtsi32_si128(pair(p0)), pair(p1), 1), pair(p2), 2),
                            pair(p3), 3);
}

// The frame pairs of the frames position, position + step, ..., read frame by frame as any
// step and direction may need; lanes from count on repeat the last frame, so that nothing
// beyond the run is read. The pairs go straight into vector lanes: a vector load of pairs
// just stored to memory would wait for the stores.
XMPLAYER_AVX512 inline __m512i loadSixteenPairs(const std::int16_t* data, Fixed position, Fixed step,
                                                std::int32_t count)
{
    const Fixed last = position + (count - 1) * step;
    auto at = [=](std::int32_t k) { return k < count ? position + k * step : last; };
    const __m512i low = _mm512_inserti32x4(_mm512_castsi128_si512(loadFourPairs(data, at(0), at(1), at(2), at(3))),
                                           loadFourPairs(data, at(4), at(5), at(6), at(7)), 1);
    return _mm512_inserti32x4(_mm512_inserti32x4(low, loadFourPairs(data, at(8), at(9), at(10), at(11)), 2),
                              loadFourPairs(data, at(12), at(13), at(14), at(15)), 3);
}

struct SixteenFrames {
    __m512i first;  // data[index] of each frame
    __m512i second; // data[index + 1]
};

// What the AVX-512 kernel keeps for a run: lane k of a group holds its frame k.
struct Avx512Run {
    __m512i fractions;    // low 32 bits of the group's positions
    __m512i sixteenSteps; // sixteen steps' fractions
    __m512i stepsLow;     // k × step for lanes 0..7 and 8..15, 32.32; the whole frames are
    __m512i stepsHigh;    // the odd dwords
    __m512 steadyGains;   // left, right, left, right, ...
    Fixed step;
    Fixed lowestLane;     // offset of the group's lowest position from its first: 15 steps back, or 0
};

// The sixteen frame pairs of a group whose frames lie within the 17 from base on (a step of
// at most one frame either way): two widening loads and two permutations by the whole frames
// relative to base.
XMPLAYER_AVX512 inline SixteenFrames loadWindowSixteen(const Avx512Run& run, const std::int16_t* data,
                                                       std::int64_t base, Fixed position)
{
    const __m512i oddDwords = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    const __m512i window = _mm512_cvtepi16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + base)));
    const __m512i shifted =
        _mm512_cvtepi16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + base + 1)));
    const __m512i start = _mm512_set1_epi64(position - (base << 32));
    const __m512i indices = _mm512_permutex2var_epi32(_mm512_add_epi64(start, run.stepsLow), oddDwords,
                                                      _mm512_add_epi64(start, run.stepsHigh));
    return {_mm512_permutexvar_epi32(indices, window), _mm512_permutexvar_epi32(indices, shifted)};
}

XMPLAYER_AVX512 inline SixteenFrames splitPairs(__m512i packed)
{
    return {_mm512_srai_epi32(_mm512_slli_epi32(packed, 16), 16), _mm512_srai_epi32(packed, 16)};
}

// Adds a group of sixteen frames (the first count of them under the masks) into frame.
// gains holds their interleaved left and right gains with perFrameGains.
template <bool perFrameGains, bool masked>
XMPLAYER_AVX512 inline void addSixteen(Avx512Run& run, const SixteenFrames& pairs, float* frame, const float* gains,
                                       __mmask16 lowMask, __mmask16 highMask)
{
    // Frames 0..7 and 8..15, each twice, for the interleaved left and right.
    const __m512i firstHalfTwice = _mm512_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7);
    const __m512i secondHalfTwice = _mm512_setr_epi32(8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15);
    const __m512 first = _mm512_cvtepi32_ps(pairs.first);
    const __m512 second = _mm512_cvtepi32_ps(pairs.second);
    const __m512 t = multiply(_mm512_cvtepi32_ps(_mm512_srli_epi32(run.fractions, 1)), _mm512_set1_ps(interpolationScale));
    run.fractions = _mm512_add_epi32(run.fractions, run.sixteenSteps);
    const __m512 value = add(first, multiply(subtract(second, first), t));
    __m512 lowGains = run.steadyGains;
    __m512 highGains = run.steadyGains;
    if constexpr (perFrameGains) {
        lowGains = masked ? _mm512_maskz_loadu_ps(lowMask, gains) : _mm512_loadu_ps(gains);
        highGains = masked ? _mm512_maskz_loadu_ps(highMask, gains + 16) : _mm512_loadu_ps(gains + 16);
    }
    const __m512 low = multiply(_mm512_permutexvar_ps(firstHalfTwice, value), lowGains);
    const __m512 high = multiply(_mm512_permutexvar_ps(secondHalfTwice, value), highGains);
    if constexpr (masked) {
        _mm512_mask_storeu_ps(frame, lowMask, add(_mm512_maskz_loadu_ps(lowMask, frame), low));
        _mm512_mask_storeu_ps(frame + 16, highMask, add(_mm512_maskz_loadu_ps(highMask, frame + 16), high));
    } else {
        _mm512_storeu_ps(frame, add(_mm512_loadu_ps(frame), low));
        _mm512_storeu_ps(frame + 16, add(_mm512_loadu_ps(frame + 16), high));
    }
}

// Adds n frames from position on and returns the position after them. gains holds the left
// and right gain of every frame, interleaved, with perFrameGains; otherwise left and right
// hold for every frame. Whole groups of sixteen run unmasked; the rest of the run is one
// masked group.
template <bool perFrameGains>
XMPLAYER_AVX512 Fixed mixAvx512(const std::int16_t* data, std::int64_t readable, Fixed position, Fixed step,
                                float* out, std::int32_t n, float left, float right, const float* gains)
{
    const auto stepFraction = static_cast<std::uint32_t>(step);
    const __m512i laneNumbers = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    Avx512Run run;
    // The fraction grows by the step's fraction modulo 2^32, whatever the carries.
    run.fractions = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(position))),
                                     _mm512_mullo_epi32(laneNumbers, _mm512_set1_epi32(static_cast<int>(stepFraction))));
    run.sixteenSteps = _mm512_set1_epi32(static_cast<int>(16u * stepFraction));
    run.stepsLow = _mm512_setr_epi64(0, step, 2 * step, 3 * step, 4 * step, 5 * step, 6 * step, 7 * step);
    run.stepsHigh = _mm512_setr_epi64(8 * step, 9 * step, 10 * step, 11 * step, 12 * step, 13 * step, 14 * step,
                                      15 * step);
    run.steadyGains = _mm512_setr_ps(left, right, left, right, left, right, left, right, left, right, left, right,
                                     left, right, left, right);
    run.step = step;
    run.lowestLane = step < 0 ? 15 * step : 0;

    // With a step of at most one frame either way, a group's frames lie within 16 frames.
    // Moving forward, group g starts at most 16g frames after group 0, so the groups whose
    // 17-frame window lies inside the data are known in advance; moving backward, the bases
    // only fall, and the last group's tells.
    constexpr Fixed oneFrame = Fixed{1} << 32;
    const std::int32_t groups = n / 16;
    std::int32_t windowGroups = 0;
    if (step > 0 && step <= oneFrame && (position >> 32) + 17 <= readable) {
        windowGroups =
            static_cast<std::int32_t>(std::min<std::int64_t>(groups, (readable - 17 - (position >> 32)) / 16 + 1));
    } else if (step < 0 && step >= -oneFrame && groups > 0 && ((position + run.lowestLane) >> 32) + 17 <= readable &&
               position + (16 * static_cast<Fixed>(groups) - 1) * step >= 0) {
        windowGroups = groups;
    }
    // The gains of group g; none without perFrameGains.
    auto groupGains = [gains](std::int32_t g) { return perFrameGains ? gains + 32 * g : nullptr; };
    std::int32_t g = 0;
    for (; g < windowGroups; ++g) {
        const std::int64_t base = (position + run.lowestLane) >> 32;
        const SixteenFrames pairs = loadWindowSixteen(run, data, base, position);
        position += 16 * step;
        addSixteen<perFrameGains, false>(run, pairs, out + 32 * g, groupGains(g), 0, 0);
    }
    for (; g < groups; ++g) {
        const SixteenFrames pairs = splitPairs(loadSixteenPairs(data, position, step, 16));
        position += 16 * step;
        addSixteen<perFrameGains, false>(run, pairs, out + 32 * g, groupGains(g), 0, 0);
    }
    const std::int32_t rest = n - 16 * groups;
    if (rest > 0) {
        const auto lowMask = static_cast<__mmask16>(rest >= 8 ? 0xFFFFu : (1u << (2 * rest)) - 1);
        const auto highMask = static_cast<__mmask16>(rest <= 8 ? 0u : (1u << (2 * (rest - 8))) - 1);
        const Fixed lowest = std::min(position, position + (rest - 1) * step);
        const std::int64_t base = lowest >> 32;
        const bool inWindow = step >= -oneFrame && step <= oneFrame && base >= 0 && base + 17 <= readable;
        const SixteenFrames pairs = inWindow ? loadWindowSixteen(run, data, base, position)
                                             : splitPairs(loadSixteenPairs(data, position, step, rest));
        position += rest * step;
        addSixteen<perFrameGains, true>(run, pairs, out + 32 * groups, groupGains(groups), lowMask, highMask);
    }
    return position;
}

bool avx512Available()
{
    static const bool available = __builtin_cpu_supports("avx512f");
    return available;
}
#endif

MixKernel fastestKernel()
{
#if defined(XMPLAYER_AVX2_KERNEL)
    if (avx512Available()) {
        return MixKernel::avx512;
    }
    if (avx2Available()) {
        return MixKernel::avx2;
    }
#endif
    return MixKernel::portable;
}

MixKernel activeKernel = fastestKernel();

Fixed mixSteady(const Voice& voice, const PlayRange& range, Fixed position, Fixed step, float* out, std::int32_t n)
{
    const std::int16_t* data = range.data;
    const float left = static_cast<float>(voice.leftTarget) / 255.0f;
    const float right = static_cast<float>(voice.rightTarget) / 255.0f;
#if defined(XMPLAYER_AVX2_KERNEL)
    if (activeKernel == MixKernel::avx512) {
        return mixAvx512<false>(data, range.readable, position, step, out, n, left, right, nullptr);
    }
    if (activeKernel == MixKernel::avx2) {
        const std::int32_t done =
            mixAvx2<false>(data, range.readable, position, step, out, n, left, right, nullptr);
        out += 2 * done;
        n -= done;
    }
#endif
    if (n < 4) {
        // A short rest, frame by frame.
        for (std::int32_t i = 0; i < n; ++i) {
            const float value = interpolatePair(loadFramePair(data + (position >> 32)), static_cast<std::uint32_t>(position));
            out[2 * i] += value * left;
            out[2 * i + 1] += value * right;
            position += step;
        }
        return position;
    }
    FrameGather gather;
    while (n > 0) {
        const std::int32_t m = std::min(n, gatherChunk);
        position = gatherPairs(data, position, step, m, gather);
        accumulateSteady(out, gather, static_cast<std::uint32_t>(step), m, left, right);
        out += 2 * m;
        n -= m;
    }
    return position;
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

#if defined(XMPLAYER_AVX2_KERNEL)
// Each float of a ramp's gains waits for the one before it (four cycles an addition), so
// one voice's ramp is latency-bound. mixVoices therefore sums the ramps of eight voices side
// by side before it mixes them, two voices to a register and four registers at once: the
// additions are the same, lane by lane and frame by frame, only independent chains overlap.
// A voice's table holds its interleaved left and right gains for the frames of its first
// ramp run in the call, and the gains after them.
constexpr std::int32_t rampTableFrames = rampFrames + 1;
constexpr std::int32_t rampBatch = 8;
alignas(64) float rampGains[voiceCount][2 * rampTableFrames];
std::int32_t rampGainFrames[voiceCount]; // frames the voice's table covers; 0 when it has none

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
    // Eight chains always; the unused ones sum into a spare row.
    alignas(64) static float spare[2 * rampTableFrames];
    float* rows[rampBatch];
    __m128 gains[rampBatch / 2];
    __m128 steps[rampBatch / 2];
    for (std::int32_t j = 0; j < rampBatch; ++j) {
        rows[j] = j < count ? rampGains[ramps[j].voice] : spare;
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
        rampGainFrames[ramps[j].voice] = ramps[j].frames;
    }
}

// Sums the gains of the first ramp run of every voice that ramps in the next count frames.
// Starting the ramps early changes nothing: prepareRamp gives the same state when called again.
void sumRampsAhead(std::int32_t count)
{
    PendingRamp pending[rampBatch];
    std::int32_t pendingCount = 0;
    Voice* const voices = voiceTable.data();
    for (std::int32_t v = 0; v < voiceCount; ++v) {
        Voice& voice = voices[v];
        rampGainFrames[v] = 0;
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
Fixed mixWithGains(const PlayRange& range, Fixed position, Fixed step, float* out, std::int32_t n, const float* gains)
{
    if (activeKernel == MixKernel::avx512) {
        return mixAvx512<true>(range.data, range.readable, position, step, out, n, 0.0f, 0.0f, gains);
    }
    const std::int32_t mixed = mixAvx2<true>(range.data, range.readable, position, step, out, n, 0.0f, 0.0f, gains);
    for (std::int32_t i = mixed; i < n; ++i) {
        const float value =
            interpolatePair(loadFramePair(range.data + (position >> 32)), static_cast<std::uint32_t>(position));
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
Fixed mixRampVector(const Voice& voice, const PlayRange& range, Fixed position, Fixed step, float* out,
                    std::int32_t n, float& left, float& right)
{
    const auto v = static_cast<std::size_t>(&voice - voiceTable.data());
    if (v < voiceTable.size() && rampGainFrames[v] >= n) {
        rampGainFrames[v] = 0;
        const float* gains = rampGains[v];
        position = mixWithGains(range, position, step, out, n, gains);
        left = gains[2 * n];
        right = gains[2 * n + 1];
        return position;
    }
    if (v < voiceTable.size()) {
        rampGainFrames[v] = 0;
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
// The gains are summed frame by frame, as the ramp is defined; the mixing runs eight or four
// frames at a time.
Fixed mixRamp(Voice& voice, const PlayRange& range, Fixed position, Fixed step, float* out, std::int32_t n)
{
    const std::int16_t* data = range.data;
    float left = static_cast<float>(voice.currentLeft) / 256.0f / 255.0f;
    float right = static_cast<float>(voice.currentRight) / 256.0f / 255.0f;
#if defined(XMPLAYER_AVX2_KERNEL)
    if (activeKernel != MixKernel::portable) {
        position = mixRampVector(voice, range, position, step, out, n, left, right);
        finishRamp(voice, n, left, right);
        return position;
    }
#endif
    FrameGather gather;
    alignas(16) float leftGains[gatherChunk];
    alignas(16) float rightGains[gatherChunk];
    for (std::int32_t done = 0; done < n;) {
        std::int32_t m = std::min(n - done, gatherChunk);
        for (std::int32_t k = 0; k < m; ++k) {
            leftGains[k] = left;
            rightGains[k] = right;
            left += voice.leftRampStep;
            right += voice.rightRampStep;
        }
        position = gatherPairs(data, position, step, m, gather);
        accumulateRamp(out + 2 * done, gather, static_cast<std::uint32_t>(step), m, leftGains, rightGains);
        done += m;
    }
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

bool selectMixKernel(MixKernel kernel)
{
    bool available = kernel == MixKernel::portable;
#if defined(XMPLAYER_AVX2_KERNEL)
    available = available || (kernel == MixKernel::avx2 && avx2Available()) ||
                (kernel == MixKernel::avx512 && avx512Available());
#endif
    if (available) {
        activeKernel = kernel;
    }
    return available;
}

MixKernel selectedMixKernel()
{
    return activeKernel;
}

void mixVoices(float* frames, std::int32_t count)
{
    if (frames == nullptr || count <= 0) {
        return;
    }
    // A voice's sample does not change during the call, so its play range is worked out once;
    // a voice with nothing to play stops before the ramps are summed.
    PlayRange ranges[voiceCount];
    Voice* const voices = voiceTable.data();
    for (std::int32_t v = 0; v < voiceCount; ++v) {
        Voice& voice = voices[v];
        if (voice.sample != nullptr && !playRange(*voice.sample, ranges[v])) {
            stopVoice(voice);
        }
    }
#if defined(XMPLAYER_AVX2_KERNEL)
    if (activeKernel != MixKernel::portable) {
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
