/*
 * Steps the scene frame by frame through advanceScene and checks both what it returns for drawing
 * and what it leaves in the state. The fixture sets up one state and one seeded random source,
 * which the tests then share with the code under test. A page grows until zoom is 1, its corner
 * then curls, and setting leaving makes it slide out until a reset starts the growing again. The
 * swarm of spheres moves in the same steps but can be halted by itself. Because each step builds
 * on the last, expected values depend on the exact number of calls made before.
 */
#include "intro/scene/logic/sceneAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using scene::logic::IntroState;
using scene::logic::SceneRandom;

class SceneAnimation : public ::testing::Test {
protected:
    // Both members are declared further down but are already built when this body runs. The set-up
    // takes numbers from random, so a test that predicts later draws has to copy the generator as
    // it stands then, not seed a new one.
    SceneAnimation() { scene::logic::setUpSceneState(state, random); }

    // Frames until zoom is exactly 1.0.
    int growToFull()
    {
        int frames = 0;
        // Comparing floats exactly is intended: zoom has to end on 1.0 itself. The limit of 1000
        // keeps a zoom that misses it from hanging the run; the count returned is then wrong and
        // the caller's check fails.
        while (state.zoom != 1.0f && frames < 1000) {
            scene::logic::advanceScene(state, random);
            ++frames;
        }
        return frames;
    }

    IntroState state;
    SceneRandom random{12345};
};

TEST_F(SceneAnimation, TheFirstFrameIsFlatUntiltedAndSmall)
{
    // The pose shows the tilt from before this step, still 0, while state.tilt already holds the
    // value for the next frame.
    const scene::logic::FramePose pose = scene::logic::advanceScene(state, random);
    EXPECT_FALSE(pose.slide);
    EXPECT_FALSE(pose.reset);
    EXPECT_EQ(pose.scale, 0.1f);
    EXPECT_EQ(pose.tilt, 0.0f);
    EXPECT_NEAR(state.tilt, 100.0f * std::cos(1.0f / 110.0f), 1e-4);
}

TEST_F(SceneAnimation, AFirstPageGrowsIn181FramesToExactlyOne)
{
    EXPECT_EQ(growToFull(), 181);
    // Further steps must not carry zoom past 1.
    for (int frame = 0; frame < 500; ++frame)
        scene::logic::advanceScene(state, random);
    EXPECT_EQ(state.zoom, 1.0f);
}

TEST_F(SceneAnimation, TiltFollowsTheCosineWhileGrowingAndStaysAtItsLastValue)
{
    struct Sample {
        int frames;
        float tilt;
    };
    // The tilt is 100 * cos(frames / 110): 172 gives 100 * cos(1.5636) = 0.716 and at 173 the sign
    // turns. The value at 181 is that of 180, 100 * cos(180 / 110) = -6.55, so the step that
    // brings zoom to 1 leaves the tilt alone.
    const Sample samples[] = {{1, 99.996f}, {172, 0.716f}, {173, -0.193f}, {181, -6.55f}};
    int done = 0;
    // The count of steps done carries over from sample to sample, so the samples must stay in
    // rising order of frames.
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.frames);
        for (; done < sample.frames; ++done)
            scene::logic::advanceScene(state, random);
        EXPECT_NEAR(state.tilt, sample.tilt, 0.01);
    }
    for (int frame = 0; frame < 300; ++frame)
        scene::logic::advanceScene(state, random);
    EXPECT_NEAR(state.tilt, -6.55f, 0.01);
}

