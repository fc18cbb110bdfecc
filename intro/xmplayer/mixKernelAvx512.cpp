#include "intro/xmplayer/mixKernels.h"

// The AVX-512 kernel: sixteen frames a group, in their natural order, and the short rest of
// a run in the same loop under a lane mask, so that no run ends in frame-by-frame code. This
// file is compiled for AVX-512F, and the kernel is chosen only on a processor that has it.
#if defined(XMPLAYER_VECTOR_KERNELS)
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

namespace xmplayer {

namespace {

// The compiler would fuse the vector operators' multiply and add into one multiply-add,
// which rounds once instead of twice; the forms with a rounding argument are kept apart.
inline __m512 multiply(__m512 a, __m512 b)
{
    return _mm512_mul_round_ps(a, b, _MM_FROUND_CUR_DIRECTION);
}

inline __m512 add(__m512 a, __m512 b)
{
    return _mm512_add_round_ps(a, b, _MM_FROUND_CUR_DIRECTION);
}

inline __m512 subtract(__m512 a, __m512 b)
{
    return _mm512_sub_round_ps(a, b, _MM_FROUND_CUR_DIRECTION);
}

// The frame pairs at four positions, in the lanes of one register.
inline __m128i loadFourPairs(const std::int16_t* data, Fixed p0, Fixed p1, Fixed p2, Fixed p3)
{
    auto pair = [data](Fixed position) {
        return static_cast<int>(loadFramePair(data + (position >> 32)));
    };
    return _mm_insert_epi32(
        _mm_insert_epi32(_mm_insert_epi32(_mm_cvtsi32_si128(pair(p0)), pair(p1), 1), pair(p2), 2),
        pair(p3), 3);
}

// The frame pairs of the frames position, position + step, ..., read frame by frame as any
// step and direction may need; lanes from count on repeat the last frame, so that nothing
// beyond the run is read. The pairs go straight into vector lanes: a vector load of pairs
// just stored to memory would wait for the stores.
inline __m512i loadSixteenPairs(const std::int16_t* data, Fixed position, Fixed step,
                                std::int32_t count)
{
    const Fixed last = position + (count - 1) * step;
    auto at = [=](std::int32_t k) { return k < count ? position + k * step : last; };
    const __m512i low =
        _mm512_inserti32x4(_mm512_castsi128_si512(loadFourPairs(data, at(0), at(1), at(2), at(3))),
                           loadFourPairs(data, at(4), at(5), at(6), at(7)), 1);
    return _mm512_inserti32x4(
        _mm512_inserti32x4(low, loadFourPairs(data, at(8), at(9), at(10), at(11)), 2),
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
    Fixed lowestLane; // offset of the group's lowest position from its first: 15 steps back, or 0
};

// The sixteen frame pairs of a group whose frames lie within the 17 from base on (a step of
// at most one frame either way): two widening loads and two permutations by the whole frames
// relative to base.
inline SixteenFrames loadWindowSixteen(const Avx512Run& run, const std::int16_t* data,
                                       std::int64_t base, Fixed position)
{
    const __m512i oddDwords =
        _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    const __m512i window =
        _mm512_cvtepi16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + base)));
    const __m512i shifted = _mm512_cvtepi16_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + base + 1)));
    const __m512i start = _mm512_set1_epi64(position - (base << 32));
    const __m512i indices = _mm512_permutex2var_epi32(
        _mm512_add_epi64(start, run.stepsLow), oddDwords, _mm512_add_epi64(start, run.stepsHigh));
    return {_mm512_permutexvar_epi32(indices, window), _mm512_permutexvar_epi32(indices, shifted)};
}

inline SixteenFrames splitPairs(__m512i packed)
{
    return {_mm512_srai_epi32(_mm512_slli_epi32(packed, 16), 16), _mm512_srai_epi32(packed, 16)};
}

