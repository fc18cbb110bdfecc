#pragma once
// Regions for Canvas::fill and Canvas::add, in pixel units with y growing downwards.

#include <vector>

#include "intro/assets/generators/canvas.h"

namespace assets {

struct Point {
    double x = 0;
    double y = 0;
};

Region disc(Point centre, double radius);
Region ellipse(Point centre, double radiusX, double radiusY);
// All points closer than halfWidth to the segment from a to b: a stroke with round ends.
Region stroke(Point a, Point b, double halfWidth);
// Even-odd rule, so a polygon may be given in either winding.
Region polygon(std::vector<Point> corners);
// The corners of a star with the given number of points, the first one straight up.
std::vector<Point> starCorners(Point centre, int points, double outerRadius, double innerRadius,
                               double turn = 0);

Region unite(Region a, Region b);
Region subtract(Region a, Region b);

} // namespace assets
