// makebackdrop OUTDIR FONTFILE: writes DATA_LOGO.tga, the backdrop behind the cloth.
//
// 512 x 512, 24 bits, stored top row first. A night sky over dark hills: a violet haze, stars,
// a crescent moon on the left and a wizard's tower on the right, the title "LUMIVANE" at the
// top right and two lines naming the game at the bottom left. The window shows rows 44 to
// 467 only. The grown page, turned by -6.55 degrees, covers the middle: its upper edge runs
// from about row 69 at column 110 down to row 106 at column 434, its lower edge from row 413
// at column 70 down to row 450 at column 394, and its sides stand near columns 70 to 110 and
// 394 to 434. So the title ends at column 499 with its baseline at row 79, above the upper
// edge where the page does not reach, and the caption begins at column 13 with its baselines
// at rows 443 and 458, below the lower edge; the moon and the tower stand beside the page.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "intro/assets/generators/canvas.h"
#include "intro/assets/generators/lettering.h"
#include "intro/assets/generators/noise.h"
#include "intro/assets/generators/outputFile.h"
#include "intro/assets/generators/shapes.h"

namespace {

using namespace assets;

constexpr int size = 512;
constexpr Colour zenith = {2, 3, 16};
constexpr Colour horizon = {34, 12, 58};
constexpr Colour haze = {70, 22, 90};
constexpr Colour hillColour = {5, 3, 12};
constexpr Colour gold = {255, 214, 120};
constexpr Colour paleGold = {255, 244, 200};
constexpr Colour moonLight = {255, 246, 215};

double hillTop(double x)
{
    return 440.0 - 34.0 * fractalNoise(x / 90.0, 3.5, 3, 5) -
           18.0 * std::pow(std::abs(x - size / 2.0) / (size / 2.0), 2.0);
}

Colour sky(double x, double y)
{
    const double t = std::clamp(y / size, 0.0, 1.0);
    const Colour base = mix(zenith, horizon, t * t);
    const double cloud = fractalNoise(x / 110.0, y / 70.0, 5, 41);
    const double band = std::exp(-std::pow((y - 300.0) / 130.0, 2.0));
    return base + haze * (std::max(0.0, cloud - 0.45) * 1.6 * band);
}

// Stars as small Gaussian dots, brightest few with four spikes.
void addStars(Canvas& canvas)
{
    for (int i = 0; i < 420; ++i) {
        const double x = latticeValue(i, 0, 77) * size;
        const double y = latticeValue(i, 1, 77) * 460.0;
        const double brightness = std::pow(latticeValue(i, 2, 77), 3.0) * 230.0 + 25.0;
        const double tint = latticeValue(i, 3, 77);
        const Colour colour = mix({brightness * 0.8, brightness * 0.85, brightness},
                                  {brightness, brightness * 0.9, brightness * 0.75}, tint);
        const double spread = brightness > 150 ? 0.9 : 0.55;
        const double spike = brightness > 190 ? 5.0 : 0.0;
        const int reach = 3 + static_cast<int>(spike);
        canvas.add([&](double px,
                       double py) { return std::abs(px - x) < reach && std::abs(py - y) < reach; },
                   [&](double px, double py) {
                       const double dx = px - x;
                       const double dy = py - y;
                       double glow = std::exp(-(dx * dx + dy * dy) / (2 * spread * spread));
                       if (spike > 0) {
                           glow += 0.5 * std::exp(-std::abs(dx) / spike - dy * dy * 2) +
                                   0.5 * std::exp(-std::abs(dy) / spike - dx * dx * 2);
                       }
                       return colour * glow;
                   },
                   static_cast<int>(x) - reach, static_cast<int>(y) - reach,
                   static_cast<int>(x) + reach + 1, static_cast<int>(y) + reach + 1, 1);
    }
}

void drawMoon(Canvas& canvas)
{
    const Point centre = {44, 150};
    const double radius = 24;
    canvas.add(
        disc(centre, 70),
        [&](double x, double y) {
            const double d = std::hypot(x - centre.x, y - centre.y);
            return Colour{60, 52, 70} * std::exp(-std::pow(std::max(0.0, d - radius) / 22.0, 2.0));
        },
        0, 70, 120, 230);
    const Region crescent =
        subtract(disc(centre, radius), disc({centre.x + 11, centre.y - 6}, radius - 2));
    canvas.fill(
        crescent,
        [&](double x, double y) {
            return moonLight * (0.85 + 0.15 * fractalNoise(x / 6.0, y / 6.0, 2, 9));
        },
        0, 110, 90, 190);
}

void drawHills(Canvas& canvas)
{
    canvas.fill([](double x, double y) { return y > hillTop(x); },
                [](double, double y) {
                    return mix(hillColour, {14, 6, 26}, std::clamp((470 - y) / 60.0, 0.0, 1.0));
                },
                0, 380, size, size);
}

// A slim tower with a pointed roof and one lit window, standing on the right hand hills.
void drawTower(Canvas& canvas)
{
    const Colour stone = {7, 4, 15};
    const Region body = polygon({{452, 430}, {456, 330}, {484, 330}, {488, 430}});
    const Region roof = polygon({{446, 334}, {470, 268}, {494, 334}});
    const Region flag = polygon({{470, 268}, {470, 252}, {484, 257}, {470, 262}});
    canvas.fill(
        unite(unite(body, roof), stroke({470, 268}, {470, 250}, 0.8)),
        [&](double, double) { return stone; }, 440, 240, 500, 440);
    canvas.fill(
        flag,
        [](double, double) {
            return Colour{150, 30, 120};
        },
        466, 248, 490, 266);
    const Region window =
        unite(polygon({{465, 350}, {475, 350}, {475, 364}, {465, 364}}), disc({470, 350}, 5));
    canvas.add(
        disc({470, 357}, 22),
        [](double x, double y) {
            return Colour{90, 60, 10} *
                   std::exp(-std::pow(std::hypot(x - 470, y - 357) / 12.0, 2.0));
        },
        440, 330, 500, 385);
    canvas.fill(
        window,
        [](double, double y) {
            return mix(Colour{255, 220, 110}, Colour{255, 150, 40}, (y - 345) / 19);
        },
        460, 340, 480, 366);
}

// Gold lettering with a soft glow behind it, brighter at the top of the letters.
void paintLettering(Canvas& canvas, const Mask& letters, int glowRadius, Colour glow, double top,
                    double bottom)
{
    Mask halo = letters;
    blurMask(halo, glowRadius);
    canvas.add(halo, [&](double, double) { return glow; });
    canvas.fill(letters, [&](double, double y) {
        return mix(paleGold, gold, std::clamp((y - top) / (bottom - top), 0.0, 1.0));
    });
}

// The grown page covers the middle of the window; what it leaves free is the top right,
// above its upper edge, and the bottom left, below its lower edge. The title stands in the
// one, ending 13 columns inside the picture's right edge, and the caption in two lines in the
// other, over the hills.
constexpr double titleEnd = 499;
constexpr double titleBaseline = 79;
constexpr double captionStart = 13;
constexpr double captionBaselines[] = {443, 458};

bool drawTitle(const std::string& fontFile, Canvas& canvas, std::string& error)
{
    GlyphRasterizer titleFont;
    Mask title(size, size);
    if (!titleFont.open(fontFile, 30) ||
        !stampLine(titleFont, U"LUMIVANE", LineAlign::right, titleEnd, titleBaseline, 4, title)) {
        error = titleFont.error();
        return false;
    }
    paintLettering(canvas, title, 4, {150, 70, 170}, titleBaseline - 22, titleBaseline);

    GlyphRasterizer captionFont;
    Mask caption(size, size);
    const std::u32string lines[] = {U"SIMON THE SORCERER", U"ПО-РУССКИ"};
    if (!captionFont.open(fontFile, 13)) {
        error = captionFont.error();
        return false;
    }
    for (int line = 0; line < 2; ++line) {
        if (!stampLine(captionFont, lines[line], LineAlign::left, captionStart,
                       captionBaselines[line], 1.5, caption)) {
            error = captionFont.error();
            return false;
        }
    }
    paintLettering(canvas, caption, 2, {90, 40, 110}, captionBaselines[0] - 9, captionBaselines[1]);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    GeneratorArgs args;
    if (!parseGeneratorArgs(argc, argv, true, args)) {
        return 2;
    }
    Canvas canvas(size, size);
    canvas.paintAll(sky);
    addStars(canvas);
    drawMoon(canvas);
    drawHills(canvas);
    drawTower(canvas);
    std::string error;
    if (!drawTitle(args.fontFile, canvas, error)) {
        std::cerr << "makebackdrop: " << error << '\n';
        return 1;
    }
    return writeTgaFile("makebackdrop", args.outDir, "DATA_LOGO.tga", canvas.quantize(),
                        RowOrder::topFirst)
               ? 0
               : 1;
}
