#pragma once
// The scene's movement without any drawing: what one drawn frame does to IntroState. There is
// no clock; every quantity moves by a fixed single-precision step per frame.
//
//   growing  zoom < 1: scale + 0.005 per frame (from 0.1, or 0.099 after a page change) up to
//            exactly 1.0; tilt 100 cos(frameCount / 110) degrees; the cloth narrows and
//            widens about its vertical axis and its two far corners flap
//   shown    zoom = 1: the upper right corner curls, up to 1.69 deep at the corner point; in
//            the first curlHandoverFrames the corner's flap goes on and gives way to the curl,
//            so that the corner does not jump from the one to the other
//   leaving  leaving = 1: everything but the backdrop slides down 0.1 per frame; once the
//            offset passes -11 the page is reset (zoom 0.099, flat cloth, tilt 0)
//   spheres  while shown they spin 0.5 degrees and fly 0.2 toward the viewer per frame; past
//            z = 3 a sphere starts again at z = -40 at a fresh random x, y

#include "intro/scene/logic/introState.h"
#include "intro/scene/logic/sceneRandom.h"

namespace scene::logic {

// What the drawing of one frame needs, taken while the frame is begun.
struct FramePose {
    bool slide = false; // translate by (0, slideOffset, 0) first
    float slideOffset = 0.0f;
    bool reset = false; // then translate by (0, resetLift, 0)
    float scale = 0.0f; // zoom of this frame, before its step
    float tilt = 0.0f;  // degrees about the view axis
    bool spheresShown = false;
    float sphereSpin = 0.0f; // degrees, already advanced for this frame
};

inline constexpr float resetLift = 11.0f;
// 0.4 s of steps, about as fast as the flap itself moves.
inline constexpr int curlHandoverFrames = 24;

// The cloth at rest: point [i][j] at (0.2 i - 4.5, 0.2 j - 4.5, 0).
void layFlat(Grid& grid);

// Both grids at rest and the 300 spheres scattered through x -15..15, y -12.5..12.5,
// z -40..3, coloured from black to magenta (four draws each: x, y, z, shade).
void setUpSceneState(IntroState& state, SceneRandom& random);

// Whether the next step resets a page that has slid out, so that the page to follow can be
// loaded before it and the reset frame draws it.
bool slideOutEndsInNextStep(const IntroState& state);

// The part of a frame before anything moving is drawn: slide-out, reset, zoom step, spin.
FramePose beginFrame(IntroState& state);

// The part after drawing: sphere flight (only when shown), wave step, frame count, tilt.
void finishFrame(IntroState& state, SceneRandom& random);

// One whole frame, exactly as drawFrame changes the state, without OpenGL.
FramePose advanceScene(IntroState& state, SceneRandom& random);

// The cloth's wave for the current zoom and frameCount (both read, grids written).
void waveStep(IntroState& state);

} // namespace scene::logic
