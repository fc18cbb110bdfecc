// lumivane: the release intro. Reads "simon.txt" from the current directory; Space shows the
// next page, M switches the music off and on, S the spheres, Escape quits.

#include <cstdio>
#include <string>

#include "intro/launchOptions.h"
#include "intro/platform/platform.h"
#include "intro/platform/soundOutput.h"
#include "intro/recording/framedRun.h"
#include "intro/scene/sceneStage.h"
#include "intro/show/intro.h"
#include "intro/show/introTrace.h"
#include "intro/show/playerMusic.h"
#include "intro/show/soundAdapter.h"
#include "intro/show/stepPacer.h"
#include "systemText/commandLine.h"

// Bad arguments print the error and the usage on standard error and return 1; --help prints the
// usage on standard output and returns 0.
int main(int argc, char** argv)
{
    lumivane::LaunchOptions options;
    std::string error;
    if (!lumivane::parseLaunchOptions(systemtext::commandLineArguments(argc, argv), options,
                                      error)) {
        std::fprintf(stderr, "lumivane: %s\n%s", error.c_str(), lumivane::launchUsage);
        return 1;
    }
    if (options.help) {
        std::fputs(lumivane::launchUsage, stdout);
        return 0;
    }
    // Made ahead of the branch because the framed run and the live show both draw with it.
    scene::SceneStage stage(lumivane::sceneSettingsFrom(options));
    if (options.frames) {
        // Returns before the live show's platform and sound output are created below.
        return recording::runFramedIntro(lumivane::framedRunOptionsFrom(options), stage);
    }

    const auto platform = platform::createPlatform();
    // Each object is built from the one before and destroyed in reverse, so music goes before
    // sound and pacer before clock. trace keeps ownership while runIntro gets a plain pointer.
    show::SoundAdapter sound(platform::createSoundOutput());
    show::PlayerMusic music(sound);
    const auto trace = show::IntroTrace::fromEnvironment();
    show::SteadyPaceClock clock;
    show::StepPacer pacer(clock);
    return show::runIntro(*platform, stage, music, trace.get(), &pacer);
}
