#include "intro/show/intro.h"

#include <cstdio>
#include <memory>
#include <string>

#include "intro/scene/logic/textPages.h"
#include "intro/show/introWindow.h"
#include "intro/show/mainLoop.h"
#include "systemText/filePaths.h"
#include "systemText/regularFile.h"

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

// A failure that ends the start: on standard output, and in a box where nobody sees that.
void reportStartFailure(platform::Platform& platform, const char* text)
{
    std::fprintf(stdout, "lumivane: %s\n", text);
    std::fflush(stdout);
    if (!platform.userSeesStandardStreams()) {
        platform.messageBox("ERROR", text, platform::MessageBoxIcon::exclamation);
    }
}

// Without the page file the show runs with blank pages and says so on standard error; where
// nobody sees that, the user is told once before the show starts.
void warnOfMissingPageFile(platform::Platform& platform)
{
    if (platform.userSeesStandardStreams()) {
        return;
    }
    // Only a regular file is opened: the open of a named pipe would wait for a writer.
    if (systemtext::kindOfPath(scene::logic::pageFileName) == systemtext::OpenedKind::regular) {
        if (std::FILE* file = systemtext::openFile(scene::logic::pageFileName, "rb")) {
            std::fclose(file);
            return;
        }
    }
    platform.messageBox("Lumivane",
                        std::string("Cannot open ") + scene::logic::pageFileName +
                            " in the folder the intro was started in; the pages stay blank.",
                        platform::MessageBoxIcon::information);
}

} // namespace

int runIntro(platform::Platform& platform, scene::Stage& stage, Music& music, IntroTrace* trace,
             StepPacer* pacer)
{
    return runIntro(platform, platform, stage, music, trace, pacer);
}

int runIntro(platform::Platform& platform, platform::MessageQueue& messages, scene::Stage& stage,
             Music& music, IntroTrace* trace, StepPacer* pacer)
{
    if (!music.load()) {
        reportStartFailure(platform, "Error loading song");
        return 1;
    }
    warnOfMissingPageFile(platform);
    music.start();

    // About 100 KB of grids, spheres and pictures: kept off the stack.
    auto state = std::make_unique<scene::logic::IntroState>();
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
    IntroLoop loop(platform, messages, *state, stage, music, trace, pacer);
    showPage(loop);
    const int exitCode = runMainLoop(loop);

    music.free();
    closeIntroWindow(window);
    stage.release(*state);
    return exitCode;
}

} // namespace show
