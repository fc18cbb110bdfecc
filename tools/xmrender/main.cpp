// xmrender MODULE.xm OUT.wav [--seconds S]: renders the first S seconds (default 60) of an
// XM module into a 44100 Hz 16-bit stereo WAV file. Exit status 0, or 1 after an error.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "intro/xmplayer/playerSettings.h"
#include "tools/xmrender/moduleRenderer.h"

namespace {

constexpr double defaultSeconds = 60.0;
constexpr double maxSeconds = 3600.0;

int usage()
{
    std::cerr << "Usage: xmrender MODULE.xm OUT.wav [--seconds S]\n";
    return 1;
}

bool parseSeconds(const std::string& text, double& seconds)
{
    char* end = nullptr;
    errno = 0;
    seconds = std::strtod(text.c_str(), &end);
    return errno == 0 && end != text.c_str() && *end == '\0' && seconds > 0.0 && seconds <= maxSeconds;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    double seconds = defaultSeconds;
    if (args.size() == 4 && args[2] == "--seconds") {
        if (!parseSeconds(args[3], seconds)) {
            std::cerr << "xmrender: --seconds needs a number of seconds above 0 and at most 3600\n";
            return 1;
        }
    } else if (args.size() != 2) {
        return usage();
    }
    const std::string& modulePath = args[0];
    const std::string& wavPath = args[1];

    std::ifstream in(modulePath, std::ios::binary);
    if (!in) {
        std::cerr << "xmrender: can't read " << modulePath << "\n";
        return 1;
    }
    const std::vector<std::uint8_t> module((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::cerr << "xmrender: can't read " << modulePath << "\n";
        return 1;
    }

    std::string error;
    xmplayer::SongPtr song = xmrender::loadModule(module, error);
    if (!song) {
        std::cerr << "xmrender: " << modulePath << " is not a playable XM module: " << error << "\n";
        return 1;
    }

    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * xmplayer::outputRate));
    std::ofstream out(wavPath, std::ios::binary | std::ios::trunc);
    bool written = out && xmrender::renderToWav(*song, frames, out);
    out.close();
    written = written && static_cast<bool>(out);
    if (!written) {
        std::cerr << "xmrender: can't write " << wavPath << "\n";
        std::remove(wavPath.c_str());
        return 1;
    }
    return 0;
}
