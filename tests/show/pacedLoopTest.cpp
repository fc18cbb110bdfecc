#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "intro/scene/logic/sceneAnimation.h"
#include "intro/show/introWindow.h"
#include "intro/show/mainLoop.h"
#include "intro/show/stepPacer.h"
#include "tests/show/fakeMusic.h"
#include "tests/show/fakePlatform.h"
#include "tests/show/fakeStage.h"

namespace {

using namespace testing_support;
using platform::keys::letterM;
using platform::keys::space;
using show::PassOutcome;

// Time passes only when the loop sleeps or a frame is drawn.
class FakeClock : public show::PaceClock {
public:
    double seconds = 0.0;
    int sleeps = 0;

    double now() override { return seconds; }
    void sleepUntil(double until) override
    {
        ++sleeps;
        seconds = std::max(seconds, until);
    }
};

// Drawing a frame takes frameSeconds of the fake clock; the steps are the real scene's.
class TimedStage : public scene::Stage {
public:
    TimedStage(FakeClock& clock, double frameSeconds) : clock_(clock), frameSeconds_(frameSeconds)
    {
        scene::logic::setUpSceneState(initial, random_);
    }

    std::vector<int> stepsPerFrame;

    bool init(scene::logic::IntroState&) override { return true; }
    bool drawFrame(scene::logic::IntroState& state) override
    {
        step(state);
        clock_.seconds += frameSeconds_;
        stepsPerFrame.push_back(stepsSinceFrame_);
        stepsSinceFrame_ = 0;
        return true;
    }
    void step(scene::logic::IntroState& state) override
    {
        scene::logic::advanceScene(state, random_);
        ++stepsSinceFrame_;
    }
    void loadPage(scene::logic::IntroState&, int) override {}
    void release(scene::logic::IntroState&) override {}

    scene::logic::IntroState initial;

private:
    FakeClock& clock_;
    double frameSeconds_;
    scene::logic::SceneRandom random_;
    int stepsSinceFrame_ = 0;
};

struct RunAfterTenSeconds {
    int steps = 0;
    int frames = 0;
    int frameCount = 0;
    float sphereSpin = 0.0f;
    std::vector<int> stepsPerFrame;
};

// Wires the loop as the intro does, around a stage whose frames take 1 / framesPerSecond.
RunAfterTenSeconds runAt(double framesPerSecond)
{
    FakeClock clock;
    TimedStage stage(clock, 1.0 / framesPerSecond);
    auto state = std::make_unique<scene::logic::IntroState>(stage.initial);
    FakePlatform platform;
    FakeMusic music;
    show::StepPacer pacer(clock);
    show::IntroLoop loop(platform, *state, stage, music, nullptr, &pacer);
    show::IntroWindow window(platform, *state, stage);
    window.resize = [](int, int) {};
    platform.procedure = show::introWindowProc;
    platform.user = &window;
    show::showPage(loop);
    while (clock.seconds < 10.0) {
        EXPECT_EQ(show::runPass(loop), PassOutcome::goOn);
    }
    EXPECT_EQ(pacer.stepsTaken(), loop.steps);
    return {static_cast<int>(loop.steps), loop.framesDrawn, state->frameCount, state->sphereSpin,
            stage.stepsPerFrame};
}

TEST(PacedLoop, TenSecondsAreSixHundredStepsAtAnyFrameRate)
{
    const RunAfterTenSeconds reference = runAt(60.0);
    EXPECT_NEAR(reference.steps, 600, 1);
    for (const double rate : {30.0, 60.0, 144.0, 1000.0}) {
        SCOPED_TRACE("frames per second " + std::to_string(rate));
        const RunAfterTenSeconds run = runAt(rate);
        EXPECT_NEAR(run.steps, reference.steps, 1);
        // The scene's own clocks: the wave's frame count and the swarm's spin.
        EXPECT_NEAR(run.frameCount, reference.frameCount, 1);
        EXPECT_NEAR(run.sphereSpin, reference.sphereSpin, 0.5f);
        // No frame is drawn that owes no step: at most 60 a second.
        EXPECT_LE(run.frames, std::min(601, static_cast<int>(10 * rate) + 1));
    }
    EXPECT_NEAR(runAt(30.0).frames, 300, 1);
}

TEST(PacedLoop, BelowTheStepLimitTheShowSlowsDownEvenly)
{
    // 10 frames a second would owe 6 steps each; a frame makes up at most 4.
    const RunAfterTenSeconds run = runAt(10.0);
    ASSERT_FALSE(run.stepsPerFrame.empty());
    EXPECT_EQ(run.stepsPerFrame.front(), 1);
    for (std::size_t i = 1; i < run.stepsPerFrame.size(); ++i) {
        EXPECT_EQ(run.stepsPerFrame[i], show::maxStepsPerFrame) << "frame " << i;
    }
    EXPECT_NEAR(run.steps, 400, 4);
}

TEST(PacedLoop, ASlowFrameIsMadeUpByTheNextOnes)
{
    FakeClock clock;
    show::StepPacer pacer(clock);
    EXPECT_EQ(pacer.takeDueSteps(), 1);
    EXPECT_EQ(pacer.takeDueSteps(), 0);
    clock.seconds = 2.5 / 60.0;
    EXPECT_EQ(pacer.takeDueSteps(), 2);
    pacer.waitForNextStep();
    EXPECT_DOUBLE_EQ(clock.seconds, 3.0 / 60.0);
    EXPECT_EQ(pacer.takeDueSteps(), 1);
    EXPECT_EQ(pacer.stepsTaken(), 4);
}

TEST(PacedLoop, TimeSpentMinimisedIsOwedNothing)
{
    FakeClock clock;
    show::StepPacer pacer(clock);
    EXPECT_EQ(pacer.takeDueSteps(), 1);
    for (int i = 0; i < 300; ++i) {
        pacer.idle();
    }
    EXPECT_NEAR(clock.seconds, 5.0, 1e-9);
    EXPECT_EQ(pacer.takeDueSteps(), 1);
    EXPECT_EQ(pacer.takeDueSteps(), 0);
}

// A paced loop around the fake stage, wired as the intro wires it, on a clock the test moves.
struct PacedRig {
    PacedRig()
    {
        window.resize = [](int, int) {};
        platform.procedure = show::introWindowProc;
        platform.user = &window;
        show::showPage(loop);
    }

