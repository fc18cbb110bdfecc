#pragma once
// A painting surface with colour channels as doubles from 0 to 255, so that layers of
// gradients, noise and shapes add up without rounding; quantize() rounds once at the end.

#include <functional>
#include <vector>

#include "intro/assets/generators/picture.h"

namespace assets {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};

Colour operator+(Colour a, Colour b);
Colour operator*(Colour c, double k);
Colour mix(Colour a, Colour b, double t); // a at t = 0, b at t = 1

// Point (x, y) in pixel units: pixel (i, j) covers [i, i + 1) x [j, j + 1).
using Region = std::function<bool(double x, double y)>;
using Paint = std::function<Colour(double x, double y)>;

// A coverage value from 0 to 1 per pixel, for lettering and glows.
struct Mask {
    Mask(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0.0) {}
    double& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    double at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }

    int width;
    int height;
    std::vector<double> values;
};

// Three passes of a box filter of 2 * radius + 1 pixels across and down: close to a Gaussian
// blur. Pixels beyond the edges count as 0.
void blurMask(Mask& mask, int radius);

class Canvas {
public:
    Canvas(int width, int height, Colour fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Colour& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Colour& at(int x, int y) const
    {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }

    // Every pixel := paint at its centre.
    void paintAll(const Paint& paint);
    // Covers the part of the box [x0, x1) x [y0, y1) inside region with paint, blending each
    // pixel by the share of its samples x samples points that lie inside (anti-aliasing).
    void fill(const Region& region, const Paint& paint, int x0, int y0, int x1, int y1,
              int samples = 4);
    // The same, but adds paint times the covered share instead of blending: glows and sparkles.
    void add(const Region& region, const Paint& paint, int x0, int y0, int x1, int y1,
             int samples = 4);

    // Blends or adds paint by the mask's coverage; the mask has the canvas's size.
    void fill(const Mask& mask, const Paint& paint);
    void add(const Mask& mask, const Paint& paint);

    // Rounds every channel to the nearest whole number, clamped to 0..255.
    Picture quantize() const;

private:
    template <typename Combine>
    void cover(const Region& region, const Paint& paint, int x0, int y0, int x1, int y1,
               int samples, Combine combine);

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

} // namespace assets
