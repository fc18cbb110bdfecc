#include "intro/show/intro.h"

#include <cstdio>
#include <memory>
#include <string>

#include "intro/show/introWindow.h"
#include "intro/show/mainLoop.h"

namespace show {

namespace {

// The box names the step that failed; the platform may know why.
void reportPlatformError(const platform::Platform& platform)
{
    const std::string reason = platform.lastError();
    if (!reason.empty()) {
        std::fprintf(stderr, "lumivane: %s\n", reason.c_str());
        std::fflush(stderr);
    }
}

} // namespace

int runIntro(platform::Platform& platform, Stage& stage, Music& music, IntroTrace* trace,
             StepPacer* pacer)
{
    if (!music.load()) {
        std::fputs("Error loading song\n", stdout);
        std::fflush(stdout);
        return 1;
    }
    music.start();

    // About 100 KB of grids, spheres and pictures: kept off the stack.
    auto state = std::make_unique<IntroState>();
    IntroWindow window(platform, *state, stage);
    const platform::ScreenSize screen = platform.screenSize();
    const int left = (screen.width - introWidth) / 2;
    const int top = (screen.height - introHeight) / 2;
    const int right = (screen.width + introWidth) / 2;
    const int bottom = (screen.height + introHeight) / 2;
    if (!openIntroWindow(window, introTitle, left, top, right, bottom, introColourBits)) {
        reportPlatformError(platform);
        music.free();
        return 1;
    }

    if (pacer != nullptr) {
        platform.askForVerticalSync(); // where it is refused, the pacer alone limits the frames
    }
    IntroLoop loop(platform, *state, stage, music, trace, pacer);
    showPage(loop);
    const int exitCode = runMainLoop(loop);

    music.free();
    closeIntroWindow(window);
    stage.release(*state);
    return exitCode;
}

} // namespace show
