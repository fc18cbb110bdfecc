#pragma once
// Value noise from an integer hash: the same numbers on every machine and every run, so the
// generated pictures are byte for byte reproducible.

#include <cstdint>

namespace assets {

// A number in [0, 1) for the lattice point (x, y) and the seed.
double latticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smoothly interpolated lattice values, in [0, 1).
double valueNoise(double x, double y, std::uint32_t seed);
// Octaves of value noise, each twice the frequency and half the weight of the one before,
// scaled back to [0, 1).
double fractalNoise(double x, double y, int octaves, std::uint32_t seed);

} // namespace assets
