#pragma once
// The intro run for a fixed number of frames (lumivane --frames N ...): the real window,
// scene and main loop, with scripted key presses, nothing waiting for a person, and the
// frames and their music recorded when asked. Without --record it is a speed run: it prints
// the frame rate, and with --profile the share of each part of the frame.

#include <optional>
#include <string>
#include <vector>

#include "intro/recording/scriptedMessageQueue.h"
#include "intro/scene/sceneStage.h"

namespace recording {

struct FramedRunOptions {
    int frames = 1;                       // frames to draw, 1 to 10000000
    std::optional<std::string> recordDir; // none: a speed run
    std::vector<KeyPress> presses;
    std::vector<int> keep; // frames to write; empty: every frame
    bool profile = false;  // the speed run prints each part's share of a frame
};

// scene is fresh, made with the same profiling mode. The exit code: 0, or 1 after an error that
// has been reported on standard error (the window did not open, a file could not be written).
int runFramedIntro(const FramedRunOptions& options, scene::SceneStage& scene);

} // namespace recording
