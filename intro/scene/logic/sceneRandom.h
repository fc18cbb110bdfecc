#pragma once
// The scene's random numbers: a small linear congruential generator of its own, so that a
// given seed gives the same sphere swarm on every platform and standard library.

#include <cstdint>

namespace scene::logic {

class SceneRandom {
public:
    explicit SceneRandom(std::uint32_t seed = 1) : state_(seed) {}

    void seed(std::uint32_t seed) { state_ = seed; }

    // 0 to 32767.
    int nextInteger()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    // 0 to 1: an integer draw times the single-precision value of 1/32767.
    float nextUnit() { return static_cast<float>(nextInteger()) * (1.0f / 32767.0f); }

private:
    std::uint32_t state_;
};

} // namespace scene::logic
