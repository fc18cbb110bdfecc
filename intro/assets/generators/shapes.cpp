/*
 * Builds shapes as functions that tell whether a point lies inside. Each captures its parameters
 * by value, so a region outlives the call that made it, and unite and subtract wrap other regions
 * into new ones. starCorners yields only corners, to be passed to polygon.
 */
#include "intro/assets/generators/shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assets {

Region disc(Point centre, double radius)
{
    return [=](double x, double y) {
        const double dx = x - centre.x;
        const double dy = y - centre.y;
        return dx * dx + dy * dy < radius * radius;
    };
}

Region ellipse(Point centre, double radiusX, double radiusY)
{
    return [=](double x, double y) {
        const double dx = (x - centre.x) / radiusX;
        const double dy = (y - centre.y) / radiusY;
        return dx * dx + dy * dy < 1.0;
    };
}

Region stroke(Point a, Point b, double halfWidth)
{
    return [=](double x, double y) {
        const double vx = b.x - a.x;
        const double vy = b.y - a.y;
        const double length2 = vx * vx + vy * vy;
        // t is the nearest point's place along the segment; clamping it makes the ends round. When
        // a equals b, t is 0 and the stroke becomes a disc.
        double t = length2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double dx = x - (a.x + t * vx);
        const double dy = y - (a.y + t * vy);
        return dx * dx + dy * dy < halfWidth * halfWidth;
    };
}

Region polygon(std::vector<Point> corners)
{
    return [corners = std::move(corners)](double x, double y) {
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& p = corners[i];
            const Point& q = corners[j];
            // Counts the edges crossed to the right of the point. The first test skips horizontal
            // edges, so q.y - p.y is never zero here, and counts a corner shared by two edges
            // consistently.
            if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) {
                inside = !inside;
            }
        }
        return inside;
    };
}

std::vector<Point> starCorners(Point centre, int points, double outerRadius, double innerRadius,
                               double turn)
{
    std::vector<Point> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // Outer and inner corners alternate; five points give ten corners, 36 degrees apart.
        const double angle = turn + M_PI * i / points;
        const double radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(
            {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)});
    }
    return corners;
}

Region unite(Region a, Region b)
{
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

Region subtract(Region a, Region b)
{
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

} // namespace assets
