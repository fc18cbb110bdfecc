/*
 * Decodes a PNG file into RGB pixels and works out where a point in eye space should land in a 640
 * by 480 window. A file that cannot be read or decoded is recorded as a test failure, and the
 * image comes back unfilled.
 */
#include "tests/recording/frameImage.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace scene_testing {

FrameImage readFrame(const std::filesystem::path& path)
{
    FrameImage image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path;
        return image;
    }
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        ADD_FAILURE() << "cannot decode " << path;
        png_image_free(&png);
        return image;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(bytes.size() / 3);
    for (std::size_t k = 0; k < image.pixels.size(); ++k)
        image.pixels[k] = {bytes[3 * k], bytes[3 * k + 1], bytes[3 * k + 2]};
    return image;
}

WindowPoint projectEyePoint(double x, double y, double z)
{
    // 22.5 is half of a 45 degree vertical field of view. The eye looks along negative z, so (0,
    // 0, -1) lands on (320, 240), the middle of the window.
    const double focal = 1.0 / std::tan(22.5 * M_PI / 180.0);
    const double aspect = 640.0 / 480.0;
    const double ndcX = focal / aspect * x / -z;
    const double ndcY = focal * y / -z;
    // Window y counts down from the top, so the upward y is subtracted from 480.
    return {(ndcX + 1.0) * 320.0, 480.0 - (ndcY + 1.0) * 240.0};
}

} // namespace scene_testing
