/*
 * Checks the command line parser of the show and the two functions that turn its result into
 * settings for the recording and for the scene. The parser fills an options object and returns
 * true, or returns false and leaves one line in the error string. It judges single values as well
 * as combinations, such as an option that needs another one to be present. The conversions are
 * tried on options that have already been parsed successfully.
 */
#include "intro/launchOptions.h"

#include <gtest/gtest.h>

namespace {

using lumivane::LaunchOptions;

TEST(LaunchOptions, NoArgumentsIsThePlainShow)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(lumivane::parseLaunchOptions({}, options, error));
    // An option that was not given stays unset instead of taking a default value, so the code
    // behind the parser can tell the two apart.
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.recordDir);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.immediate);
}

TEST(LaunchOptions, ARecordingTakesFramesSeedKeysAndKeptFrames)
{
    LaunchOptions options;
    std::string error;
    // The seed is the largest value of 32 bits. --press may be repeated, unlike --frames, and both
    // kept frames lie below the 400 that are run.
    ASSERT_TRUE(lumivane::parseLaunchOptions({"--record", "out", "--frames", "400", "--seed",
                                              "4294967295", "--press", "180:space", "--press",
                                              "0:m", "--press", "7:s", "--press", "9:escape",
                                              "--keep", "0,185", "--immediate", "--profile"},
                                             options, error))
        << error;
    EXPECT_EQ(*options.recordDir, "out");
    EXPECT_EQ(*options.frames, 400);
    EXPECT_EQ(*options.seed, 4294967295u);
    ASSERT_EQ(options.presses.size(), 4u);
    // The presses keep the order of the command line and are not sorted by frame: 180 comes first
    // and 9 last. Code that uses them cannot count on rising frame numbers.
    EXPECT_EQ(options.presses[0].frame, 180);
    EXPECT_EQ(options.presses[0].key, platform::keys::space);
    EXPECT_EQ(options.presses[1].key, platform::keys::letterM);
    EXPECT_EQ(options.presses[2].key, platform::keys::letterS);
    EXPECT_EQ(options.presses[3].key, platform::keys::escape);
    EXPECT_EQ(options.keep, (std::vector<int>{0, 185}));
    EXPECT_TRUE(options.immediate);
    EXPECT_TRUE(options.profile);

    // The recording gets what it runs on; the scene its path, seed and profiling.
    const recording::FramedRunOptions run = lumivane::framedRunOptionsFrom(options);
    EXPECT_EQ(run.frames, 400);
    EXPECT_EQ(run.recordDir, std::optional<std::string>("out"));
    ASSERT_EQ(run.presses.size(), 4u);
    EXPECT_EQ(run.presses[3].frame, 9);
    EXPECT_EQ(run.presses[3].key, platform::keys::escape);
    EXPECT_EQ(run.keep, (std::vector<int>{0, 185}));
    EXPECT_TRUE(run.profile);
    const scene::SceneSettings settings = lumivane::sceneSettingsFrom(options);
    // The --immediate flag becomes a choice of render path here, while the seed stays optional.
    EXPECT_EQ(settings.path, scene::RenderPath::immediate);
    EXPECT_EQ(settings.seed, std::optional<std::uint32_t>(4294967295u));
    EXPECT_TRUE(settings.profile);
}

// --help asks for the usage alone: what follows it is not looked at, what comes before it is.
TEST(LaunchOptions, HelpAsksForTheUsage)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"--frames", "5", "--help", "--bogus"}}) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(lumivane::parseLaunchOptions(arguments, options, error)) << error;
        EXPECT_TRUE(options.help);
        // In the second list --frames 5 is read before --help, yet the result has no frame count:
        // a request for help carries none of the options given before it.
        EXPECT_FALSE(options.frames);
    }
    LaunchOptions options;
    std::string error;
    // Arguments are judged from left to right, so an unknown option in front of --help still
    // fails.
    EXPECT_FALSE(lumivane::parseLaunchOptions({"--bogus", "--help"}, options, error));
    EXPECT_EQ(error, "unknown option '--bogus'");
}

TEST(LaunchOptions, BadOptionsSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The seed 4294967296 is one more than 32 bits can hold. Key names are matched with their
    // case, so SPACE is refused, and a press needs both a frame and a key. With --frames 5 the
    // frames are 0 to 4, which makes 4 acceptable for --keep and 5 not. Giving --frames twice is
    // refused even when both values agree.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"-frames", "3"}, "unknown option '-frames'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "-3"}, "bad value '-3' for --frames"},
        {{"--frames", "12x"}, "bad value '12x' for --frames"},
        {{"--frames", "10000001"}, "bad value '10000001' for --frames"},
        {{"--seed", "4294967296"}, "bad value '4294967296' for --seed"},
        {{"--seed", ""}, "bad value '' for --seed"},
        {{"--frames", "5", "--press", "3:q"}, "bad value '3:q' for --press"},
        {{"--frames", "5", "--press", "space"}, "bad value 'space' for --press"},
        {{"--frames", "5", "--press", ":space"}, "bad value ':space' for --press"},
        {{"--frames", "5", "--press", "3:SPACE"}, "bad value '3:SPACE' for --press"},
        {{"--record", "out"}, "--record needs --frames"},
        {{"--press", "1:m"}, "--press needs --frames"},
        {{"--frames", "5", "--keep", "1"}, "--keep needs --record"},
        {{"--frames", "5", "--record", "o", "--keep", "1,,2"}, "bad value '1,,2' for --keep"},
        {{"--frames", "5", "--record", "o", "--keep", "4,5"},
         "--keep names frame 5, past the last of --frames 5 (frames count from 0)"},
        {{"--frames", "5", "--record", ""}, "bad value '' for --record"},
        {{"--frames", "5", "--frames", "6"}, "--frames is given twice"},
        {{"--frames", "5", "--frames", "5"}, "--frames is given twice"},
    };
    for (const Case& c : cases) {
        // The expected message names the case; the two for a repeated --frames share theirs.
        SCOPED_TRACE(c.error);
        // Created anew for each case, so nothing parsed before a failure can reach the next one.
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(lumivane::parseLaunchOptions(c.arguments, options, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
