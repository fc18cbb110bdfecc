#pragma once
// The intro's one program-wide state record. Only the window thread touches it; the audio
// thread never does.

#include <array>
#include <cstdint>

namespace scene::logic {

inline constexpr int gridSize = 45;  // points along each side of the cloth
inline constexpr int cellCount = 44; // cells along each side
inline constexpr int pageRows = 44;
inline constexpr int pageRowBytes = 45; // byte 44 of a row is never written or drawn
inline constexpr int sphereCount = 300;

struct GridPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Sphere {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // red, green, blue, alpha
};

using Grid = std::array<std::array<GridPoint, gridSize>, gridSize>; // [i along x][j along y]

struct IntroState {
    bool active = true;
    std::array<std::uint8_t, 256> keyDown{}; // by virtual-key code: 1 down, 0 up
    // By virtual-key code: 1 when pressed since the last step, released or not, so that a
    // press and release both taken before a step still count in it.
    std::array<std::uint8_t, 256> keyPressed{};
    int pageIndex = 0; // 0 to 6
    float zoom = 0.1f;
    int leaving = 0;
    float leaveOffset = 0.0f;
    int frameCount = 0;
    float tilt = 0.0f; // degrees
    int spheresOn = 1;
    float sphereSpin = 0.0f; // degrees
    float sphereStep = 0.2f;
    float curlThreshold = 75.0f;
    int curlFrames = 0; // steps the corner has curled since the page grew, up to curlHandoverFrames
    std::array<std::array<std::uint8_t, pageRowBytes>, pageRows> pageText{};
    Grid baseGrid{};
    Grid waveGrid{};
    std::array<Sphere, sphereCount> spheres{};
};

} // namespace scene::logic
