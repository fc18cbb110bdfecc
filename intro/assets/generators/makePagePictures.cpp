// makepagepictures OUTDIR: writes DATA_1.tga, DATA_3.tga and DATA_2.tga, the pictures of pages
// 0, 1 and 6: a wizard's hat, an open book with a quill, a wand with a star.
//
// 64 x 64, 24 bits, stored bottom row first. The intro adds them onto the cloth, so black is
// transparent and every colour brightens what lies beneath; they are kept from full white so
// that the cloth shows through.

#include <algorithm>
#include <cmath>

#include "intro/assets/generators/canvas.h"
#include "intro/assets/generators/outputFile.h"
#include "intro/assets/generators/shapes.h"

namespace {

using namespace assets;

constexpr int size = 64;
constexpr Colour starGold = {200, 160, 40};

Paint flat(Colour colour)
{
    return [colour](double, double) { return colour; };
}

// Lighter towards the upper left, as if lit from there.
Paint lit(Colour dark, Colour light, Point from, Point to)
{
    // t is the pixel's position projected on the line through from and to: 0 at from, the light
    // end, and 1 at to. For the hat's brim, from (6, 44) to (58, 56), the centre (32, 50) gives
    // (26 * 52 + 6 * 12) / 2848 = 0.5. The two points must differ, or this divides by zero.
    return [=](double x, double y) {
        const double vx = to.x - from.x;
        const double vy = to.y - from.y;
        const double t = ((x - from.x) * vx + (y - from.y) * vy) / (vx * vx + vy * vy);
        return mix(light, dark, std::clamp(t, 0.0, 1.0));
    };
}

// The glow falls off as exp(-(d / radius)^2), to about 0.37 of the colour at radius. At the disc's
// edge, 2.5 radii out, the factor is 0.002: a channel of 90 is down to 0.17, less than one 8-bit
// step, so the cut leaves no visible rim.
void addGlow(Canvas& canvas, Point centre, double radius, Colour colour)
{
    canvas.add(
        disc(centre, radius * 2.5),
        [=](double x, double y) {
            return colour *
                   std::exp(-std::pow(std::hypot(x - centre.x, y - centre.y) / radius, 2.0));
        },
        0, 0, size, size);
}

// Uniting the two strokes into one region makes their crossing count once; two separate add calls
// would brighten the centre twice.
void addSparkle(Canvas& canvas, Point centre, double length, Colour colour)
{
    const Region cross =
        unite(stroke({centre.x - length, centre.y}, {centre.x + length, centre.y}, 0.5),
              stroke({centre.x, centre.y - length}, {centre.x, centre.y + length}, 0.5));
    canvas.add(cross, flat(colour), 0, 0, size, size);
}

// turn is in radians; with y growing downwards, a positive turn leans the top point to the right.
void fillStar(Canvas& canvas, Point centre, double outer, double inner, Colour colour,
              double turn = 0)
{
    canvas.fill(polygon(starCorners(centre, 5, outer, inner, turn)), flat(colour), 0, 0, size,
                size);
}

// Painted back to front: the cone's base lies on the brim's centre row, y = 50, so the front half
// of the brim stays visible below it, and the band and ornaments go on last.
Canvas wizardHat()
{
    Canvas canvas(size, size);
    const Colour deep = {30, 20, 110};
    const Colour bright = {90, 70, 220};
    canvas.fill(ellipse({32, 50}, 29, 7), lit(deep, bright, {6, 44}, {58, 56}), 0, 0, size, size);
    const Region cone =
        polygon({{15, 50}, {49, 50}, {41, 28}, {38, 16}, {47, 7}, {34, 12}, {27, 27}});
    canvas.fill(cone, lit(deep, bright, {18, 20}, {48, 50}), 0, 0, size, size);
    const Region band = polygon({{16, 47}, {48, 47}, {46, 41}, {18, 41}});
    canvas.fill(band, lit({120, 90, 20}, {220, 180, 60}, {16, 41}, {48, 47}), 0, 0, size, size);
    fillStar(canvas, {30, 33}, 4.5, 1.9, starGold);
    fillStar(canvas, {38, 22}, 3, 1.3, starGold, 0.3);
    // Cutting away a disc shifted 1.5 right and 1 up leaves a crescent, thickest at the lower
    // left.
    canvas.fill(subtract(disc({39, 34}, 3.2), disc({40.5, 33}, 2.8)), flat({200, 200, 150}), 0, 0,
                size, size);
    addGlow(canvas, {47, 7}, 3, {90, 80, 40});
    addSparkle(canvas, {47, 7}, 4, {120, 110, 60});
    return canvas;
}

// The cover goes first and reaches 3 pixels further out than the pages on the left and right, so a
// rim of it shows. The quill comes last because it lies across the written lines.
Canvas bookAndQuill()
{
    Canvas canvas(size, size);
    const Colour cover = {110, 20, 30};
    canvas.fill(polygon({{3, 24}, {32, 29}, {61, 24}, {61, 54}, {32, 58}, {3, 54}}), flat(cover), 0,
                0, size, size);
    const Colour paper = {170, 150, 105};
    const Colour shade = {95, 80, 55};
    canvas.fill(polygon({{6, 22}, {19, 21}, {31, 26}, {31, 55}, {19, 50}, {6, 51}}),
                lit(shade, paper, {31, 40}, {6, 40}), 0, 0, size, size);
    canvas.fill(polygon({{58, 22}, {45, 21}, {33, 26}, {33, 55}, {45, 50}, {58, 51}}),
                lit(shade, paper, {33, 40}, {58, 40}), 0, 0, size, size);
    // The rows start at y = 28 to 48 and slope down towards the fold as the pages do; the
    // right-hand stroke mirrors the left one about x = 32 (9 becomes 55, 28 becomes 36).
    for (int line = 0; line < 6; ++line) {
        const double y = 28 + line * 4;
        canvas.fill(stroke({9, y - 0.5}, {28, y + 2}, 0.45), flat({60, 45, 30}), 0, 0, size, size);
        canvas.fill(stroke({36, y + 2}, {55, y - 0.5}, 0.45), flat({60, 45, 30}), 0, 0, size, size);
    }
    const Region feather = polygon({{40, 36}, {45, 20}, {52, 9}, {60, 3}, {58, 12}, {50, 24}});
    canvas.fill(feather, lit({90, 100, 140}, {200, 210, 230}, {60, 3}, {40, 36}), 0, 0, size, size);
    canvas.fill(stroke({37, 42}, {58, 6}, 0.6), flat({230, 220, 200}), 0, 0, size, size);
    return canvas;
}

// The glow comes first so that wand and star are painted over it. Both stars share its centre and
// one turn, which keeps their points aligned.
Canvas wandAndStar()
{
    Canvas canvas(size, size);
    addGlow(canvas, {42, 21}, 9, {70, 50, 90});
    canvas.fill(stroke({10, 56}, {36, 28}, 2.2),
                lit({40, 25, 15}, {120, 80, 45}, {10, 56}, {36, 28}), 0, 0, size, size);
    canvas.fill(stroke({31, 33.5}, {36, 28}, 2.3), flat({210, 210, 220}), 0, 0, size, size);
    fillStar(canvas, {42, 21}, 13, 5.5, {220, 180, 50}, 0.2);
    fillStar(canvas, {42, 21}, 6, 2.6, {250, 235, 150}, 0.2);
    addSparkle(canvas, {20, 14}, 3, {150, 130, 160});
    addSparkle(canvas, {57, 40}, 2.5, {140, 120, 170});
    addSparkle(canvas, {52, 6}, 2, {120, 110, 150});
    addSparkle(canvas, {27, 44}, 2, {110, 90, 140});
    return canvas;
}

bool writePicture(const GeneratorArgs& args, const char* name, const Canvas& canvas)
{
    return writeTgaFile("makepagepictures", args.outDir, name, canvas.quantize(),
                        RowOrder::bottomFirst);
}

} // namespace

int main(int argc, char** argv)
{
    GeneratorArgs args;
    if (!parseGeneratorArgs(argc, argv, false, args)) {
        return 2;
    }
    // && stops at the first picture that can't be written; the ones before it stay on disk.
    const bool written = writePicture(args, "DATA_1.tga", wizardHat()) &&
                         writePicture(args, "DATA_3.tga", bookAndQuill()) &&
                         writePicture(args, "DATA_2.tga", wandAndStar());
    return written ? 0 : 1;
}
