/*
 * Checks when a cloth grid counts as lying flat on the screen, so that its cells do not overlap
 * there. The tests take a grid at rest, or one from the running animation, bend or squeeze it, and
 * pass it through flat, which adds the projection and a 640 x 480 window.
 */
#include "intro/scene/logic/clothFolds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "intro/scene/logic/sceneAnimation.h"

namespace {

// Column by column, as OpenGL lays matrices out: the translation sits in m[12] to m[14]. It starts
// as the identity, so the functions below set just what differs.
struct Matrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// The intro's projection: 45 degrees, 640 x 480, near 0.1, far 100.
Matrix perspective()
{
    const float f = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f);
    Matrix p;
    p.m[0] = f / (640.0f / 480.0f);
    p.m[5] = f;
    p.m[10] = (100.0f + 0.1f) / (0.1f - 100.0f);
    // Makes w the distance in front of the eye: a point at z -13 gets w 13. The identity's 1 in
    // m[15] has to go, or it would be added to that.
    p.m[11] = -1.0f;
    p.m[14] = 2.0f * 100.0f * 0.1f / (0.1f - 100.0f);
    p.m[15] = 0.0f;
    return p;
}

// The cloth's place in the view: 13 units away, scaled.
Matrix clothPlace(float scale, float depth = -13.0f)
{
    Matrix v;
    v.m[0] = v.m[5] = v.m[10] = scale;
    v.m[14] = depth;
    return v;
}

scene::logic::Grid restGrid()
{
    auto state = std::make_unique<scene::logic::IntroState>();
    scene::logic::SceneRandom random(1);
    scene::logic::setUpSceneState(*state, random);
    return state->baseGrid;
}

bool flat(const scene::logic::Grid& grid, const Matrix& place)
{
    return scene::logic::clothLiesFlatOnScreen(grid, perspective().m, place.m, 640, 480);
}

TEST(ClothFolds, FlatAndMirroredClothsCoverTheirPixelsOnce)
{
    const scene::logic::Grid rest = restGrid();
    EXPECT_TRUE(flat(rest, clothPlace(1.0f)));
    EXPECT_TRUE(flat(rest, clothPlace(0.1f)));
    scene::logic::Grid mirrored = rest;
    for (auto& column : mirrored) {
        for (scene::logic::GridPoint& point : column)
            point.x = -point.x;
    }
    EXPECT_TRUE(flat(mirrored, clothPlace(1.0f)));
}

TEST(ClothFolds, FoldedEdgeOnAndBehindTheEyeAreNot)
{
    const scene::logic::Grid rest = restGrid();
    scene::logic::Grid folded = rest;
    // Column 20 now lies beyond column 21 in this row, so the cells between them turn over while
    // the rest keep their direction.
    folded[20][20].x = folded[22][20].x; // one point pushed past its neighbour
    EXPECT_FALSE(flat(folded, clothPlace(1.0f)));

    scene::logic::Grid edgeOn = rest;
    for (auto& column : edgeOn) {
        // At depth 13 one unit covers about 45 pixels (2.414 / 13 * 240); squeezed, it covers less
        // than a thousandth of one.
        for (scene::logic::GridPoint& point : column)
            point.x *= 1e-5f;
    }
    EXPECT_FALSE(flat(edgeOn, clothPlace(1.0f)));

    // At depth 2 the cloth is behind the eye, which looks along negative z: a point at z 0 gets w
    // -2.
    EXPECT_FALSE(flat(rest, clothPlace(1.0f, 2.0f)));
}

TEST(ClothFolds, TheTurningClothFoldsOnlyNearEdgeOn)
{
    // While the page grows the cloth turns about its vertical axis, its x squeezed by the
    // cosine of the turn; near edge-on its cells are thinner than the rasteriser can tell.
    auto state = std::make_unique<scene::logic::IntroState>();
    scene::logic::SceneRandom random(1);
    scene::logic::setUpSceneState(*state, random);
    int folded = 0;
    for (int frame = 0; frame < 181; ++frame) {
        // beginFrame gets a copy, so nothing it changes carries over into advanceScene.
        auto drawn = std::make_unique<scene::logic::IntroState>(*state);
        const scene::logic::FramePose pose = scene::logic::beginFrame(*drawn);
        const float squeeze = std::abs(drawn->waveGrid[44][20].x / drawn->baseGrid[44][20].x);
        const bool result = flat(drawn->waveGrid, clothPlace(pose.scale));
        // Between 0.02 and 0.2, turns of roughly 89 and 78 degrees, either answer passes and is
        // merely counted.
        if (squeeze > 0.2f) {
            EXPECT_TRUE(result) << "frame " << frame;
        }
        if (squeeze < 0.02f) {
            EXPECT_FALSE(result) << "frame " << frame;
        }
        folded += result ? 0 : 1;
        scene::logic::advanceScene(*state, random);
    }
    // Shows that the turn did come near enough to edge-on for a fold to be found at all.
    EXPECT_GT(folded, 0);
    EXPECT_LT(folded, 40);
}

} // namespace
