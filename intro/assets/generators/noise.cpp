/*
 * Hashes lattice points to repeatable numbers and blends them into smooth noise. fractalNoise sums
 * several valueNoise layers, each mixed from the four latticeValue corners around the point; no
 * state is kept between calls.
 */
#include "intro/assets/generators/noise.h"

#include <cmath>

namespace assets {

double latticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // The top 24 bits over 2^24: at most 16777215 / 16777216, so 1 is never reached.
    return (h >> 8) / 16777216.0;
}

namespace {

double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

} // namespace

double valueNoise(double x, double y, std::uint32_t seed)
{
    // floor, not a plain cast, keeps the fraction in [0, 1) below zero: -0.25 gives cell -1 and
    // fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = latticeValue(ix, iy, seed) * (1 - tx) + latticeValue(ix + 1, iy, seed) * tx;
    const double bottom =
        latticeValue(ix, iy + 1, seed) * (1 - tx) + latticeValue(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

double fractalNoise(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * valueNoise(x, y, seed + static_cast<std::uint32_t>(octave) * 7919u);
        total += weight;
        weight *= 0.5;
        x *= 2;
        y *= 2;
    }
    // octaves must be at least 1, or this is 0 / 0.
    return sum / total;
}

} // namespace assets
