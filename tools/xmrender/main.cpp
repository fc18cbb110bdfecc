// xmrender MODULE.xm OUT.wav [--seconds S]: renders the first S seconds (default 60) of an
// XM module into a 44100 Hz 16-bit stereo WAV file. Exit status 0, or 1 after an error.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "intro/xmplayer/player.h"
#include "systemText/commandLine.h"
#include "systemText/consoleText.h"
#include "tools/xmrender/moduleExtent.h"
#include "tools/xmrender/moduleFile.h"
#include "tools/xmrender/moduleRenderer.h"
#include "tools/xmrender/wavOutput.h"

namespace {

constexpr double defaultSeconds = 60.0;
constexpr double maxSeconds = 3600.0;

// Messages name paths, which may be in any script: UTF-8, legible in a Windows console too.
void tell(const std::string& line)
{
    systemtext::writeConsoleText(std::cerr, line + "\n");
}

int usage()
{
    tell("Usage: xmrender MODULE.xm OUT.wav [--seconds S]");
    return 1;
}

bool parseSeconds(const std::string& text, double& seconds)
{
    char* end = nullptr;
    errno = 0;
    seconds = std::strtod(text.c_str(), &end);
    return errno == 0 && end != text.c_str() && *end == '\0' && seconds > 0.0 &&
           seconds <= maxSeconds;
}

int run(int argc, char** argv)
{
    const std::vector<std::string> args = systemtext::commandLineArguments(argc, argv);
    double seconds = defaultSeconds;
    if (args.size() == 4 && args[2] == "--seconds") {
        if (!parseSeconds(args[3], seconds)) {
            tell("xmrender: --seconds needs a number of seconds above 0 and at most 3600");
            return 1;
        }
    } else if (args.size() != 2) {
        return usage();
    }
    const std::string& modulePath = args[0];
    const std::string& wavPath = args[1];

    std::vector<std::uint8_t> module;
    std::string error;
    if (!xmrender::readModuleFile(modulePath, module, error)) {
        tell("xmrender: can't read " + modulePath + (error.empty() ? "" : ": " + error));
        return 1;
    }
    xmplayer::SongPtr song = xmrender::loadModule(module, error);
    if (!song) {
        tell("xmrender: " + modulePath + " is not a playable XM module: " + error);
        return 1;
    }
    const std::string cutShort = xmrender::whereModuleEnds(module);
    if (!cutShort.empty()) {
        tell("xmrender: " + modulePath + " is cut short: its data ends " + cutShort +
             "; the rest is rendered as the player plays it, with the missing bytes as 0");
    }
    module = {};

    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * xmplayer::outputRate));
    xmrender::WavOutput out;
    if (!out.open(wavPath) || !xmrender::renderToWav(*song, frames, out.stream()) ||
        !out.commit()) {
        tell("xmrender: can't write " + wavPath);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Any failure that escapes, such as memory running out, is a plain error, not an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        tell(std::string("xmrender: ") + error.what());
    }
    return 1;
}
