// songgenerator OUT.xm [--channels LIST]: writes the intro's song. With --channels (a
// comma-separated list of channel numbers from 0) only those channels play, for listening
// to parts alone. Exit status 0, or 1 after an error.

#include <exception>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "intro/assets/song/composition.h"

namespace {

bool parseChannels(const std::string& text, std::set<int>& channels)
{
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos ||
            item.size() > 2)
            return false;
        const int channel = std::stoi(item);
        if (channel >= song::songChannels)
            return false;
        channels.insert(channel);
    }
    return !channels.empty();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::set<int> channels;
    if (args.size() == 3 && args[1] == "--channels") {
        if (!parseChannels(args[2], channels)) {
            std::cerr << "songgenerator: --channels needs channel numbers 0.."
                      << song::songChannels - 1 << " separated by commas\n";
            return 1;
        }
    } else if (args.size() != 1) {
        std::cerr << "Usage: songgenerator OUT.xm [--channels LIST]\n";
        return 1;
    }
    try {
        song::composeSong(channels).write(args[0]);
    } catch (const std::exception& error) {
        std::cerr << "songgenerator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
