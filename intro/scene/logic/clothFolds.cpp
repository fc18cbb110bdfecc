/*
 * Projects the cloth's points to viewport pixels as OpenGL does, then compares the turning sense
 * of the triangles of each cell. One point not in front of the eye, one triangle too thin, or two
 * that turn opposite ways end the test with false.
 */
#include "intro/scene/logic/clothFolds.h"

#include <algorithm>
#include <cmath>

namespace scene::logic {

namespace {

constexpr double leastHeight = 1.0 / 16.0; // pixels

struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;
};

double element(const float* matrix, int row, int column)
{
    return matrix[column * 4 + row];
}

// Twice the signed area of triangle a b c, and whether it is high enough to count.
int turnOf(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c)
{
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double longest =
        std::max({std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - b.x, c.y - b.y),
                  std::hypot(a.x - c.x, a.y - c.y)});
    // cross is twice the area, so cross / longest is the height over the longest side: 1 over a
    // side of 20 gives 0.05, below 0.0625, and counts as no turn. Testing for zero first avoids a
    // division by zero when all three points coincide.
    if (longest == 0.0 || std::abs(cross) / longest < leastHeight) {
        return 0;
    }
    return cross > 0 ? 1 : -1;
}

} // namespace

bool clothLiesFlatOnScreen(const Grid& grid, const float* projection, const float* modelView,
                           int width, int height)
{
    double matrix[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += element(projection, row, k) * element(modelView, k, column);
            }
            matrix[row][column] = sum;
        }
    }
    ScreenPoint screen[gridSize][gridSize];
    for (int i = 0; i < gridSize; ++i) {
        for (int j = 0; j < gridSize; ++j) {
            const GridPoint& p = grid[i][j];
            double clip[4];
            for (int row = 0; row < 4; ++row) {
                clip[row] = matrix[row][0] * p.x + matrix[row][1] * p.y + matrix[row][2] * p.z +
                            matrix[row][3];
            }
            // Written as a negation so that a NaN fails too; it also keeps a zero or negative w
            // out of the divisions below.
            if (!(clip[3] > 1e-6)) {
                return false;
            }
            screen[i][j] = {(clip[0] / clip[3] + 1.0) * 0.5 * width,
                            (clip[1] / clip[3] + 1.0) * 0.5 * height};
        }
    }
    int turn = 0;
    for (int i = 0; i < cellCount; ++i) {
        for (int j = 0; j < cellCount; ++j) {
            const ScreenPoint& a = screen[i][j];
            const ScreenPoint& b = screen[i][j + 1];
            const ScreenPoint& c = screen[i + 1][j + 1];
            const ScreenPoint& d = screen[i + 1][j];
            // The first two triangles cut the cell along a-c, the last two along b-d; a cell that
            // is not convex turns both ways in one of the cuts.
            for (const int t :
                 {turnOf(a, b, c), turnOf(a, c, d), turnOf(a, b, d), turnOf(b, c, d)}) {
                // turn stays 0 until the first triangle sets the sense for the whole cloth.
                if (t == 0 || (turn != 0 && t != turn)) {
                    return false;
                }
                turn = t;
            }
        }
    }
    return true;
}

} // namespace scene::logic
