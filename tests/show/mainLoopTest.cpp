/*
 * Drives the intro's main loop one pass at a time with fake platform, stage and music. A pass
 * either takes one queued message or runs one frame, so the tests can place key presses at an
 * exact frame. Messages go through the real window procedure into the shared scene state, which
 * the loop then reads for Space, M, S and Escape. Checks cover page growth and slide-out, counting
 * a tap once, the ways the loop ends, and what is drawn versus presented. The last tests cover a
 * separate message queue and the trace text.
 */
#include "intro/show/mainLoop.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "intro/show/introWindow.h"
#include "tests/show/fakeMusic.h"
#include "tests/show/fakePlatform.h"
#include "tests/show/fakeStage.h"

namespace {

using namespace testing_support;
using platform::keys::escape;
using platform::keys::letterM;
using platform::keys::letterS;
using platform::keys::space;
using show::MusicState;
using show::PassOutcome;

// A page is still below full zoom after 180 frames and reaches exactly 1 in frame 181.
constexpr int growFrames = 181;
// Counted from the frame after the one that takes Space: the next page is loaded in the 109th and
// the slide-out ends in the 110th.
constexpr int slideOutFrames = 110;

// The loop with fakes around it, wired as the intro wires it: messages reach the window
// procedure, which keeps the key table and the active flag.
struct LoopRig {
    // The loop is bound to members declared before it. Without a trace the pointer stays null, and
    // nothing is written.
    explicit LoopRig(show::IntroTrace* trace = nullptr) : loop{platform, state, stage, music, trace}
    {
        // Any size reported is ignored, so no real view is set up in these tests.
        window.resize = [](int, int) {};
        platform.procedure = show::introWindowProc;
        platform.user = &window;
        // Loads page 0 before the first pass, which is why the lists of loaded pages below begin
        // with 0.
        show::showPage(loop);
    }

    FakePlatform platform;
    scene::logic::IntroState state;
    FakeStage stage;
    FakeMusic music;
    show::IntroWindow window{platform, state, stage};
    show::IntroLoop loop;
};

class MainLoop : public ::testing::Test {
protected:
    // Runs passes until count more frames have been drawn or presented, emptying the queue
    // before each, as the loop does.
    void frames(int count)
    {
        // Draining the queue first makes the last pass of each round a frame, so count is a number
        // of frames and not of passes. A failed assertion leaves only this helper; the calling
        // test carries on.
        for (int i = 0; i < count; ++i) {
            while (!platform.queue.empty()) {
                ASSERT_EQ(show::runPass(loop), PassOutcome::goOn);
            }
            ASSERT_EQ(show::runPass(loop), PassOutcome::goOn);
        }
    }

    void tap(platform::KeyCode key)
    {
        // Press and release are a frame apart, so the loop sees the key down in one frame and up
        // in the next.
        platform.post(keyDown(key));
        frames(1);
        platform.post(keyUp(key));
        frames(1);
    }

    // Grows the page, takes Space, slides out, and loads the next page.
    void nextPage()
    {
        // The second frame of the tap already belongs to the slide-out, so slideOutFrames more
        // leave one frame over for the new page. A new page still gets its full growth on the next
        // call.
        frames(growFrames);
        tap(space);
        frames(slideOutFrames);
    }

