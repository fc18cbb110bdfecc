/*
 * Checks how the swarm is put into one batch of triangles. sphereTriangles turns the strips of a
 * mesh into shared points and an index list for one sphere; SwarmBatchBuilder then repeats that
 * sphere for each one added, with clip coordinates worked out on the CPU. The first test compares
 * the triangles with those derived from the strips, the second compares the batch with the same
 * matrix products done in double precision. A batch is started with begin and the number of
 * spheres before add is called.
 */
#include "intro/scene/logic/swarmBatch.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace {

using scene::logic::MeshVertex;

bool samePosition(const MeshVertex& a, const MeshVertex& b)
{
    return a.position[0] == b.position[0] && a.position[1] == b.position[1] &&
           a.position[2] == b.position[2];
}

// Each quad a b c d of the strips (a = strip[2q], b = strip[2q + 1], c = strip[2q + 3],
// d = strip[2q + 2]) becomes d a c and a b c, without the one of the two that has no area.
TEST(SwarmBatch, EachSphereIsItsMeshPointsOnceAndTheTrianglesOfItsQuads)
{
    const scene::logic::SphereMesh mesh = scene::logic::buildSphereMesh(0.1, 5, 5);
    const scene::logic::SphereTriangles sphere = scene::logic::sphereTriangles(mesh, 5, 5);
    // There are 6 stack lines of 6 points, seam and poles included, hence 36. The 25 quads would
    // give 50 triangles, but 5 at each pole have no area, which leaves 40.
    ASSERT_EQ(sphere.points.size(), 36u);
    ASSERT_EQ(sphere.indices.size(), 3u * 40u);
    // The texture coordinates are part of the key because points on the seam and at the poles
    // share a position and differ only there.
    auto key = [](const MeshVertex& v) {
        return std::array<float, 5>{v.position[0], v.position[1], v.position[2], v.texCoord[0],
                                    v.texCoord[1]};
    };
    // A set ignores the order of the triangles but not that of the corners within one, so a
    // triangle with its winding turned round would not match.
    std::set<std::array<std::array<float, 5>, 3>> wanted;
    for (int j = 0; j < 5; ++j) {
        const MeshVertex* strip = &mesh.strips[static_cast<std::size_t>(12 * j)];
        for (int q = 0; q < 5; ++q) {
            const MeshVertex& a = strip[2 * q];
            const MeshVertex& b = strip[2 * q + 1];
            const MeshVertex& c = strip[2 * q + 3];
            const MeshVertex& d = strip[2 * q + 2];
            // In the last strip a and d are both the south pole, so this triangle drops out there;
            // in the first strip b and c are both the north pole and the other one does.
            if (!samePosition(d, a))
                wanted.insert({key(d), key(a), key(c)});
            if (!samePosition(b, c))
                wanted.insert({key(a), key(b), key(c)});
        }
    }
    std::set<std::array<std::array<float, 5>, 3>> made;
    for (std::size_t t = 0; t < sphere.indices.size(); t += 3) {
        const MeshVertex& p = sphere.points[sphere.indices[t]];
        const MeshVertex& q = sphere.points[sphere.indices[t + 1]];
        const MeshVertex& r = sphere.points[sphere.indices[t + 2]];
        EXPECT_FALSE(samePosition(p, q) || samePosition(q, r) || samePosition(p, r)) << t / 3;
        made.insert({key(p), key(q), key(r)});
    }
    EXPECT_EQ(made, wanted);
}

// The clip coordinates are those of the matrices in double precision, to float rounding;
// each sphere's triangles point at its own points, in its colour.
TEST(SwarmBatch, PointsAreTheMatricesProductsAndEachSphereKeepsItsColour)
{
    const scene::logic::SphereMesh mesh = scene::logic::buildSphereMesh(0.1, 5, 5);
    const scene::logic::SphereTriangles sphere = scene::logic::sphereTriangles(mesh, 5, 5);
    // A perspective projection and a turned, scaled, moved model-view, column-major.
    const float projection[16] = {1.81f, 0, 0,       0,  0, 2.41f, 0,     0,
                                  0,     0, -1.002f, -1, 0, 0,     -0.2f, 0};
    const float modelView[16] = {0.8f, 0.3f, 0,     0, -0.3f, 0.8f,  0,   0,
                                 0,    0,    0.85f, 0, 0.1f,  -0.4f, -13, 1};
    const scene::logic::SwarmBatchBuilder builder(sphere, projection, modelView);
    scene::logic::SwarmBatch batch;
    scene::logic::Sphere spheres[2];
    spheres[0] = {1.5f, -2.0f, 0.25f, {1.0f, 0.0f, 1.0f, 1.0f}};
    spheres[1] = {-0.5f, 0.75f, -1.0f, {0.2f, 0.4f, 0.6f, 0.8f}};
    builder.begin(batch, 2);
    builder.add(batch, spheres[0]);
    builder.add(batch, spheres[1]);
    ASSERT_EQ(batch.points, 72u);
    ASSERT_EQ(batch.indexCount, 240u);
    for (std::size_t k = 0; k < batch.points; ++k) {
        // Points follow sphere by sphere, 36 each: k = 40 is point 4 of the second sphere.
        const scene::logic::Sphere& s = spheres[k / 36];
        const MeshVertex& v = sphere.points[k % 36];
        // The sphere's place is added to the mesh point before the model-view matrix, so the swarm
        // turns and scales as a whole.
        const double model[4] = {double(v.position[0]) + s.x, double(v.position[1]) + s.y,
                                 double(v.position[2]) + s.z, 1.0};
        double eye[4] = {0, 0, 0, 0};
        // Column-major order puts row r of column c at c * 4 + r.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                eye[r] += double(modelView[c * 4 + r]) * model[c];
        for (int r = 0; r < 4; ++r) {
            double clip = 0;
            for (int c = 0; c < 4; ++c)
                clip += double(projection[c * 4 + r]) * eye[c];
            // The tolerance grows with the size of the value, since float rounding does.
            EXPECT_NEAR(batch.clip[k * 4 + r], clip, 1e-5 * (1 + std::fabs(clip))) << k << " " << r;
        }
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(batch.colours[k * 4 + c], s.colour[c]);
        EXPECT_EQ(batch.coords[k * 2], v.texCoord[0]);
    }
    // The indices of the second sphere start at 120 and are raised by 36, the number of points
    // before its own.
    for (std::size_t i = 0; i < batch.indexCount; ++i)
        EXPECT_EQ(batch.indices[i], sphere.indices[i % 120] + (i < 120 ? 0u : 36u));
}

} // namespace
