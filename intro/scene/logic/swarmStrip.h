#pragma once
// The sphere swarm as one quad strip in clip coordinates, so that it is one draw under
// identity matrices instead of one draw and one matrix per sphere.
//
// The points are computed as Mesa's llvmpipe computes them for a sphere drawn under its own
// translation, operation for operation in single precision: glTranslatef makes the fourth
// column of the model-view matrix M,
//   T[r] = ((M[r] x + M[4 + r] y) + M[8 + r] z) + M[12 + r],
// the combined matrix is the projection P times that, each element
//   ((P(r,0) A(0,c) + P(r,1) A(1,c)) + P(r,2) A(2,c)) + P(r,3) A(3,c),
// and the fixed-function vertex program takes a point (x, y, z, 1) to
//   fma(1, C3, fma(z, C2, fma(y, C1, x C0)))
// column by column, the multiply-adds fused. Under identity matrices the same program hands
// these values on unchanged. Where the driver rounds differently, a point moves by a rounding
// step, and a sphere's edge pixels by a level or so.
//
// Between two spheres come the last point of the one and the first point of the next, each
// twice: quads without area, so every quad of a sphere keeps its four points in their order.

#include <cstddef>
#include <vector>

#include "intro/scene/logic/introState.h"
#include "intro/scene/logic/sphereMesh.h"

namespace show {

struct SwarmStrip {
    std::vector<float> clip;    // x, y, z, w per point
    std::vector<float> coords;  // s, t per point
    std::vector<float> colours; // red, green, blue, alpha per point
    std::size_t points = 0;     // the points in use; the vectors only grow
};

// Starts a strip for the spheres under projection and modelView (column-major, as OpenGL
// hands them out).
class SwarmStripBuilder {
public:
    SwarmStripBuilder(const std::vector<MeshVertex>& joinedSphere, const float* projection,
                      const float* modelView);

    void begin(SwarmStrip& strip, std::size_t spheres) const;
    // Appends sphere at its position, in its colour.
    void add(SwarmStrip& strip, const Sphere& sphere);

private:
    void put(SwarmStrip& strip, const MeshVertex& vertex, const float* column3,
             const float* colour) const;

    const std::vector<MeshVertex>& mesh_;
    float projection_[16];
    float modelView_[16];
    float combined_[16]; // P M: its first three columns serve every sphere
    float lastColumn3_[4] = {};
    const float* lastColour_ = nullptr;
};

} // namespace show