TEST_F(SceneAnimation, SlideOutResetsInItsHundredTenthFrameAndTheNextPageGrowsAgain)
{
    growToFull();
    state.leaving = 1;
    int frames = 0;
    scene::logic::FramePose pose;
    // The body runs before the test of reset, so the pose that carries the reset is checked as a
    // sliding one too and stays at hand for the checks below.
    do {
        pose = scene::logic::advanceScene(state, random);
        ++frames;
        ASSERT_TRUE(pose.slide);
        EXPECT_NEAR(pose.slideOffset, -0.1f * static_cast<float>(frames - 1), 1e-4);
    } while (!pose.reset && frames < 200);
    EXPECT_EQ(frames, 110);
    // The 110th frame has offset -0.1 * 109 = -10.9, and the lift brings it back to 0.1.
    EXPECT_NEAR(pose.slideOffset + scene::logic::resetLift, 0.1f, 1e-4); // drawn almost in place
    EXPECT_EQ(pose.scale, 0.099f);
    EXPECT_EQ(pose.tilt, 0.0f);
    EXPECT_EQ(state.leaving, 0);
    EXPECT_EQ(state.leaveOffset, 0.0f);
    // The reset frame itself already counts as the first frame of the new page, which is why the
    // next pose below has scale 0.104 and a tilt near 100.
    EXPECT_EQ(state.frameCount, 1);
    for (int i = 0; i < scene::logic::gridSize; ++i)
        EXPECT_EQ(state.waveGrid[i][scene::logic::gridSize - 1].z, 0.0f) << i; // the curl is gone

    const scene::logic::FramePose next = scene::logic::advanceScene(state, random);
    EXPECT_FALSE(next.slide);
    EXPECT_FALSE(next.reset);
    EXPECT_NEAR(next.scale, 0.104f, 1e-6);
    EXPECT_GT(next.tilt, 99.9f);
    EXPECT_EQ(growToFull(), 179); // 181 frames from 0.099, two of them done above
}

TEST_F(SceneAnimation, GrowingTurnsTheClothAndFlapsOnlyItsCorners)
{
    for (int frame = 0; frame < 30; ++frame)
        scene::logic::advanceScene(state, random);
    // The count starts at 0, so the thirtieth step works with 29: x shrinks by cos(29 / 27), about
    // 0.48, and y stays.
    const float turn = std::cos(29.0f / 27.0f);
    const float flap = std::sin(3.0f * 29.0f / 27.0f);
    for (int i = 0; i < scene::logic::gridSize; ++i) {
        for (int j = 0; j < scene::logic::gridSize; ++j) {
            const scene::logic::GridPoint& base = state.baseGrid[i][j];
            const scene::logic::GridPoint& point = state.waveGrid[i][j];
            EXPECT_NEAR(point.x, base.x * turn, 1e-5);
            EXPECT_EQ(point.y, base.y);
            const int n = i + j;
            const float sign = base.x > 0 ? 1.0f : -1.0f;
            // The grid is cut by diagonals of equal i + j. Above 75 lies one corner, below 15 the
            // opposite one, and the depth of the flap grows with the distance from the line where
            // x + y is 6 or -6. The points between must stay flat.
            if (n > 75)
                EXPECT_NEAR(point.z, 0.4f * sign * flap * (base.x + base.y - 6.0f), 1e-4) << i << j;
            else if (n < 15)
                EXPECT_NEAR(point.z, -0.4f * sign * flap * (base.x + base.y + 6.0f), 1e-4)
                    << i << j;
            else // single-precision s lands a hair above 6 on some points of n = 75
                EXPECT_NEAR(point.z, 0.0f, 1e-6) << i << " " << j;
        }
    }
}

TEST_F(SceneAnimation, OnceGrownTheCornerCurlsUpTo169Deep)
{
    growToFull();
    // Starts at 1 because the step that ended growToFull was already the first of the handover;
    // one step more or less would shift the point where the pure curl is expected.
    for (int frame = 1; frame < scene::logic::curlHandoverFrames; ++frame)
        scene::logic::advanceScene(state, random);
    float deepest = 0.0f;
    // The swing has a period of pi / 0.01, about 314 frames, so 700 frames pass its peak at least
    // twice and deepest gets near the full depth.
    for (int frame = 0; frame < 700; ++frame) {
        scene::logic::advanceScene(state, random);
        deepest = std::min(deepest, state.waveGrid[44][44].z);
        const float swing = std::fabs(std::cos(0.01f * static_cast<float>(state.frameCount - 1)));
        // The depth is 0.01 times the square of the distance from diagonal 75: point 44, 44 is 13
        // beyond, giving 1.69, and 40, 40 is 5 beyond, giving 0.25. The step used the count before
        // raising it, hence frameCount - 1 in the swing.
        ASSERT_NEAR(state.waveGrid[44][44].z, -1.69f * swing, 1e-4);
        ASSERT_NEAR(state.waveGrid[40][40].z, -0.25f * swing, 1e-4);
        ASSERT_EQ(state.waveGrid[40][35].z, 0.0f); // n = 75 stays
    }
    EXPECT_NEAR(deepest, -1.69f, 1e-4);
}

