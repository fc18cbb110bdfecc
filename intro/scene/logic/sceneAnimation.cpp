#include "intro/scene/logic/sceneAnimation.h"

#include <cmath>

namespace scene::logic {

namespace {

constexpr float sphereTurnStep = 0.5f;
constexpr float sphereLimitZ = 3.0f;
constexpr float sphereStartZ = -40.0f;
constexpr float slideStep = 0.1f;
constexpr float resetDepth = 11.0f;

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

// The height of a point of the two flapping corners, s = x + y of its rest position beyond
// 6 or below -6; flap is sin(3a) of the frame.
float cornerFlap(const GridPoint& base, float flap)
{
    const float sign = signOf(base.x);
    const float s = base.x + base.y;
    if (s > 6.0f) {
        return 0.4f * sign * flap * (s - 6.0f);
    }
    return -0.4f * sign * flap * (s + 6.0f);
}

float flapOfFrame(const IntroState& state)
{
    const float angle = static_cast<float>(state.frameCount) * (1.0f / 27.0f);
    return std::sin(3.0f * angle);
}

// Growing: the cloth turns about its vertical axis and the corners n > 75 and n < 15 flap.
void turnAndFlap(IntroState& state)
{
    const float angle = static_cast<float>(state.frameCount) * (1.0f / 27.0f);
    const float turn = std::cos(angle);
    const float flap = flapOfFrame(state);
    for (int i = 0; i < gridSize; ++i) {
        for (int j = 0; j < gridSize; ++j) {
            const GridPoint& base = state.baseGrid[i][j];
            GridPoint& point = state.waveGrid[i][j];
            point.x = base.x * turn;
            const float s = base.x + base.y;
            if (s > 6.0f || s < -6.0f) {
                point.z = cornerFlap(base, flap);
            }
        }
    }
}

// The share of the curl in the corner's height after curlFrames steps of curling: a smooth
// step, 3t^2 - 2t^3 of t = curlFrames / curlHandoverFrames, so that the corner starts and ends
// the handover gently; exactly 1 from the last step of the handover on.
float curlShare(int curlFrames)
{
    if (curlFrames >= curlHandoverFrames) {
        return 1.0f;
    }
    const float t = static_cast<float>(curlFrames) / static_cast<float>(curlHandoverFrames);
    return t * t * (3.0f - 2.0f * t);
}

// Shown: the points beyond the curl threshold bend back, deepest at the corner. The flap of a
// page that has just grown goes on at first and gives way to the curl.
void curl(IntroState& state)
{
    if (state.curlFrames < curlHandoverFrames) {
        ++state.curlFrames;
    }
    const float share = curlShare(state.curlFrames);
    const float flap = flapOfFrame(state);
    const float swing = std::fabs(std::cos(0.01f * static_cast<float>(state.frameCount)));
    for (int i = 0; i < gridSize; ++i) {
        for (int j = 0; j < gridSize; ++j) {
            const auto n = static_cast<float>(i + j);
            if (n > state.curlThreshold) {
                const float beyond = n - 75.0f;
                const float curled = -0.01f * beyond * beyond * swing;
                float& z = state.waveGrid[i][j].z;
                if (share == 1.0f) {
                    z = curled;
                } else {
                    z = (1.0f - share) * cornerFlap(state.baseGrid[i][j], flap) + share * curled;
                }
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

bool slideOutEndsInNextStep(const IntroState& state)
{
    const float offset = state.leaving == 1 ? state.leaveOffset - slideStep : state.leaveOffset;
    return offset < -resetDepth;
}

FramePose beginFrame(IntroState& state)
{
    FramePose pose;
    if (state.leaving == 1) {
        pose.slide = true;
        pose.slideOffset = state.leaveOffset;
        state.leaveOffset -= slideStep;
    }
    if (state.leaveOffset < -resetDepth) {
        state.leaveOffset = 0.0f;
        state.leaving = 0;
        state.zoom = 0.099f;
        pose.reset = true;
        layFlat(state.baseGrid);
        layFlat(state.waveGrid);
        state.tilt = 0.0f;
        state.frameCount = 0;
        state.curlFrames = 0;
    }
    pose.scale = state.zoom;
    pose.tilt = state.tilt;
    state.zoom += 0.005f;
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

} // namespace scene::logic
