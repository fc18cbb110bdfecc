#pragma once
// The mixing kernels, one file each: mixKernelPortable.cpp (plain C++, with SSE2 where the
// build targets it), mixKernelAvx2.cpp and mixKernelAvx512.cpp, each compiled for its own
// instruction set; mixKernelChoice.h says which one runs. Each adds a run of frames of one
// voice: s0 + (s1 - s0) × t for the two sample frames around the position, times the left
// and right gains, into interleaved stereo float frames. The vector forms do the same
// arithmetic, operation for operation, as the plain one (no fused multiply-add), so the
// output does not depend on which one runs.
//
// Positions and steps are 32.32 fixed point (Fixed). A kernel reads the frames at
// position >> 32 and the one after it, for every frame of the run: the caller keeps the
// run inside the sample's data (the mixer cuts runs at the turning points).
//
// The shared pieces below have internal linkage on purpose: each kernel's file gets its own
// copy, compiled with that file's instruction set, and the linker can never hand the
// portable code an AVX-512 copy of one of them. For the same reason the vector kernels'
// files use no inline functions of the standard library.

#include <bit>
#include <cstdint>
#include <cstring>

// The vector kernels are built where GCC or clang targets x86 (32 or 64 bits) with SSE2 at
// least: the mixer sums their ramps' gains with SSE2, and the kernels' own files are
// compiled for AVX2 and AVX-512F.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
#define XMPLAYER_VECTOR_KERNELS 1
#endif

namespace xmplayer {

using Fixed = std::int64_t; // 32.32 position or step

// Frames a portable run gathers at a time, and the longest run a vector kernel's ramp
// gains are summed for at once.
inline constexpr std::int32_t gatherChunk = 128;

namespace {

constexpr float interpolationScale = 1.0f / 2147483648.0f;

// Two neighbouring sample frames, the first in the low half.
inline std::uint32_t loadFramePair(const std::int16_t* frames)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t pair;
        std::memcpy(&pair, frames, sizeof pair);
        return pair;
    } else {
        return static_cast<std::uint16_t>(frames[0]) |
               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(frames[1])) << 16);
    }
}

inline float interpolatePair(std::uint32_t pair, std::uint32_t fraction)
{
    const float s0 = static_cast<float>(static_cast<std::int16_t>(pair & 0xFFFF));
    const float s1 = static_cast<float>(static_cast<std::int16_t>(pair >> 16));
    // The upper 31 bits of the fraction, so that it converts as a signed value.
    const float t =
        static_cast<float>(static_cast<std::int32_t>(fraction >> 1)) * interpolationScale;
    return s0 + (s1 - s0) * t;
}

// k steps of a fraction, modulo 2^32, as the bits of a vector lane.
inline int timesFraction(std::uint32_t k, std::uint32_t stepFraction)
{
    return static_cast<int>(k * stepFraction);
}

} // namespace

// The portable kernel. Steady: n frames at the constant gains left and right; returns the
// position after them. Ramp: frame i at the gains left + i × leftStep (summed frame by
// frame, as the ramp is defined) and likewise right; left and right become the gains after
// the run.
Fixed mixSteadyPortable(const std::int16_t* data, Fixed position, Fixed step, float* out,
                        std::int32_t n, float left, float right);
Fixed mixRampPortable(const std::int16_t* data, Fixed position, Fixed step, float* out,
                      std::int32_t n, float& left, float& right, float leftStep, float rightStep);

// The vector kernels, present with XMPLAYER_VECTOR_KERNELS (else they are never chosen). The gains
// are left and right for every frame (Steady) or the interleaved gains[2i], gains[2i + 1] of frame
// i (WithGains); readable is the number of frames of data. AVX2 mixes whole groups of eight frames
// and returns how many it did, moving position on; AVX-512 mixes all n and returns the position
// after them.
std::int32_t mixSteadyAvx2(const std::int16_t* data, std::int64_t readable, Fixed& position,
                           Fixed step, float* out, std::int32_t n, float left, float right);
std::int32_t mixWithGainsAvx2(const std::int16_t* data, std::int64_t readable, Fixed& position,
                              Fixed step, float* out, std::int32_t n, const float* gains);
Fixed mixSteadyAvx512(const std::int16_t* data, std::int64_t readable, Fixed position, Fixed step,
                      float* out, std::int32_t n, float left, float right);
Fixed mixWithGainsAvx512(const std::int16_t* data, std::int64_t readable, Fixed position,
                         Fixed step, float* out, std::int32_t n, const float* gains);

} // namespace xmplayer
