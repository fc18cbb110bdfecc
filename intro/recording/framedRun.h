#pragma once
// The intro run for a fixed number of frames (lumivane --frames N ...): the real window,
// scene and main loop, with scripted key presses, nothing waiting for a person, and the
// frames and their music recorded when asked. Without --record it is a speed run: it prints
// the frame rate, and with --profile the share of each part of the frame.

#include "intro/recording/launchOptions.h"
#include "intro/scene/sceneStage.h"

namespace recording {

// options.frames must be set; scene is fresh, made from the same options. The exit code: 0, or 1
// after an error that has been reported on standard error (the window did not open, a file could
// not be written).
int runFramedIntro(const LaunchOptions& options, scene::SceneStage& scene);

} // namespace recording
