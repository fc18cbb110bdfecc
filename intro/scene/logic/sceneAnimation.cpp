/*
 * Moves the cloth, the spheres and the page change on by one frame, with everything kept in
 * IntroState. beginFrame copies what is to be drawn into a FramePose while it steps slide, zoom
 * and spin; finishFrame then flies the spheres, reshapes waveGrid and sets the next tilt.
 * advanceScene runs the two in that order, which matters because the wave and the tilt depend on
 * the zoom that beginFrame has just stepped.
 */
#include "intro/scene/logic/sceneAnimation.h"

#include <cmath>

namespace show {

namespace {

constexpr float sphereTurnStep = 0.5f;
constexpr float sphereLimitZ = 3.0f;
constexpr float sphereStartZ = -40.0f;

float randomX(SceneRandom& random)
{
    return (random.nextUnit() - 0.5f) * 30.0f;
}
float randomY(SceneRandom& random)
{
    return (random.nextUnit() - 0.5f) * 25.0f;
}

void moveSpheres(IntroState& state, SceneRandom& random)
{
    for (Sphere& sphere : state.spheres) {
        sphere.z += state.sphereStep;
        if (sphere.z > sphereLimitZ) {
            // x is drawn before y; swapping the calls would give a different swarm for the same
            // seed.
            sphere.x = randomX(random);
            sphere.y = randomY(random);
            sphere.z = sphereStartZ;
        }
    }
}

float signOf(float value)
{
    if (value == 0.0f) {
        return 0.0f;
    }
    return value > 0.0f ? 1.0f : -1.0f;
}

// Growing: the cloth turns about its vertical axis and the corners n > 75 and n < 15 flap.
void turnAndFlap(IntroState& state)
{
    const float angle = static_cast<float>(state.frameCount) * (1.0f / 27.0f);
    const float turn = std::cos(angle);
    const float flap = std::sin(3.0f * angle);
    for (int i = 0; i < gridSize; ++i) {
        for (int j = 0; j < gridSize; ++j) {
            const GridPoint& base = state.baseGrid[i][j];
            GridPoint& point = state.waveGrid[i][j];
            const float sign = signOf(base.x);
            // Computed from the resting cloth, not from the last frame, so the narrowing does not
            // build up.
            point.x = base.x * turn;
            const float s = base.x + base.y;
            // s is 0.2 (i + j) - 9, so 6 corresponds to i + j = 75 and -6 to 15. At i = j = 44, s
            // is 8.6 and the flap reaches 0.4 * 2.6 = 1.04.
            if (s > 6.0f) {
                point.z = 0.4f * sign * flap * (s - 6.0f);
            } else if (s < -6.0f) {
                point.z = -0.4f * sign * flap * (s + 6.0f);
            }
        }
    }
}

// Shown: the points beyond the curl threshold bend back, deepest at the corner.
void curl(IntroState& state)
{
    const float swing = std::fabs(std::cos(0.01f * static_cast<float>(state.frameCount)));
    for (int i = 0; i < gridSize; ++i) {
        for (int j = 0; j < gridSize; ++j) {
            const auto n = static_cast<float>(i + j);
            if (n > state.curlThreshold) {
                // Depth counts from 75 whatever the threshold is: n = 80 gives 0.01 * 25 = 0.25 at
                // full swing. Only z is written, so x stays as the growing phase left it.
                const float beyond = n - 75.0f;
                state.waveGrid[i][j].z = -0.01f * beyond * beyond * swing;
            }
        }
    }
}

} // namespace

void layFlat(Grid& grid)
{
    for (int i = 0; i < gridSize; ++i) {
        for (int j = 0; j < gridSize; ++j) {
            // The points run from -4.5 to 4.3, and x = 0 falls midway between i = 22 and i = 23.
            grid[i][j] = {0.2f * static_cast<float>(i) - 4.5f, 0.2f * static_cast<float>(j) - 4.5f,
                          0.0f};
        }
    }
}

void setUpSceneState(IntroState& state, SceneRandom& random)
{
    layFlat(state.baseGrid);
    layFlat(state.waveGrid);
    for (Sphere& sphere : state.spheres) {
        sphere.x = randomX(random);
        sphere.y = randomY(random);
        sphere.z = random.nextUnit() * 43.0f - 40.0f;
        const float shade = random.nextUnit();
        sphere.colour[0] = shade;
        sphere.colour[1] = 0.0f;
        sphere.colour[2] = shade;
        sphere.colour[3] = 0.1f;
    }
}

FramePose beginFrame(IntroState& state)
{
    FramePose pose;
    if (state.leaving == 1) {
        pose.slide = true;
        pose.slideOffset = state.leaveOffset;
        state.leaveOffset -= 0.1f;
    }
    // The pose has already taken the old offset, so the frame that passes -11 carries both slide
    // and reset.
    if (state.leaveOffset < -11.0f) {
        state.leaveOffset = 0.0f;
        state.leaving = 0;
        state.zoom = 0.099f;
        pose.reset = true;
        layFlat(state.baseGrid);
        layFlat(state.waveGrid);
        state.tilt = 0.0f;
        state.frameCount = 0;
    }
    // Taken before the step: the frame that resets is drawn at 0.099 while the state moves on to
    // 0.104.
    pose.scale = state.zoom;
    pose.tilt = state.tilt;
    state.zoom += 0.005f;
    // The clamp must give exactly 1.0, because waveStep tests for equality and repeated
    // single-precision steps need not land on it.
    if (state.zoom > 1.0f) {
        state.zoom = 1.0f;
    }
    if (state.spheresOn == 1) {
        pose.spheresShown = true;
        state.sphereSpin += sphereTurnStep;
        pose.sphereSpin = state.sphereSpin;
    }
    return pose;
}

void waveStep(IntroState& state)
{
    // The zoom was stepped earlier in the frame, so the frame whose step reaches 1.0 is still
    // drawn at the smaller scale but already curls.
    if (state.zoom != 1.0f) {
        turnAndFlap(state);
    } else {
        curl(state);
    }
}

void finishFrame(IntroState& state, SceneRandom& random)
{
    if (state.spheresOn == 1) {
        moveSpheres(state, random);
    }
    waveStep(state);
    ++state.frameCount;
    // The wave above used the count before its increment, the tilt uses the one after. Once zoom
    // is 1 the tilt is no longer written and holds its last value.
    if (state.zoom < 1.0f) {
        state.tilt = 100.0f * std::cos(static_cast<float>(state.frameCount) / 110.0f);
    }
}

FramePose advanceScene(IntroState& state, SceneRandom& random)
{
    const FramePose pose = beginFrame(state);
    finishFrame(state, random);
    return pose;
}

} // namespace show
