#pragma once
// The sphere swarm as one batch of triangles in clip coordinates, so that it is one draw under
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
// column by column, each multiply-add rounded once. Under identity matrices the same program
// hands these values on unchanged.
//
// Each sphere is its (slices + 1) (stacks + 1) mesh points once, and the triangles of its
// quads, each quad a b c d of a stack strip (sphereMesh.h) cut as llvmpipe cuts a quad of a
// strip it does not clip: d a c and a b c. The triangles at the poles that have no area are
// left out. A quad lies in one plane and is convex on the screen, so the cut changes no pixel
// it covers; where the driver rounds differently, a sphere's pixels differ by a level or so.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "intro/scene/logic/introState.h"
#include "intro/scene/logic/sphereMesh.h"

namespace show {

struct SwarmBatch {
    std::vector<float> clip;            // x, y, z, w per point
    std::vector<float> coords;          // s, t per point
    std::vector<float> colours;         // red, green, blue, alpha per point
    std::vector<std::uint32_t> indices; // three points per triangle
    std::size_t points = 0;             // the points in use; the vectors only grow
    std::size_t indexCount = 0;         // the indices in use
};

// One sphere's points and triangles, from the mesh's strips.
struct SphereTriangles {
    std::vector<MeshVertex> points;
    std::vector<std::uint32_t> indices; // into points
};

SphereTriangles sphereTriangles(const SphereMesh& mesh, int slices, int stacks);

// Batches spheres under projection and modelView (column-major, as OpenGL hands them out).
class SwarmBatchBuilder {
public:
    SwarmBatchBuilder(const SphereTriangles& sphere, const float* projection,
                      const float* modelView);

    void begin(SwarmBatch& batch, std::size_t spheres) const;
    // Appends sphere at its position, in its colour.
    void add(SwarmBatch& batch, const Sphere& sphere) const;

private:
    const SphereTriangles& sphere_;
    float projection_[16];
    float modelView_[16];
    float combined_[16]; // P M: its first three columns serve every sphere
};

} // namespace show
