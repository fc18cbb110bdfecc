// makecloth OUTDIR: writes DATA_BACK.tga, the cloth that carries the page text.
//
// 256 x 256, 24 bits, stored top row first. A dark indigo fabric: a fine weave of warp and weft,
// cloudy dyeing from fractal noise, darker edges and a thin gold seam around it. The page text
// adds its font cells onto the cloth (grey 60 everywhere, white glyphs), so the cloth stays dark
// for the glyphs to stand out. The cloth maps the first stored row to its bottom edge; the
// picture is symmetric from top to bottom apart from the noise, so it needs no turning.

#include <algorithm>
#include <cmath>

#include "intro/assets/generators/canvas.h"
#include "intro/assets/generators/noise.h"
#include "intro/assets/generators/outputFile.h"

namespace {

using namespace assets;

constexpr int size = 256;
constexpr Colour deepDye = {6, 0, 34};
constexpr Colour paleDye = {44, 12, 80};
constexpr Colour seamGold = {118, 86, 34};

// Threads two texels wide, crossing over and under each other in a plain weave: a texel is on
// top of a warp or a weft thread by the checkerboard of thread pairs, and each thread is a
// little brighter along its middle.
double weave(double x, double y)
{
    const int column = static_cast<int>(x) / 2;
    const int row = static_cast<int>(y) / 2;
    const bool warpOnTop = (column + row) % 2 == 0;
    const double across = warpOnTop ? std::fmod(x, 2.0) : std::fmod(y, 2.0);
    return 0.7 + 0.3 * std::sin(across / 2.0 * M_PI);
}

// 1 in the middle, falling towards 0.6 at the edges.
double vignette(double x, double y)
{
    const double dx = (x - size / 2.0) / (size / 2.0);
    const double dy = (y - size / 2.0) / (size / 2.0);
    return 1.0 - 0.4 * std::pow(std::max(std::abs(dx), std::abs(dy)), 4.0);
}

// The distance in texels from the seam that runs 7 texels inside the edge.
double seamDistance(double x, double y)
{
    const double inset = 7.0;
    const double fromEdge = std::min(std::min(x, size - x), std::min(y, size - y));
    return std::abs(fromEdge - inset);
}

Colour cloth(double x, double y)
{
    const double dye = fractalNoise(x / 48.0, y / 48.0, 4, 11);
    const double fibre = fractalNoise(x / 3.0, y / 3.0, 2, 23);
    Colour colour = mix(deepDye, paleDye, std::clamp((dye - 0.3) * 1.6, 0.0, 1.0));
    colour = colour * (weave(x, y) * (0.85 + 0.3 * fibre) * vignette(x, y));
    const double seam = std::max(0.0, 1.0 - seamDistance(x, y) / 1.2);
    return mix(colour, seamGold * (0.8 + 0.4 * fibre), seam);
}

} // namespace

int main(int argc, char** argv)
{
    GeneratorArgs args;
    if (!parseGeneratorArgs(argc, argv, false, args)) {
        return 2;
    }
    Canvas canvas(size, size);
    canvas.paintAll(cloth);
    return writeTgaFile("makecloth", args.outDir, "DATA_BACK.tga", canvas.quantize(),
                        RowOrder::topFirst)
               ? 0
               : 1;
}
