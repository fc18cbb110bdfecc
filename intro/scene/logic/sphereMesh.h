#pragma once
// One sphere of the swarm as a mesh built once: the same points, smooth normals and texture
// coordinates as a GLU quadric sphere of radius 0.1 with 5 slices and 5 stacks, and in the same
// order, so that vertex arrays draw what the quadric would.
//
// Parametrisation: slice i turns about z by theta = 2 pi i / slices, stack j goes down from
// +z by phi = pi j / stacks; the point is r (sin phi sin theta, sin phi cos theta, cos phi),
// the normal the same without r, the texture coordinate (1 - i / slices, 1 - j / stacks).
// Both poles are exact points. Each stack is a quad strip running i = 0 to slices, each step
// giving the point of stack line j + 1 and then that of line j.

#include <vector>

namespace scene::logic {

inline constexpr double sphereRadius = 0.1; // a double, as the quadric takes it
inline constexpr int sphereSlices = 5;
inline constexpr int sphereStacks = 5;

struct MeshVertex {
    float position[3];
    float normal[3];
    float texCoord[2];
};

struct SphereMesh {
    int stripLength = 0;            // vertices per stack strip: 2 (slices + 1)
    std::vector<MeshVertex> strips; // stacks strips, one after another
    std::vector<MeshVertex> quads;  // the same surface as separate quads, strip order kept
    // The strips as one quad strip: between two of them come the last point of the one and
    // the first point of the next, each twice, so that every quad of the join has no area
    // and no pixel, and every quad of a strip keeps its four points in their order.
    std::vector<MeshVertex> joined;
};

SphereMesh buildSphereMesh(double radius, int slices, int stacks);

} // namespace scene::logic