    LoopRig rig;
    FakePlatform& platform = rig.platform;
    scene::logic::IntroState& state = rig.state;
    FakeStage& stage = rig.stage;
    FakeMusic& music = rig.music;
    show::IntroLoop& loop = rig.loop;
};

// M and S are cleared once acted on, so holding them does not repeat the action. Space is left set
// because a growing page cannot take it yet, and Escape because the loop is over.
TEST_F(MainLoop, KeyStateAfterOnePassOnAGrowingPage)
{
    struct Case {
        const char* name;
        platform::KeyCode key;
        std::uint8_t stateAfter;
        PassOutcome outcome;
    };
    const Case cases[] = {
        {"Escape stays down and ends the loop", escape, 1, PassOutcome::done},
        {"Space stays down until the page has grown", space, 1, PassOutcome::goOn},
        {"M is cleared", letterM, 0, PassOutcome::goOn},
        {"S is cleared", letterS, 0, PassOutcome::goOn},
        {"another key is only recorded", 'A', 1, PassOutcome::goOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per row, since a key left down would carry over into the next.
        LoopRig r;
        r.platform.post(keyDown(c.key));
        EXPECT_EQ(show::runPass(r.loop), PassOutcome::goOn); // the message
        EXPECT_EQ(show::runPass(r.loop), c.outcome);         // the frame
        EXPECT_EQ(r.state.keyDown[c.key], c.stateAfter);
    }
}

// The release arrives long before frame 181, so nothing is left for the grown page to act on, even
// after two more growth periods.
TEST_F(MainLoop, SpaceWhileGrowingIsIgnored)
{
    frames(10);
    tap(space);
    frames(2 * growFrames);
    EXPECT_EQ(state.zoom, 1.0f);
    EXPECT_EQ(state.leaving, 0);
    EXPECT_FALSE(loop.pageChangePending);
    EXPECT_EQ(state.pageIndex, 0);
}

// Checks both sides of the boundary: frame 180 leaves Space waiting, and frame 181 completes the
// zoom, starts the slide-out and clears the key in the same pass.
TEST_F(MainLoop, HeldSpaceTakesEffectInThePassThePageHasGrown)
{
    platform.post(keyDown(space));
    frames(growFrames - 1);
    EXPECT_LT(state.zoom, 1.0f);
    EXPECT_EQ(state.leaving, 0);
    EXPECT_EQ(state.keyDown[space], 1);
    frames(1);
    EXPECT_EQ(state.zoom, 1.0f);
    EXPECT_EQ(state.leaving, 1);
    EXPECT_EQ(state.keyDown[space], 0);
    EXPECT_TRUE(loop.pageChangePending);
}

// The frame that ends the slide-out, flat and small, already shows the next page.
TEST_F(MainLoop, SlideOutLoadsTheNextPageOnceBeforeTheFrameItEnds)
{
    frames(growFrames);
    platform.post(keyDown(space));
    frames(1);
    ASSERT_EQ(state.leaving, 1);
    // Pressed again during the slide-out: nothing more happens.
    platform.post(keyUp(space));
    platform.post(keyDown(space));
    // 110 - 2 = 108 frames, which stops one short of the pass that loads the next page.
    frames(slideOutFrames - 2);
    EXPECT_EQ(state.leaving, 1);
    EXPECT_EQ(state.pageIndex, 0);
    // Nor when it is taken in the pass that loads the next page, before the frame that ends
    // the slide-out.
    platform.post(keyUp(space));
    platform.post(keyDown(space));
    frames(1);
    EXPECT_EQ(state.leaving, 1);
    EXPECT_EQ(state.pageIndex, 1);
    // The load has happened while leaving is still 1, so the slide-out's last frame is drawn with
    // the new page.
    EXPECT_EQ(stage.pagesLoaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(state.keyDown[space], 0);
    frames(1);
    EXPECT_EQ(state.leaving, 0);
    EXPECT_FALSE(loop.pageChangePending);
    // 181 frames to grow, 1 that takes Space and 110 of slide-out make 292 draws: loading a page
    // costs no extra frame.
    EXPECT_EQ(stage.draws, growFrames + 1 + slideOutFrames);
    // Runs long enough for another page to grow and leave. A second press remembered by mistake
    // would show up as page 2.
    frames(3 * growFrames + slideOutFrames);
    EXPECT_EQ(state.pageIndex, 1);
    EXPECT_EQ(stage.pagesLoaded, (std::vector<int>{0, 1}));
}

// Eight changes starting from page 0 pass the end once: page 6 is followed by 0, and the eighth
// change lands on 1.
TEST_F(MainLoop, PagesCycleFromSixBackToZero)
{
    for (int i = 0; i < 8; ++i) {
        nextPage();
    }
    EXPECT_EQ(stage.pagesLoaded, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1}));
    EXPECT_EQ(state.pageIndex, 1);
}

TEST_F(MainLoop, MusicKeyStopsThenPlaysAnewThenStops)
{
    tap(letterM);
    EXPECT_EQ(loop.musicState, MusicState::stopped);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"stop"}));
    tap(letterM);
    EXPECT_EQ(loop.musicState, MusicState::playing);
    // Playing anew stops first and then reloads, even though the music was already stopped, hence
    // two stops in a row.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"stop", "stop", "reload"}));
    tap(letterM);
    EXPECT_EQ(loop.musicState, MusicState::stopped);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"stop", "stop", "reload", "stop"}));
}

