/*
 * Turns the command line into a checked LaunchOptions, then into the settings of the scene and of
 * a framed run. Arguments are read from left to right and the first mistake ends the reading with
 * a one-line error. Rules that tie options together are checked only after the last argument, so
 * options may come in any order. The two conversions at the end expect options that passed these
 * checks.
 */
#include "intro/launchOptions.h"

#include <charconv>
#include <limits>

namespace lumivane {

namespace {

constexpr int maximumFrames = 10'000'000;

// The whole text must be the number: "12x" fails because parsing stops before the end, and blanks
// or a plus sign in front fail too. The range is tested after value is written, so value means
// nothing when the result is false.
template <typename Number>
bool parseNumber(const std::string& text, Number low, Number high, Number& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc{} && result.ptr == end && value >= low &&
           value <= high;
}

// Names match exactly, in lower case; key is left alone when none does.
bool parseKey(const std::string& name, platform::KeyCode& key)
{
    struct Named {
        const char* name;
        platform::KeyCode key;
    };
    static const Named keys[] = {{"space", platform::keys::space},
                                 {"m", platform::keys::letterM},
                                 {"s", platform::keys::letterS},
                                 {"escape", platform::keys::escape}};
    for (const Named& named : keys) {
        if (name == named.name) {
            key = named.key;
            return true;
        }
    }
    return false;
}

bool parsePress(const std::string& text, recording::KeyPress& press)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    // "120:m" gives frame 120 and the M key. The key is looked up only once the frame number is
    // good.
    return parseNumber(text.substr(0, colon), 0, maximumFrames - 1, press.frame) &&
           parseKey(text.substr(colon + 1), press.key);
}

bool parseFrameList(const std::string& text, std::vector<int>& frames)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        int frame = 0;
        // After the last comma the count is huge and substr cuts it at the end of the text. An
        // empty item is refused, so "3,,5" fails with 3 already in frames.
        if (!parseNumber(text.substr(start, comma - start), 0, maximumFrames - 1, frame)) {
            return false;
        }
        frames.push_back(frame);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

} // namespace

bool parseLaunchOptions(const std::vector<std::string>& arguments, LaunchOptions& options,
                        std::string& error)
{
    options = {};
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& name = arguments[at];
        // An option with a value must be listed here and also get its own branch below, since the
        // final else takes whatever is left as --press.
        const bool takesValue = name == "--seed" || name == "--frames" || name == "--record" ||
                                name == "--press" || name == "--keep";
        if (!takesValue) {
            if (name == "--help") {
                // Drops what was read so far and ignores what follows, but a mistake before --help
                // has already been reported.
                options = {};
                options.help = true;
                return true;
            }
            if (name == "--immediate") {
                options.immediate = true;
            } else if (name == "--profile") {
                options.profile = true;
            } else {
                error = "unknown option '" + name + "'";
                return false;
            }
            continue;
        }
        if (at + 1 == arguments.size()) {
            error = name + " needs a value";
            return false;
        }
        // Taken as it stands, even if it looks like an option: "--record --seed" makes "--seed"
        // the directory.
        const std::string& value = arguments[++at];
        bool good = true;
        if (name == "--seed") {
            std::uint32_t seed = 0;
            good = parseNumber(value, std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max(),
                               seed);
            // Stored before good is tested, so options may hold a bad value when the result is
            // false. A repeated --seed replaces the earlier one, while --keep and --press add to
            // their lists.
            options.seed = seed;
        } else if (name == "--frames") {
            if (options.frames) {
                error = "--frames is given twice";
                return false;
            }
            int frames = 0;
            good = parseNumber(value, 1, maximumFrames, frames);
            options.frames = frames;
        } else if (name == "--record") {
            good = !value.empty();
            options.recordDir = value;
        } else if (name == "--keep") {
            good = parseFrameList(value, options.keep);
        } else {
            recording::KeyPress press;
            good = parsePress(value, press);
            options.presses.push_back(press);
        }
        if (!good) {
            error = "bad value '" + value + "' for " + name;
            return false;
        }
    }
    // When both options lack --frames, the message names --record.
    if (!options.frames && (options.recordDir || !options.presses.empty())) {
        error = options.recordDir ? "--record needs --frames" : "--press needs --frames";
        return false;
    }
    if (!options.keep.empty() && !options.recordDir) {
        error = "--keep needs --record";
        return false;
    }
    // Frames are counted from 0: the last one recorded is frames - 1.
    for (const int frame : options.keep) {
        // With --frames 100 the highest frame accepted is 99.
        if (options.frames && frame >= *options.frames) {
            error = "--keep names frame " + std::to_string(frame) + ", past the last of --frames " +
                    std::to_string(*options.frames) + " (frames count from 0)";
            return false;
        }
    }
    return true;
}

scene::SceneSettings sceneSettingsFrom(const LaunchOptions& options)
{
    // Starts from the defaults, so without --immediate the default path stays in force.
    scene::SceneSettings settings = scene::defaultSceneSettings();
    if (options.immediate) {
        settings.path = scene::RenderPath::immediate;
    }
    settings.seed = options.seed;
    settings.profile = options.profile;
    return settings;
}

recording::FramedRunOptions framedRunOptionsFrom(const LaunchOptions& options)
{
    recording::FramedRunOptions run;
    // Dereferenced unchecked: the caller must have tested options.frames first.
    run.frames = *options.frames;
    run.recordDir = options.recordDir;
    run.presses = options.presses;
    run.keep = options.keep;
    run.profile = options.profile;
    return run;
}

} // namespace lumivane
