#pragma once
// The intro's one window with its OpenGL context: opened in the steps a Windows program
// takes so that a failure names its step, closed step by step, and the window procedure
// that keeps IntroState's active flag and key table up to date. Window thread only.

#include <string>

#include "intro/platform/platform.h"
#include "intro/scene/logic/introState.h"
#include "intro/scene/stage.h"

namespace show {

inline constexpr const char* windowClassName = "OpenGL";

struct IntroWindow {
    IntroWindow(platform::Platform& platform, scene::logic::IntroState& state, scene::Stage& stage);

    platform::Platform& platform;
    scene::logic::IntroState& state;
    scene::Stage& stage;
    // Called for every size message and once at the end of the set-up; tests record it.
    void (*resize)(int width, int height);
    platform::PixelFormatRequest pixelFormat;
    bool pixelFormatFilled = false; // the request is filled on the first open only
};

// Opens the window of right − left × bottom − top pixels of drawing area at (left, top),
// makes its context current, shows it and sets up the stage. False after a failure, which
// has been shown in a box with the caption "ERROR" and cleaned up; where no display could be
// opened there is no box, and the platform's reason tells.
bool openIntroWindow(IntroWindow& window, const std::string& title, int left, int top, int right,
                     int bottom, int colourBits);

// Releases whatever openIntroWindow made, each step on its own; a step that fails is shown
// in a box with the caption "SHUTDOWN ERROR" and the teardown goes on.
void closeIntroWindow(IntroWindow& window);

// The window procedure; user is the IntroWindow. True when the message was handled.
bool introWindowProc(const platform::WindowMessage& message, void* user);

} // namespace show
