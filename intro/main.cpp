// lumivane: the release intro. Reads "simon.txt" from the current directory; Space shows the
// next page, M switches the music off and on, S the spheres, Escape quits.

#include <cstdio>
#include <string>

#include "intro/platform/platform.h"
#include "intro/platform/soundOutput.h"
#include "intro/recording/framedRun.h"
#include "intro/recording/launchOptions.h"
#include "intro/scene/sceneStage.h"
#include "intro/show/intro.h"
#include "intro/show/introTrace.h"
#include "intro/show/playerMusic.h"
#include "intro/show/soundAdapter.h"
#include "intro/show/stepPacer.h"
#include "systemText/commandLine.h"

int main(int argc, char** argv)
{
    recording::LaunchOptions options;
    std::string error;
    if (!recording::parseLaunchOptions(systemtext::commandLineArguments(argc, argv), options, error)) {
        std::fprintf(stderr, "lumivane: %s\n%s", error.c_str(), recording::launchUsage);
        return 1;
    }
    if (options.help) {
        std::fputs(recording::launchUsage, stdout);
        return 0;
    }
    scene::SceneStage stage(recording::sceneSettingsFrom(options));
    if (options.frames) {
        return recording::runFramedIntro(options, stage);
    }

    const auto platform = platform::createPlatform();
    show::SoundAdapter sound(platform::createSoundOutput());
    show::PlayerMusic music(sound);
    const auto trace = show::IntroTrace::fromEnvironment();
    show::SteadyPaceClock clock;
    show::StepPacer pacer(clock);
    return show::runIntro(*platform, stage, music, trace.get(), &pacer);
}
