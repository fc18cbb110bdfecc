/*
 * Builds a sphere of radius 0.1 with 5 slices and 5 stacks and checks the three forms in which the
 * mesh holds it: separate strips, single quads and one joined strip. The strips are the reference,
 * checked against the geometry of a sphere; quads and joined are then compared with them point by
 * point.
 */
#include "intro/scene/logic/sphereMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(SphereMesh, FiveStripsOfTwelvePointsOnTheSphere)
{
    const scene::logic::SphereMesh mesh = scene::logic::buildSphereMesh(0.1, 5, 5);
    // A strip has two points for each of the 6 slice lines, the first line being repeated to close
    // the ring: 2 * 6 = 12. Five strips make 60 points, and 5 * 5 quads of 4 points make 100.
    EXPECT_EQ(mesh.stripLength, 12);
    ASSERT_EQ(mesh.strips.size(), 60u);
    ASSERT_EQ(mesh.quads.size(), 100u);
    for (const scene::logic::MeshVertex& vertex : mesh.strips) {
        const float* p = vertex.position;
        const float* n = vertex.normal;
        EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 0.1f, 1e-6);
        EXPECT_NEAR(p[0], 0.1f * n[0], 1e-6);
        EXPECT_NEAR(p[1], 0.1f * n[1], 1e-6);
        EXPECT_NEAR(p[2], 0.1f * n[2], 1e-6);
    }
}

TEST(SphereMesh, PolesAreExactAndTextureCoordinatesRunDownAndAround)
{
    const scene::logic::SphereMesh mesh = scene::logic::buildSphereMesh(0.1, 5, 5);
    // First strip: stack line 1, then the north pole, for slices 0 to 5.
    const scene::logic::MeshVertex& pole = mesh.strips[1];
    EXPECT_EQ(pole.position[0], 0.0f);
    EXPECT_EQ(pole.position[1], 0.0f);
    EXPECT_EQ(pole.position[2], 0.1f);
    EXPECT_EQ(pole.texCoord[0], 1.0f);
    EXPECT_EQ(pole.texCoord[1], 1.0f);
    const scene::logic::MeshVertex& below = mesh.strips[0];
    EXPECT_EQ(below.position[0], 0.0f); // slice 0 lies toward +y
    EXPECT_GT(below.position[1], 0.0f);
    EXPECT_FLOAT_EQ(below.texCoord[1], 0.8f);
    const scene::logic::MeshVertex& seam = mesh.strips[10];
    EXPECT_EQ(seam.position[0], below.position[0]);
    EXPECT_EQ(seam.position[1], below.position[1]);
    EXPECT_EQ(seam.texCoord[0], 0.0f);
    const scene::logic::MeshVertex& south = mesh.strips[58]; // last strip: the pole, then line 4
    EXPECT_EQ(south.position[0], 0.0f);
    EXPECT_EQ(south.position[1], 0.0f);
    EXPECT_FLOAT_EQ(south.position[2], -0.1f);
    EXPECT_EQ(south.texCoord[1], 0.0f);
    // Each quad takes a strip step's points as 0, 1, 3, 2.
    EXPECT_EQ(mesh.quads[2].position[0], mesh.strips[3].position[0]);
    EXPECT_EQ(mesh.quads[3].position[1], mesh.strips[2].position[1]);
}

TEST(SphereMesh, JoinedStripKeepsEveryQuadAndAddsOnlyQuadsWithoutArea)
{
    const scene::logic::SphereMesh mesh = scene::logic::buildSphereMesh(0.1, 5, 5);
    // Each of the 4 joins between 5 strips adds 4 points, so a strip starts every 16 points.
    ASSERT_EQ(mesh.joined.size(), 5u * 12u + 4u * 4u);
    auto same = [](const scene::logic::MeshVertex& a, const scene::logic::MeshVertex& b) {
        return std::equal(a.position, a.position + 3, b.position) &&
               std::equal(a.texCoord, a.texCoord + 2, b.texCoord);
    };
    for (int stack = 0; stack < 5; ++stack) {
        for (int k = 0; k < 12; ++k)
            EXPECT_TRUE(same(mesh.joined[stack * 16 + k], mesh.strips[stack * 12 + k]));
    }
    // A quad of a quad strip is points 2q, 2q + 1, 2q + 3, 2q + 2; those of the joins have at
    // most two distinct points.
    for (int stack = 0; stack < 4; ++stack) {
        // Quads 5 to 7 cover points 10 to 17 of a stretch: the last pair of one strip, the four
        // added points and the first pair of the next.
        for (int q = 5; q < 8; ++q) {
            const std::size_t at = stack * 16 + 2 * q;
            int distinct = 0;
            for (std::size_t k = at; k < at + 4; ++k) {
                bool seen = false;
                // A point counts as distinct only if no earlier point of the same quad equals it.
                for (std::size_t m = at; m < k; ++m)
                    seen = seen || same(mesh.joined[m], mesh.joined[k]);
                distinct += seen ? 0 : 1;
            }
            EXPECT_LE(distinct, 2) << "join " << stack << ", quad " << q;
        }
    }
}

} // namespace
