/*
 * Paints colours, shapes and masks onto a grid of floating-point pixels and turns the result into
 * a byte picture. Shapes go through cover(), which measures how much of each pixel a region takes
 * and leaves the mixing to its caller; masks bring that share ready-made, often softened by
 * blurMask(). Sums may leave 0 to 255 while painting, since only quantize() clamps.
 */
#include "intro/assets/generators/canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

Colour operator+(Colour a, Colour b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Colour operator*(Colour c, double k)
{
    return {c.r * k, c.g * k, c.b * k};
}
// t is not clamped: 100 and 200 at 0.25 give 125, but a t above 1 overshoots b.
Colour mix(Colour a, Colour b, double t)
{
    return a * (1 - t) + b * t;
}

// The cast comes before the multiplication, so the product is computed in std::size_t and not in
// int.
Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill)
{
}

void Canvas::paintAll(const Paint& paint)
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            at(x, y) = paint(x + 0.5, y + 0.5);
        }
    }
}

template <typename Combine>
void Canvas::cover(const Region& region, const Paint& paint, int x0, int y0, int x1, int y1,
                   int samples, Combine combine)
{
    // Clipping to the canvas lets callers pass boxes that reach past its edges; at() does no range
    // check.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    const double step = 1.0 / samples;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Tests the centres of a samples x samples grid: with 4 they lie at 0.125,
                    // 0.375, 0.625 and 0.875, and 4 hits of 16 make a share of 0.25. Paint is
                    // asked once per pixel, at its centre, and only after a hit.
                    inside += region(x + (sx + 0.5) * step, y + (sy + 0.5) * step) ? 1 : 0;
                }
            }
            if (inside > 0) {
                const double share = static_cast<double>(inside) / (samples * samples);
                at(x, y) = combine(at(x, y), paint(x + 0.5, y + 0.5), share);
            }
        }
    }
}

void Canvas::fill(const Region& region, const Paint& paint, int x0, int y0, int x1, int y1,
                  int samples)
{
    cover(region, paint, x0, y0, x1, y1, samples,
          [](Colour old, Colour ink, double share) { return mix(old, ink, share); });
}

void Canvas::add(const Region& region, const Paint& paint, int x0, int y0, int x1, int y1,
                 int samples)
{
    cover(region, paint, x0, y0, x1, y1, samples,
          [](Colour old, Colour ink, double share) { return old + ink * share; });
}

void Canvas::fill(const Mask& mask, const Paint& paint)
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (mask.at(x, y) > 0) {
                // Capped at 1 so that a stronger mask value cannot push the blend past the paint;
                // the adding version below uses the value uncapped.
                at(x, y) = mix(at(x, y), paint(x + 0.5, y + 0.5), std::min(mask.at(x, y), 1.0));
            }
        }
    }
}

void Canvas::add(const Mask& mask, const Paint& paint)
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (mask.at(x, y) > 0) {
                at(x, y) = at(x, y) + paint(x + 0.5, y + 0.5) * mask.at(x, y);
            }
        }
    }
}

namespace {

// One box-filter pass along a line of count values, step apart in values.
void boxPass(std::vector<double>& values, std::size_t first, std::size_t step, int count,
             int radius)
{
    // A copy is needed because results overwrite values while the sliding window still has to
    // subtract the old ones.
    std::vector<double> line(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        line[static_cast<std::size_t>(i)] = values[first + static_cast<std::size_t>(i) * step];
    }
    // The sum starts as the window around index 0, then drops one value and gains one per step, so
    // the cost per value does not grow with the radius. With radius 1, 3 0 0 becomes 1 1 0.
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        sum += i >= 0 && i < count ? line[static_cast<std::size_t>(i)] : 0;
    }
    for (int i = 0; i < count; ++i) {
        values[first + static_cast<std::size_t>(i) * step] = sum / (2 * radius + 1);
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        sum -= leaving >= 0 ? line[static_cast<std::size_t>(leaving)] : 0;
        sum += entering < count ? line[static_cast<std::size_t>(entering)] : 0;
    }
}

} // namespace

void blurMask(Mask& mask, int radius)
{
    for (int pass = 0; pass < 3; ++pass) {
        // Rows have neighbours 1 apart, columns width apart. Three rounds spread a value up to 3 *
        // radius pixels each way.
        for (int y = 0; y < mask.height; ++y) {
            boxPass(mask.values, static_cast<std::size_t>(y) * mask.width, 1, mask.width, radius);
        }
        for (int x = 0; x < mask.width; ++x) {
            boxPass(mask.values, static_cast<std::size_t>(x), static_cast<std::size_t>(mask.width),
                    mask.height, radius);
        }
    }
}

namespace {

std::uint8_t toByte(double channel)
{
    // Clamps before the cast, which would otherwise wrap 260 to 4. The bounds are long to match
    // what lround returns.
    return static_cast<std::uint8_t>(std::clamp(std::lround(channel), 0L, 255L));
}

} // namespace

Picture Canvas::quantize() const
{
    Picture picture(width_, height_);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        picture.pixels[i] = {toByte(pixels_[i].r), toByte(pixels_[i].g), toByte(pixels_[i].b)};
    }
    return picture;
}

} // namespace assets
