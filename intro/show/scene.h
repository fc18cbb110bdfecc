#pragma once
// The scene in the window: backdrop, cloth with the page text and picture, sphere swarm.
// Window thread, with the rendering context current.

#include "intro/show/introState.h"

namespace show {

// Loads the six pictures, sets the fixed OpenGL state, lays the cloth flat and scatters the
// spheres. False when a picture does not load.
bool initScene(IntroState& state);

// Draws one frame into the back buffer and advances the animation by one step; always true.
// The caller presents the frame.
bool drawFrame(IntroState& state);

// Advances the animation by one step as drawFrame does, drawing nothing.
void stepScene(IntroState& state);

// Releases what initScene made that does not go with the rendering context.
void releaseScene(IntroState& state);

} // namespace show