// The flap of the growing page goes over into the curl: no point of the corner moves further
// in one frame than the flap itself moves in one, and after the handover the corner is the
// curl's exactly. Every point of the cloth but the corner's stays as the growing left it.
TEST_F(SceneAnimation, TheCornerGoesOverFromTheFlapIntoTheCurlAsFastAsTheFlapMoves)
{
    // Looks at z alone and over the whole grid, so a jump at a point outside the corner would show
    // up as well.
    auto largestStep = [](const scene::logic::Grid& from, const scene::logic::Grid& to) {
        float largest = 0.0f;
        for (int i = 0; i < scene::logic::gridSize; ++i) {
            for (int j = 0; j < scene::logic::gridSize; ++j)
                largest = std::max(largest, std::fabs(to[i][j].z - from[i][j].z));
        }
        return largest;
    };
    float flapStep = 0.0f;
    scene::logic::Grid grown = state.waveGrid; // as the last step of the growing left it
    while (true) {
        scene::logic::advanceScene(state, random);
        if (state.zoom == 1.0f)
            break; // the step in which zoom reached 1 curls already
        // Reached only while zoom is below 1, so the limit is measured from pure flapping, without
        // the first step of the curl.
        flapStep = std::max(flapStep, largestStep(grown, state.waveGrid));
        grown = state.waveGrid;
    }
    ASSERT_GT(flapStep, 0.1f);
    // The jump from the last flapping grid to the first curling one belongs to the handover and
    // must be counted before last is set.
    float handoverStep = largestStep(grown, state.waveGrid);
    scene::logic::Grid last = state.waveGrid;
    // Twice the handover length, so that the loop covers the whole blend and ends well inside the
    // pure curl that the checks below compare exactly.
    for (int frame = 0; frame < 2 * scene::logic::curlHandoverFrames; ++frame) {
        scene::logic::advanceScene(state, random);
        handoverStep = std::max(handoverStep, largestStep(last, state.waveGrid));
        last = state.waveGrid;
    }
    EXPECT_LE(handoverStep, 1.2f * flapStep) << "the flap moves " << flapStep << " at most";
    const float swing = std::fabs(std::cos(0.01f * static_cast<float>(state.frameCount - 1)));
    for (int i = 0; i < scene::logic::gridSize; ++i) {
        for (int j = 0; j < scene::logic::gridSize; ++j) {
            const int n = i + j;
            const auto beyond = static_cast<float>(n - 75);
            // These are exact comparisons. Regrouping the factors could change the last bit of the
            // product and fail the check.
            if (n > 75)
                ASSERT_EQ(state.waveGrid[i][j].z, -0.01f * beyond * beyond * swing);
            else
                ASSERT_EQ(state.waveGrid[i][j].z, grown[i][j].z);
            ASSERT_EQ(state.waveGrid[i][j].x, grown[i][j].x);
        }
    }
}

TEST_F(SceneAnimation, TheSwarmFillsItsBoxInShadesOfMagenta)
{
    for (const scene::logic::Sphere& sphere : state.spheres) {
        EXPECT_GE(sphere.x, -15.0f);
        EXPECT_LE(sphere.x, 15.0f);
        EXPECT_GE(sphere.y, -12.5f);
        EXPECT_LE(sphere.y, 12.5f);
        EXPECT_GE(sphere.z, -40.0f);
        EXPECT_LE(sphere.z, 3.0f);
        EXPECT_EQ(sphere.colour[0], sphere.colour[2]);
        EXPECT_EQ(sphere.colour[1], 0.0f);
        EXPECT_EQ(sphere.colour[3], 0.1f);
    }
    // A second state from the same seed must match. Sphere 299 is compared because it comes late
    // in the sequence, where a difference in the number of draws would have shifted the values.
    IntroState again;
    SceneRandom sameSeed{12345};
    scene::logic::setUpSceneState(again, sameSeed);
    EXPECT_EQ(again.spheres[299].x, state.spheres[299].x);
    EXPECT_EQ(again.spheres[299].colour[0], state.spheres[299].colour[0]);
}