TEST_F(MainLoop, SpheresKeyToggles)
{
    // The spheres start out on, so the first tap turns them off.
    tap(letterS);
    EXPECT_EQ(state.spheresOn, 0);
    tap(letterS);
    EXPECT_EQ(state.spheresOn, 1);
}

// A key pressed and released between two frames, both messages taken before the next one
// (a quick tap, a remote desktop): it counts once, in the next step.
TEST_F(MainLoop, TapBetweenTwoFramesCountsOnceInTheNextStep)
{
    struct Case {
        const char* name;
        platform::KeyCode key;
        int framesBefore;
    };
    const Case cases[] = {
        {"M", letterM, 10},
        {"S", letterS, 10},
        {"Escape", escape, 10},
        {"Space on a grown page", space, growFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopRig r;
        // Unlike the fixture's helper, this does not check the outcome of the frame itself,
        // because in the Escape row that frame ends the loop.
        auto frame = [&] {
            while (!r.platform.queue.empty()) {
                ASSERT_EQ(show::runPass(r.loop), PassOutcome::goOn);
            }
            show::runPass(r.loop);
        };
        for (int i = 0; i < c.framesBefore; ++i) {
            frame();
        }
        // Both messages are handled before the next frame, so the key table alone would read as up
        // by then. The press has to be remembered separately to count.
        r.platform.post(keyDown(c.key));
        r.platform.post(keyUp(c.key));
        frame();
        // Up to three more frames give a press that was not used up the chance to act twice. A
        // second M would add "stop" and "reload", and a second S would turn the spheres on again.
        for (int i = 0; i < 3; ++i) {
            if (!r.loop.done) {
                frame();
            }
        }
        EXPECT_EQ(r.state.keyDown[c.key], 0);
        if (c.key == letterM) {
            EXPECT_EQ(r.music.calls, (std::vector<std::string>{"stop"}));
            EXPECT_EQ(r.loop.musicState, MusicState::stopped);
        } else if (c.key == letterS) {
            EXPECT_EQ(r.state.spheresOn, 0);
        } else if (c.key == escape) {
            EXPECT_TRUE(r.loop.done);
            // 10 frames before the tap and the one that takes Escape make 11.
            EXPECT_EQ(r.stage.draws, c.framesBefore + 1);
        } else {
            EXPECT_EQ(r.state.leaving, 1);
            EXPECT_TRUE(r.loop.pageChangePending);
        }
    }
}

// A tap of Space while the page still grows is gone by the time it has grown, as a held
// Space released early is.
TEST_F(MainLoop, TapOfSpaceWhileGrowingDoesNotWaitForThePage)
{
    frames(10);
    platform.post(keyDown(space));
    platform.post(keyUp(space));
    frames(2 * growFrames);
    EXPECT_EQ(state.zoom, 1.0f);
    EXPECT_EQ(state.leaving, 0);
    EXPECT_FALSE(loop.pageChangePending);
}

// The sixth frame is drawn and then dropped, as Escape is looked at after drawing but before
// presenting: 6 draws, 5 swaps.
TEST_F(MainLoop, EscapeEndsWithZeroAndItsFrameIsNotPresented)
{
    frames(5);
    platform.post(keyDown(escape));
    EXPECT_EQ(show::runMainLoop(loop), 0);
    EXPECT_EQ(stage.draws, 6);
    EXPECT_EQ(platform.swaps, 5);
}

TEST_F(MainLoop, EscapeWhileMinimisedEndsWithoutDrawingOrPresenting)
{
    platform.post(activate(true));
    platform.post(keyDown(escape));
    EXPECT_EQ(show::runMainLoop(loop), 0);
    EXPECT_EQ(stage.draws, 0);
    EXPECT_EQ(platform.swaps, 0);
}

// The key queued behind the quit message must stay unread, and the exit code of 3 must come back
// as the loop's result.
TEST_F(MainLoop, QuitEndsAtOnceWithItsCode)
{
    platform::WindowMessage quit;
    quit.kind = platform::MessageKind::quit;
    quit.exitCode = 3;
    platform.post(quit);
    platform.post(keyDown(letterS));
    EXPECT_EQ(show::runMainLoop(loop), 3);
    EXPECT_EQ(stage.draws, 0);
    EXPECT_EQ(state.keyDown[letterS], 0);
}

// The close message makes the window procedure queue a quit with code 0, and the loop takes that
// before it would draw again.
TEST_F(MainLoop, ClosingTheWindowEndsWithZeroWithoutDrawingAgain)
{
    frames(3);
    platform::WindowMessage close;
    close.kind = platform::MessageKind::close;
    platform.post(close);
    EXPECT_EQ(show::runMainLoop(loop), 0);
    EXPECT_EQ(stage.draws, 3);
}

// Keys still work while the window is inactive, but the scene does not advance. Presented frames
// come to 181 + 1 + 220 = 402, while the draws stay at 181.
TEST_F(MainLoop, InactiveWindowIsNotDrawnButStillPresented)
{
    frames(growFrames);
    platform.post(activate(true));
    platform.post(keyDown(space));
    frames(1);
    ASSERT_EQ(state.leaving, 1); // Space is taken: the page had grown
    frames(2 * slideOutFrames);
    EXPECT_EQ(stage.draws, growFrames);
    EXPECT_EQ(platform.swaps, growFrames + 1 + 2 * slideOutFrames);
    EXPECT_EQ(state.pageIndex, 0); // the slide-out stands still
    platform.post(activate(false));
    // The slide-out picks up where it stood, and its full length is enough to load page 1.
    frames(slideOutFrames);
    EXPECT_EQ(state.pageIndex, 1);
}

// A failed draw ends the loop with code 0, the same as Escape, so the return value does not tell
// the two apart.
TEST_F(MainLoop, FailedFrameEndsTheLoopUnpresented)
{
    stage.drawResult = false;
    EXPECT_EQ(show::runMainLoop(loop), 0);
    EXPECT_EQ(stage.draws, 1);
    EXPECT_EQ(platform.swaps, 0);
}

// A queue in front of the platform's (a recording's scripted keys) is the one the loop reads
// and dispatches through; the frames still go to the platform.
TEST(MainLoopQueue, MessagesComeFromTheQueueGivenAndFramesGoToThePlatform)
{
    FakePlatform platform;
    FakePlatform messages;
    scene::logic::IntroState state;
    FakeStage stage;
    FakeMusic music;
    show::IntroWindow window{platform, state, stage};
    window.resize = [](int, int) {};
    // Only the separate queue is wired to the window procedure, since the loop dispatches through
    // that one.
    messages.procedure = show::introWindowProc;
    messages.user = &window;
    show::IntroLoop loop{platform, messages, state, stage, music};
    platform.post(keyDown(letterS)); // never read: not the loop's queue
    messages.post(keyDown(space));
    EXPECT_EQ(show::runPass(loop), PassOutcome::goOn);
    EXPECT_EQ(state.keyDown[space], 1);
    EXPECT_EQ(show::runPass(loop), PassOutcome::goOn);
    EXPECT_EQ(stage.draws, 1);
    EXPECT_EQ(platform.swaps, 1);
    EXPECT_EQ(messages.swaps, 0);
    // The S message is still waiting, which proves that the loop never took from the platform's
    // own queue.
    EXPECT_EQ(platform.queue.size(), 1u);
    EXPECT_EQ(state.keyDown[letterS], 0);
}

TEST(MainLoopTrace, OneLinePerChangeAndASummary)
{
    std::ostringstream out;
    show::IntroTrace trace(out);
    LoopRig r(&trace);
    r.platform.post(keyDown(space));
    r.platform.post(keyDown(letterM));
    r.platform.post(keyDown(letterS));
    // The three messages use up three passes, so 181 + 110 = 291 frames are drawn.
    for (int i = 0; i < growFrames + slideOutFrames + 3; ++i) {
        show::runPass(r.loop);
    }
    r.platform.post(activate(true));
    r.platform.post(keyDown(escape));
    EXPECT_EQ(show::runMainLoop(r.loop), 0);
    // Space is taken in frame 181 and the page changes 109 frames later, at 290. Escape arrives
    // while minimised, so the closing summary still says 291 drawn and presented.
    EXPECT_EQ(out.str(), "page 0 frame 0\n"
                         "music 2\n"
                         "spheres 0\n"
                         "shown frame 181\n"
                         "leaving frame 181\n"
                         "page 1 frame 290\n"
                         "active 0 frame 291\n"
                         "frames 291 presented 291 exit 0\n");
}

} // namespace