// Adds a group of sixteen frames (the first count of them under the masks) into frame.
// gains holds their interleaved left and right gains with perFrameGains.
template <bool perFrameGains, bool masked>
inline void addSixteen(Avx512Run& run, const SixteenFrames& pairs, float* frame, const float* gains,
                       __mmask16 lowMask, __mmask16 highMask)
{
    // Frames 0..7 and 8..15, each twice, for the interleaved left and right.
    const __m512i firstHalfTwice =
        _mm512_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7);
    const __m512i secondHalfTwice =
        _mm512_setr_epi32(8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15);
    const __m512 first = _mm512_cvtepi32_ps(pairs.first);
    const __m512 second = _mm512_cvtepi32_ps(pairs.second);
    const __m512 t = multiply(_mm512_cvtepi32_ps(_mm512_srli_epi32(run.fractions, 1)),
                              _mm512_set1_ps(interpolationScale));
    run.fractions = _mm512_add_epi32(run.fractions, run.sixteenSteps);
    const __m512 value = add(first, multiply(subtract(second, first), t));
    __m512 lowGains = run.steadyGains;
    __m512 highGains = run.steadyGains;
    if constexpr (perFrameGains) {
        lowGains = masked ? _mm512_maskz_loadu_ps(lowMask, gains) : _mm512_loadu_ps(gains);
        highGains =
            masked ? _mm512_maskz_loadu_ps(highMask, gains + 16) : _mm512_loadu_ps(gains + 16);
    }
    const __m512 low = multiply(_mm512_permutexvar_ps(firstHalfTwice, value), lowGains);
    const __m512 high = multiply(_mm512_permutexvar_ps(secondHalfTwice, value), highGains);
    if constexpr (masked) {
        _mm512_mask_storeu_ps(frame, lowMask, add(_mm512_maskz_loadu_ps(lowMask, frame), low));
        _mm512_mask_storeu_ps(frame + 16, highMask,
                              add(_mm512_maskz_loadu_ps(highMask, frame + 16), high));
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
Fixed mixAvx512(const std::int16_t* data, std::int64_t readable, Fixed position, Fixed step,
                float* out, std::int32_t n, float left, float right, const float* gains)
{
    const auto stepFraction = static_cast<std::uint32_t>(step);
    const __m512i laneNumbers =
        _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    Avx512Run run;
    // The fraction grows by the step's fraction modulo 2^32, whatever the carries.
    run.fractions = _mm512_add_epi32(
        _mm512_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(position))),
        _mm512_mullo_epi32(laneNumbers, _mm512_set1_epi32(static_cast<int>(stepFraction))));
    run.sixteenSteps = _mm512_set1_epi32(static_cast<int>(16u * stepFraction));
    run.stepsLow =
        _mm512_setr_epi64(0, step, 2 * step, 3 * step, 4 * step, 5 * step, 6 * step, 7 * step);
    run.stepsHigh = _mm512_setr_epi64(8 * step, 9 * step, 10 * step, 11 * step, 12 * step,
                                      13 * step, 14 * step, 15 * step);
    run.steadyGains = _mm512_setr_ps(left, right, left, right, left, right, left, right, left,
                                     right, left, right, left, right, left, right);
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
        const std::int64_t fit = (readable - 17 - (position >> 32)) / 16 + 1;
        windowGroups = fit < groups ? static_cast<std::int32_t>(fit) : groups;
    } else if (step < 0 && step >= -oneFrame && groups > 0 &&
               ((position + run.lowestLane) >> 32) + 17 <= readable &&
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
        const Fixed lastPosition = position + (rest - 1) * step;
        const Fixed lowest = lastPosition < position ? lastPosition : position;
        const std::int64_t base = lowest >> 32;
        const bool inWindow =
            step >= -oneFrame && step <= oneFrame && base >= 0 && base + 17 <= readable;
        const SixteenFrames pairs = inWindow
                                        ? loadWindowSixteen(run, data, base, position)
                                        : splitPairs(loadSixteenPairs(data, position, step, rest));
        position += rest * step;
        addSixteen<perFrameGains, true>(run, pairs, out + 32 * groups, groupGains(groups), lowMask,
                                        highMask);
    }
    return position;
}

} // namespace

Fixed mixSteadyAvx512(const std::int16_t* data, std::int64_t readable, Fixed position, Fixed step,
                      float* out, std::int32_t n, float left, float right)
{
    return mixAvx512<false>(data, readable, position, step, out, n, left, right, nullptr);
}

Fixed mixWithGainsAvx512(const std::int16_t* data, std::int64_t readable, Fixed position,
                         Fixed step, float* out, std::int32_t n, const float* gains)
{
    return mixAvx512<true>(data, readable, position, step, out, n, 0.0f, 0.0f, gains);
}

} // namespace xmplayer
#endif
