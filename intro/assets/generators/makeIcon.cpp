// makeicon OUTDIR: writes TEST_ICON.tga and TEST_ICON.ico, the intro's window icon: a gold
// star on a rounded indigo tile.
//
// TEST_ICON.tga: 32 x 32, 24 bits, stored top row first, black outside the tile.
// TEST_ICON.ico: the same picture drawn at 16, 32, 48 and 256 pixels (Explorer's small,
// medium, large and extra large icons), each a 32-bit image whose alpha is the tile's
// coverage. The drawing is laid out on a grid of 32 units; the 32-pixel image is the TGA's.

#include <algorithm>
#include <cmath>
#include <vector>

#include "intro/assets/generators/canvas.h"
#include "intro/assets/generators/icoWriter.h"
#include "intro/assets/generators/outputFile.h"
#include "intro/assets/generators/shapes.h"

namespace {

using namespace assets;

constexpr int size = 32; // units of the layout
constexpr double corner = 6;
constexpr int imageSizes[] = {16, 32, 48, 256};

Region roundedTile()
{
    const double low = 0.5 + corner;
    const double high = size - 0.5 - corner;
    return [=](double x, double y) {
        const double dx = std::max({low - x, 0.0, x - high});
        const double dy = std::max({low - y, 0.0, y - high});
        return x > 0.5 && x < size - 0.5 && y > 0.5 && y < size - 0.5 &&
               dx * dx + dy * dy < corner * corner;
    };
}

// The region and paint of the layout at pixels / size pixels per unit.
Region scaledRegion(const Region& region, double scale)
{
    return [=](double x, double y) { return region(x / scale, y / scale); };
}

Paint scaledPaint(const Paint& paint, double scale)
{
    return [=](double x, double y) { return paint(x / scale, y / scale); };
}

Canvas drawIcon(int pixels)
{
    const double scale = static_cast<double>(pixels) / size;
    Canvas canvas(pixels, pixels);
    canvas.fill(scaledRegion(roundedTile(), scale),
                scaledPaint(
                    [](double x, double y) {
                        return mix(Colour{70, 40, 150}, Colour{15, 8, 50},
                                   std::clamp((x + y) / (2.0 * size), 0.0, 1.0));
                    },
                    scale),
                0, 0, pixels, pixels);
    const Point centre = {16, 16.5};
    canvas.add(scaledRegion(disc(centre, 14), scale),
               scaledPaint(
                   [=](double x, double y) {
                       return Colour{90, 70, 40} *
                              std::exp(
                                  -std::pow(std::hypot(x - centre.x, y - centre.y) / 7.0, 2.0));
                   },
                   scale),
               0, 0, pixels, pixels);
    canvas.fill(scaledRegion(polygon(starCorners(centre, 5, 11, 4.6)), scale),
                scaledPaint(
                    [](double, double y) {
                        return mix(Colour{255, 240, 160}, Colour{230, 160, 30},
                                   std::clamp((y - 6) / 20.0, 0.0, 1.0));
                    },
                    scale),
                0, 0, pixels, pixels);
    return canvas;
}

std::vector<std::uint8_t> tileOpacity(int pixels)
{
    Canvas coverage(pixels, pixels);
    coverage.fill(
        scaledRegion(roundedTile(), static_cast<double>(pixels) / size),
        [](double, double) {
            return Colour{255, 255, 255};
        },
        0, 0, pixels, pixels);
    const Picture picture = coverage.quantize();
    std::vector<std::uint8_t> opacity;
    for (const Rgb& pixel : picture.pixels) {
        opacity.push_back(pixel.r);
    }
    return opacity;
}

} // namespace

int main(int argc, char** argv)
{
    GeneratorArgs args;
    if (!parseGeneratorArgs(argc, argv, false, args)) {
        return 2;
    }
    std::vector<IcoImage> images;
    for (const int pixels : imageSizes) {
        images.push_back({drawIcon(pixels).quantize(), tileOpacity(pixels)});
    }
    const bool written =
        writeTgaFile("makeicon", args.outDir, "TEST_ICON.tga", drawIcon(size).quantize(),
                     RowOrder::topFirst) &&
        writeOutputFile("makeicon", args.outDir, "TEST_ICON.ico", encodeIco(images));
    return written ? 0 : 1;
}