    FakeClock clock;
    show::StepPacer pacer{clock};
    FakeStage stage;
    scene::logic::IntroState state;
    FakePlatform platform;
    FakeMusic music;
    show::IntroLoop loop{platform, state, stage, music, nullptr, &pacer};
    show::IntroWindow window{platform, state, stage};
};

// At 30 frames a second every frame is two steps; Space held while the page grows is taken
// after the step in which it has grown (181, the first of its frame), so the slide-out
// begins in the very next step, the one drawn in that frame.
TEST(PacedLoop, HeldSpaceIsTakenInTheFirstStepAfterThePageHasGrown)
{
    PacedRig rig;
    FakeClock& clock = rig.clock;
    scene::logic::IntroState& state = rig.state;
    FakePlatform& platform = rig.platform;
    show::IntroLoop& loop = rig.loop;
    platform.post(keyDown(space));
    // Frames 0 and 1 are one step each, every later one two: the steps reach 2, 4, ... 182.
    while (loop.steps < 182) {
        ASSERT_EQ(show::runPass(loop), PassOutcome::goOn);
        if (loop.framesDrawn > 0 && platform.queue.empty()) {
            clock.seconds = (2.0 * loop.framesDrawn - 1.0) / 60.0;
        }
    }
    EXPECT_EQ(loop.steps, 182);
    EXPECT_EQ(state.leaving, 1);
    EXPECT_EQ(state.leaveOffset, -0.1f); // one step of the slide-out
}

// A tap between two frames that owe two steps each counts once, in the first of them.
TEST(PacedLoop, TapCountsOnceWhenAFrameRunsSeveralSteps)
{
    PacedRig rig;
    FakePlatform& platform = rig.platform;
    show::IntroLoop& loop = rig.loop;
    bool tapped = false;
    while (loop.steps < 40) {
        ASSERT_EQ(show::runPass(loop), PassOutcome::goOn);
        if (loop.framesDrawn > 0 && platform.queue.empty()) {
            rig.clock.seconds = (2.0 * loop.framesDrawn - 1.0) / 60.0;
            if (loop.steps >= 20 && !tapped) {
                tapped = true;
                platform.post(keyDown(letterM));
                platform.post(keyUp(letterM));
            }
        }
    }
    EXPECT_EQ(rig.music.calls, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(loop.musicState, show::MusicState::stopped);
}

} // namespace