TEST_F(SceneAnimation, SpheresPastThreeStartAgainAtMinusForty)
{
    // A step moves a sphere by 0.2: 2.85 would become 3.05 and starts again, while 2.7 becomes 2.9
    // and goes on.
    state.spheres[0] = {1.0f, 2.0f, 2.85f, {0.5f, 0.0f, 0.5f, 0.1f}};
    state.spheres[1] = {1.0f, 2.0f, 2.7f, {0.5f, 0.0f, 0.5f, 0.1f}};
    // A copy of the generator foretells the draws without using up those of the original. The
    // order counts: x is drawn before y, and sphere 0 is the first to draw in this step.
    SceneRandom expected = random;
    const float x = (expected.nextUnit() - 0.5f) * 30.0f;
    const float y = (expected.nextUnit() - 0.5f) * 25.0f;
    scene::logic::advanceScene(state, random);
    EXPECT_EQ(state.spheres[0].x, x);
    EXPECT_EQ(state.spheres[0].y, y);
    EXPECT_EQ(state.spheres[0].z, -40.0f);
    // Only the place is drawn anew; the colour stays.
    EXPECT_EQ(state.spheres[0].colour[0], 0.5f);
    EXPECT_NEAR(state.spheres[1].z, 2.9f, 1e-5);
    EXPECT_EQ(state.spheres[1].x, 1.0f);
    EXPECT_EQ(state.sphereSpin, 0.5f);
}

TEST_F(SceneAnimation, AHiddenSwarmStandsStillAndGoesOnWhereItStopped)
{
    for (int frame = 0; frame < 5; ++frame)
        scene::logic::advanceScene(state, random);
    const auto stopped = state.spheres;
    const float spin = state.sphereSpin;
    state.spheresOn = 0;
    for (int frame = 0; frame < 50; ++frame) {
        const scene::logic::FramePose pose = scene::logic::advanceScene(state, random);
        EXPECT_FALSE(pose.spheresShown);
    }
    EXPECT_EQ(state.sphereSpin, spin);
    for (int k = 0; k < scene::logic::sphereCount; ++k)
        ASSERT_EQ(state.spheres[k].z, stopped[k].z) << k;

    state.spheresOn = 1;
    const scene::logic::FramePose pose = scene::logic::advanceScene(state, random);
    EXPECT_TRUE(pose.spheresShown);
    // Unlike the tilt, the spin in the pose already includes the 0.5 of this step.
    EXPECT_EQ(pose.sphereSpin, spin + 0.5f);
    // Sphere 7 may be due to start again in just this step, so both outcomes are allowed for:
    // above 2.8 the move of 0.2 would pass 3.
    EXPECT_EQ(state.spheres[7].z, stopped[7].z > 2.8f ? -40.0f : stopped[7].z + 0.2f);
}

TEST(SceneRandomNumbers, FollowTheClassicSequence)
{
    // These are the numbers that rand() of the Windows C library gives after srand(1).
    SceneRandom random(1);
    EXPECT_EQ(random.nextInteger(), 41);
    EXPECT_EQ(random.nextInteger(), 18467);
    EXPECT_EQ(random.nextInteger(), 6334);
    SceneRandom top(0);
    for (int k = 0; k < 100000; ++k) {
        const float unit = top.nextUnit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // The rounded reciprocal of 32767 does not push the largest product above 1, so a unit scaled
    // this way keeps the upper bound asserted in the loop.
    EXPECT_EQ(32767.0f * (1.0f / 32767.0f), 1.0f);
}

} // namespace
