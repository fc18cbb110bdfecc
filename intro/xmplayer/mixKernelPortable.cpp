/*
 * Mixes a run in two passes: the sample pairs are first gathered one by one into an aligned
 * buffer, then interpolated, scaled and added to what the output already holds. With SSE2 the
 * second pass takes four frames at a time and a scalar loop finishes the rest; without it the
 * scalar loop does everything. Longer runs are cut into chunks of gatherChunk frames, with the
 * position carried from one chunk to the next. The ramp form also fills a table of left and right
 * gains for each chunk before mixing it.
 */
#include "intro/xmplayer/mixKernels.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xmplayer {

namespace {

struct FrameGather {
    // The aligned loads below need 16-byte alignment here; entries from count on stay unset and
    // must not be read.
    alignas(32) std::uint32_t pairs[gatherChunk];
    std::uint32_t fraction = 0; // low 32 bits of the first position
};

// Gathers count ≤ gatherChunk frame pairs from position on; returns the position after them.
Fixed gatherPairs(const std::int16_t* data, Fixed position, Fixed step, std::int32_t count,
                  FrameGather& gather)
{
    // Taken before the loop moves position, since the accumulating pass starts from the first
    // frame's fraction.
    gather.fraction = static_cast<std::uint32_t>(position);
    for (std::int32_t k = 0; k < count; ++k) {
        // The shift rounds down for either direction: from 5.25 with a step of -0.5, the pairs
        // start at frames 5, 4 and 4.
        gather.pairs[k] = loadFramePair(data + (position >> 32));
        position += step;
    }
    return position;
}

#if defined(__SSE2__)
// Four interpolated values from four pairs and their fractions.
inline __m128 interpolateFour(__m128i pair, __m128i fractions)
{
    // Shifting up and back down sign-extends the low half: the pair 0xFFFE0003 gives s0 = 3 and s1
    // = -2.
    const __m128 s0 = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(pair, 16), 16));
    const __m128 s1 = _mm_cvtepi32_ps(_mm_srai_epi32(pair, 16));
    // The conversion is signed, so the fraction is halved first: 0x80000000 becomes 2^30, which
    // scales to 0.5.
    const __m128 t =
        _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(fractions, 1)), _mm_set1_ps(interpolationScale));
    return _mm_add_ps(s0, _mm_mul_ps(_mm_sub_ps(s1, s0), t));
}

inline void addFourFrames(float* frame, __m128 left, __m128 right)
{
    // The unpacks interleave to L0 R0 L1 R1 and L2 R2 L3 R3; the output may have any float
    // alignment, hence the unaligned forms.
    _mm_storeu_ps(frame, _mm_add_ps(_mm_loadu_ps(frame), _mm_unpacklo_ps(left, right)));
    _mm_storeu_ps(frame + 4, _mm_add_ps(_mm_loadu_ps(frame + 4), _mm_unpackhi_ps(left, right)));
}

inline __m128i firstFourFractions(std::uint32_t fraction, std::uint32_t stepFraction)
{
    // The arguments run from the highest lane down, so lane k holds the fraction of frame k.
    return _mm_add_epi32(_mm_set1_epi32(static_cast<int>(fraction)),
                         _mm_set_epi32(timesFraction(3, stepFraction),
                                       timesFraction(2, stepFraction),
                                       timesFraction(1, stepFraction), 0));
}
#endif

// Adds the gathered frames at constant gains. The fractions follow from the first one, since
// the low 32 bits of a position grow by the step's fraction modulo 2^32.
void accumulateSteady(float* out, const FrameGather& gather, std::uint32_t stepFraction,
                      std::int32_t count, float left, float right)
{
    std::int32_t i = 0;
    std::uint32_t fraction = gather.fraction;
#if defined(__SSE2__)
    const __m128 leftGain = _mm_set1_ps(left);
    const __m128 rightGain = _mm_set1_ps(right);
    __m128i fractions = firstFourFractions(fraction, stepFraction);
    // Wrapping is intended: a step of -0.25 has the fraction 0xC0000000, and four of them come to
    // 0.
    const __m128i fourSteps = _mm_set1_epi32(static_cast<int>(4u * stepFraction));
    for (; i + 4 <= count; i += 4) {
        const __m128 value = interpolateFour(
            _mm_load_si128(reinterpret_cast<const __m128i*>(gather.pairs + i)), fractions);
        fractions = _mm_add_epi32(fractions, fourSteps);
        addFourFrames(out + 2 * i, _mm_mul_ps(value, leftGain), _mm_mul_ps(value, rightGain));
    }
    // Moves the scalar fraction past the frames already mixed: of 10 frames the vector loop does
    // 8, and the ninth needs the fraction eight steps on.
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
void accumulateRamp(float* out, const FrameGather& gather, std::uint32_t stepFraction,
                    std::int32_t count, const float* leftGains, const float* rightGains)
{
    std::int32_t i = 0;
    std::uint32_t fraction = gather.fraction;
#if defined(__SSE2__)
    __m128i fractions = firstFourFractions(fraction, stepFraction);
    const __m128i fourSteps = _mm_set1_epi32(static_cast<int>(4u * stepFraction));
    for (; i + 4 <= count; i += 4) {
        const __m128 value = interpolateFour(
            _mm_load_si128(reinterpret_cast<const __m128i*>(gather.pairs + i)), fractions);
        fractions = _mm_add_epi32(fractions, fourSteps);
        // Aligned loads: both gain tables must start on a 16-byte boundary, and i stays a multiple
        // of four.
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

} // namespace

Fixed mixSteadyPortable(const std::int16_t* data, Fixed position, Fixed step, float* out,
                        std::int32_t n, float left, float right)
{
    // Too few for a group of four, so the gather buffer would gain nothing; with n at 0 the
    // position comes back unchanged.
    if (n < 4) {
        // A short rest, frame by frame.
        for (std::int32_t i = 0; i < n; ++i) {
            const float value = interpolatePair(loadFramePair(data + (position >> 32)),
                                                static_cast<std::uint32_t>(position));
            out[2 * i] += value * left;
            out[2 * i + 1] += value * right;
            position += step;
        }
        return position;
    }
    FrameGather gather;
    while (n > 0) {
        // A run of 300 frames is mixed as 128, 128 and 44.
        const std::int32_t m = std::min(n, gatherChunk);
        position = gatherPairs(data, position, step, m, gather);
        accumulateSteady(out, gather, static_cast<std::uint32_t>(step), m, left, right);
        out += 2 * m;
        n -= m;
    }
    return position;
}

Fixed mixRampPortable(const std::int16_t* data, Fixed position, Fixed step, float* out,
                      std::int32_t n, float& left, float& right, float leftStep, float rightStep)
{
    FrameGather gather;
    alignas(16) float leftGains[gatherChunk];
    alignas(16) float rightGains[gatherChunk];
    for (std::int32_t done = 0; done < n;) {
        const std::int32_t m = std::min(n - done, gatherChunk);
        for (std::int32_t k = 0; k < m; ++k) {
            // Stored before the step is added, so the first frame gets the incoming gain, and left
            // and right end one step past the last frame, ready for the next chunk or the caller.
            leftGains[k] = left;
            rightGains[k] = right;
            left += leftStep;
            right += rightStep;
        }
        position = gatherPairs(data, position, step, m, gather);
        accumulateRamp(out + 2 * done, gather, static_cast<std::uint32_t>(step), m, leftGains,
                       rightGains);
        done += m;
    }
    return position;
}

} // namespace xmplayer
