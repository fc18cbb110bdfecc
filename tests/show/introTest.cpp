#include "intro/show/intro.h"

#include <algorithm>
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
        music.log = &platform.calls;
        stage.log = &platform.calls;
    }

    int run() { return show::runIntro(platform, stage, music); }

    std::size_t position(const std::string& call)
    {
        return static_cast<std::size_t>(std::find(platform.calls.begin(), platform.calls.end(), call) -
                                        platform.calls.begin());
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
    EXPECT_EQ(captureStdout([&] { exitCode = run(); }), "Error loading song\n");
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"music load"}));
}

TEST_F(Intro, WindowThatDoesNotOpenEndsWithOneAndFreesTheSong)
{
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
    const Case cases[] = {{1024, 768, 192, 144}, {1025, 769, 192, 144}, {1023, 767, 191, 143},
                          {1920, 1080, 640, 300}, {600, 400, -20, -40}};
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
