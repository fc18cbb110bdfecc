#pragma once
// Recorded frames as the tests read them: 8-bit RGB PNG files, rows top first, and the
// window position of a point of the scene under the intro's fixed view.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace scene_testing {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Pixel& other) const = default;
    bool white() const { return r == 255 && g == 255 && b == 255; }
    bool black() const { return r == 0 && g == 0 && b == 0; }
};

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // row after row, top first

    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Fails the test (and returns an empty image) when the file is not such a PNG.
FrameImage readFrame(const std::filesystem::path& path);

struct WindowPoint {
    double x = 0.0; // columns from the left edge
    double y = 0.0; // rows from the top edge
};

// An eye-space point under the 45-degree perspective of a 640 x 480 view.
WindowPoint projectEyePoint(double x, double y, double z);

} // namespace scene_testing
