#include "intro/xmplayer/mixKernels.h"

// The AVX2 kernel: this file is compiled for AVX2 (and nothing newer), and the kernel is
// chosen only on a processor that has it.
#if defined(XMPLAYER_VECTOR_KERNELS)
#include <immintrin.h>

namespace xmplayer {

namespace {

// The AVX2 kernel keeps the eight frames of a group in the lane order 0 1 4 5 | 2 3 6 7:
// that is the order in which the 32.32 positions' dwords come out of one shuffle, and the
// order from which one unpack per half gives the interleaved output frames 0..3 and 4..7.
struct EightFrames {
    __m256i first;  // data[index] of each frame, in lane order
    __m256i second; // data[index + 1]
};

// Four frame pairs, of the frames first, first + 1, first + 4 and first + 5 steps on.
inline __m128i loadLanePairs(const std::int16_t* data, Fixed first, Fixed step)
{
    const auto p0 = static_cast<int>(loadFramePair(data + (first >> 32)));
    const auto p1 = static_cast<int>(loadFramePair(data + ((first + step) >> 32)));
    const auto p4 = static_cast<int>(loadFramePair(data + ((first + 4 * step) >> 32)));
    const auto p5 = static_cast<int>(loadFramePair(data + ((first + 5 * step) >> 32)));
    return _mm_insert_epi32(_mm_insert_epi32(_mm_insert_epi32(_mm_cvtsi32_si128(p0), p1, 1), p4, 2),
                            p5, 3);
}

// Loaded frame by frame (the processor's gather instruction is slower here).
inline EightFrames loadEightFrames(const std::int16_t* data, Fixed position, Fixed step)
{
    const __m256i packed =
        _mm256_inserti128_si256(_mm256_castsi128_si256(loadLanePairs(data, position, step)),
                                loadLanePairs(data, position + 2 * step, step), 1);
    return {_mm256_srai_epi32(_mm256_slli_epi32(packed, 16), 16), _mm256_srai_epi32(packed, 16)};
}

// When the step is at most one frame, all eight frames lie in the nine from base on: two
// widening loads and two permutations deliver them. relativeLow and relativeHigh hold the
// 32.32 positions of frames 0..3 and 4..7 less base (below 8 × 2^32); their odd dwords are
// the indices within the window.
inline EightFrames loadWindowFrames(const std::int16_t* frames, __m256i relativeLow,
                                    __m256i relativeHigh)
{
    const __m256i window =
        _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frames)));
    const __m256i shifted =
        _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frames + 1)));
    const __m256i indices = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(relativeLow),
                                                                  _mm256_castsi256_ps(relativeHigh),
                                                                  _MM_SHUFFLE(3, 1, 3, 1)));
    return {_mm256_permutevar8x32_epi32(window, indices),
            _mm256_permutevar8x32_epi32(shifted, indices)};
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
inline void addGroup(Avx2Gains& state, const EightFrames& frames, float* out, std::int32_t g,
                     const float* gains)
{
    float* frame = out + 16 * g;
    const __m256 s0 = _mm256_cvtepi32_ps(frames.first);
    const __m256 s1 = _mm256_cvtepi32_ps(frames.second);
    const __m256 t = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(state.fractions, 1)),
                                   _mm256_set1_ps(interpolationScale));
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
    _mm256_storeu_ps(frame + 8,
                     _mm256_add_ps(_mm256_loadu_ps(frame + 8), _mm256_unpackhi_ps(l, r)));
}

// Eight frames at a time. Mixes whole groups of eight and returns how many frames it did.
// readable is the number of frames of data that may be read. The gains are left and right
// for every frame, or with perFrameGains gains[2i] and gains[2i + 1] for frame i.
template <bool perFrameGains>
std::int32_t mixAvx2(const std::int16_t* data, std::int64_t readable, Fixed& voicePosition,
                     Fixed step, float* out, std::int32_t n, float left, float right,
                     const float* gains)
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
        const std::int64_t fit = (readable - 9 - firstBase) / 8 + 1;
        windowGroups = fit < groups ? static_cast<std::int32_t>(fit) : groups;
    }
    const __m256i stepsLow = _mm256_set_epi64x(3 * step, 2 * step, step, 0);
    const __m256i stepsHigh = _mm256_set_epi64x(7 * step, 6 * step, 5 * step, 4 * step);
    std::int32_t g = 0;
    for (; g < windowGroups; ++g) {
        const __m256i start =
            _mm256_set1_epi64x(static_cast<std::int64_t>(static_cast<std::uint32_t>(position)));
        const EightFrames frames =
            loadWindowFrames(data + (position >> 32), _mm256_add_epi64(start, stepsLow),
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

} // namespace

std::int32_t mixSteadyAvx2(const std::int16_t* data, std::int64_t readable, Fixed& position,
                           Fixed step, float* out, std::int32_t n, float left, float right)
{
    return mixAvx2<false>(data, readable, position, step, out, n, left, right, nullptr);
}

std::int32_t mixWithGainsAvx2(const std::int16_t* data, std::int64_t readable, Fixed& position,
                              Fixed step, float* out, std::int32_t n, const float* gains)
{
    return mixAvx2<true>(data, readable, position, step, out, n, 0.0f, 0.0f, gains);
}

} // namespace xmplayer
#endif
