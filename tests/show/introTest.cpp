/*
 * Runs the whole intro against fake music, stage and platform and checks exit code, output,
 * message boxes and the order of calls. Runs that should succeed have an escape key queued
 * beforehand and return 0; the failing ones stop at the song or at a window step and return 1. The
 * fixture sends all three fakes' calls to one list, so order can be compared across them. Tests
 * that loop over cases build new fakes for each case, because the records only grow.
 */
#include "intro/show/intro.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/show/fakeMusic.h"
#include "tests/show/fakePlatform.h"
#include "tests/show/fakeStage.h"
#include "tests/support/testing.h"

namespace {

using namespace testing_support;

class Intro : public ::testing::Test {
protected:
    Intro()
    {
        // Both fakes keep a pointer into platform, which is declared before them and therefore
        // destroyed after them.
        music.log = &platform.calls;
        stage.log = &platform.calls;
    }

    int run() { return show::runIntro(platform, stage, music); }

    // Gives the index of the first such call. A call that was never made yields calls.size(), so
    // it fails as the left side of EXPECT_LT.
    std::size_t position(const std::string& call)
    {
        return static_cast<std::size_t>(
            std::find(platform.calls.begin(), platform.calls.end(), call) - platform.calls.begin());
    }

    FakePlatform platform;
    FakeStage stage;
    FakeMusic music;
};

TEST_F(Intro, TitleHasFiftySevenAsterisks)
{
    const std::string title = show::introTitle;
    EXPECT_EQ(title, "Pelakor's Lumivane " + std::string(57, '*') + " Korvask!");
}

TEST_F(Intro, SongThatDoesNotLoadEndsWithOneBeforeAnyWindow)
{
    music.loadResult = false;
    int exitCode = -1;
    EXPECT_EQ(captureStdout([&] { exitCode = run(); }), "lumivane: Error loading song\n");
    EXPECT_EQ(exitCode, 1);
    // Comparing the whole list also shows that a song that failed to load is not freed and that
    // the stage is never touched.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"music load"}));
}

// A windowed Windows program: nobody sees its streams, so the start-up failure is shown in a
// box too; with a terminal (Linux) there is no box.
TEST_F(Intro, SongThatDoesNotLoadIsAlsoShownInABoxWhereNobodySeesTheStreams)
{
    platform.seesStandardStreams = false;
    music.loadResult = false;
    int exitCode = -1;
    EXPECT_EQ(captureStdout([&] { exitCode = run(); }), "lumivane: Error loading song\n");
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "ERROR");
    // The box text lacks the program prefix and line break that the printed message has.
    EXPECT_EQ(platform.boxes[0].text, "Error loading song");
    EXPECT_EQ(platform.calls,
              (std::vector<std::string>{"music load", "messageBox Error loading song"}));
}

TEST_F(Intro, MissingPageFileIsToldOnceBeforeTheShowWhereNobodySeesTheStreams)
{
    struct Case {
        std::string name;
        bool seesStreams;
        bool pageFile;
        std::size_t boxes;
    };
    const std::vector<Case> cases = {
        {"WindowsWithoutPageFile", false, false, 1},
        {"WindowsWithPageFile", false, true, 0},
        {"TerminalWithoutPageFile", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.pageFile) {
            writeFileText(dir / "simon.txt", "a\r\n#\r\n");
        }
        const auto previous = std::filesystem::current_path();
        // The page file is looked up in the current folder, which belongs to the whole process. It
        // is put back right after the run, before an ASSERT can leave the test and before TempDir
        // goes out of scope.
        std::filesystem::current_path(dir.path());
        FakePlatform shown;
        FakeStage shownStage;
        FakeMusic shownMusic;
        shownMusic.log = &shown.calls;
        shownStage.log = &shown.calls;
        shown.seesStandardStreams = c.seesStreams;
        shown.post(keyDown(platform::keys::escape));
        const int exitCode = show::runIntro(shown, shownStage, shownMusic);
        std::filesystem::current_path(previous);

        EXPECT_EQ(exitCode, 0);
        ASSERT_EQ(shown.boxes.size(), c.boxes);
        if (c.boxes == 1) {
            const auto at = [&](const std::string& call) {
                return std::find(shown.calls.begin(), shown.calls.end(), call) -
                       shown.calls.begin();
            };
            EXPECT_EQ(shown.boxes[0].caption, "Lumivane");
            EXPECT_EQ(
                shown.boxes[0].text,
                "Cannot open simon.txt in the folder the intro was started in; the pages stay blank.");
            // The box has to come before the music starts, and the music before the first window
            // step.
            EXPECT_LT(at("messageBox " + shown.boxes[0].text), at("music start"));
            EXPECT_LT(at("music start"), at("registerWindowClass"));
        }
    }
}

TEST_F(Intro, WindowThatDoesNotOpenEndsWithOneAndFreesTheSong)
{
    // The song is already playing when the window is opened, so this failure must still free it.
    // The platform here has visible streams, yet a box appears: window errors do not depend on
    // that setting.
    platform.failing.insert("createRenderContext");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"load", "start", "free"}));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "Can't Create A GL Rendering Context.");
    EXPECT_EQ(stage.draws, 0);
}

TEST_F(Intro, StartsInOrderAndShutsDownInOrder)
{
    platform.post(keyDown(platform::keys::escape));
    EXPECT_EQ(run(), 0);
    // Music starts before the window steps; at the end the song is freed before the context is
    // released, and the stage goes last, after the window class.
    EXPECT_LT(position("music start"), position("registerWindowClass"));
    EXPECT_LT(position("stage init"), position("music free"));
    EXPECT_LT(position("music free"), position("releaseContext"));
    EXPECT_LT(position("unregisterWindowClass"), position("stage release"));
    EXPECT_EQ(platform.calls.back(), "stage release");
    EXPECT_EQ(stage.pagesLoaded, (std::vector<int>{0}));
    EXPECT_EQ(music.calls, (std::vector<std::string>{"load", "start", "free"}));
    EXPECT_EQ(platform.windowSpec.title, show::introTitle);
}

TEST_F(Intro, WindowIsCentredOnTheScreen)
{
    struct Case {
        int screenWidth, screenHeight, left, top;
    };
    // Each offset is half of what the 640 by 480 window leaves over, without the fraction: 1025 -
    // 640 = 385 gives 192, and 767 - 480 = 287 gives 143. A screen smaller than the window gives
    // negative offsets, not zero: (600 - 640) / 2 = -20.
    const Case cases[] = {{1024, 768, 192, 144},
                          {1025, 769, 192, 144},
                          {1023, 767, 191, 143},
                          {1920, 1080, 640, 300},
                          {600, 400, -20, -40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
        FakePlatform p;
        FakeStage st;
        FakeMusic m;
        p.screen = {c.screenWidth, c.screenHeight};
        p.post(keyDown(platform::keys::escape));
        EXPECT_EQ(show::runIntro(p, st, m), 0);
        EXPECT_EQ(p.windowSpec.left, c.left);
        EXPECT_EQ(p.windowSpec.top, c.top);
        EXPECT_EQ(p.windowSpec.width, 640);
        EXPECT_EQ(p.windowSpec.height, 480);
    }
}

} // namespace
