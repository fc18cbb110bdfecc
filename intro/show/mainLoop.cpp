#include "intro/show/mainLoop.h"

#include <cstdio>
#include <string>

#include "intro/scene/logic/sceneAnimation.h"

namespace show {

namespace {

using platform::keys::escape;
using platform::keys::letterM;
using platform::keys::letterS;
using platform::keys::space;

void trace(IntroLoop& loop, const std::string& text)
{
    if (loop.trace != nullptr) {
        loop.trace->line(text);
    }
}

// A paced loop also names the steps taken, which are what the page cycle counts.
std::string atFrame(const IntroLoop& loop)
{
    std::string text = " frame " + std::to_string(loop.framesDrawn);
    if (loop.pacer != nullptr) {
        text += " step " + std::to_string(loop.steps);
    }
    return text;
}

// Down now, or pressed since the last step and released already.
bool keyHit(const scene::logic::IntroState& state, platform::KeyCode key)
{
    return state.keyDown[key] != 0 || state.keyPressed[key] != 0;
}

// A held key counts again only when it repeats.
void takeKey(scene::logic::IntroState& state, platform::KeyCode key)
{
    state.keyDown[key] = 0;
    state.keyPressed[key] = 0;
}

void drawAndPresent(IntroLoop& loop)
{
    scene::logic::IntroState& state = loop.state;
    if (state.active != loop.lastActive) {
        loop.lastActive = state.active;
        trace(loop, "active " + std::to_string(state.active ? 1 : 0) + atFrame(loop));
    }
    bool drawn = true;
    if (state.active) {
        drawn = loop.stage.drawFrame(state);
        ++loop.framesDrawn;
        ++loop.steps;
    }
    if ((state.active && !drawn) || keyHit(state, escape)) {
        // The frame of this pass is not presented.
        loop.done = true;
        return;
    }
    // Presented also while inactive, when nothing new was drawn.
    loop.platform.swapBuffers();
    ++loop.framesPresented;
}

// The next page is loaded in the pass before the step that resets the slid-out page, so that
// the frame of the reset draws the new page, not the old one once more.
void advancePage(IntroLoop& loop)
{
    const scene::logic::IntroState& state = loop.state;
    if (loop.pageChangePending &&
        (state.leaving == 0 || scene::logic::slideOutEndsInNextStep(state))) {
        loop.pageChangePending = false;
        loop.state.pageIndex = (loop.state.pageIndex + 1) % pageCount;
        showPage(loop);
    }
}

// Space counts only once the page has fully grown; until then the key stays down, so a
// held key takes effect in the first pass after the page has grown. A tap that ends before
// then is gone, as the press of a key released early is. During a slide-out Space is used up
// and changes nothing, also after the next page has been loaded.
void handleSpace(IntroLoop& loop)
{
    scene::logic::IntroState& state = loop.state;
    if (keyHit(state, space) && state.zoom == 1.0f) {
        takeKey(state, space);
        if (state.leaving == 1) {
            return;
        }
        loop.pageChangePending = true;
        state.leaving = 1;
        trace(loop, "leaving" + atFrame(loop));
    }
}

void handleMusicKey(IntroLoop& loop)
{
    scene::logic::IntroState& state = loop.state;
    if (!keyHit(state, letterM)) {
        return;
    }
    takeKey(state, letterM);
    loop.music.stop();
    if (loop.musicState == MusicState::playing) {
        loop.musicState = MusicState::stopped;
    } else {
        loop.musicState = MusicState::playing;
        loop.music.reload();
    }
    trace(loop, "music " + std::to_string(static_cast<int>(loop.musicState)));
}

void handleSpheresKey(IntroLoop& loop)
{
    scene::logic::IntroState& state = loop.state;
    if (!keyHit(state, letterS)) {
        return;
    }
    takeKey(state, letterS);
    state.spheresOn = state.spheresOn == 1 ? 0 : 1;
    trace(loop, "spheres " + std::to_string(state.spheresOn));
}

// What follows each step: the page cycle and the keys.
void afterStep(IntroLoop& loop)
{
    if (loop.state.zoom == 1.0f && !loop.shownTraced && !loop.done) {
        loop.shownTraced = true;
        trace(loop, "shown" + atFrame(loop));
    }
    advancePage(loop);
    handleSpace(loop);
    handleMusicKey(loop);
    handleSpheresKey(loop);
    // A press counts in the step after it, or not at all; Escape's is looked at when the
    // frame is presented, and ends the show there.
    const std::uint8_t escapePressed = loop.state.keyPressed[escape];
    loop.state.keyPressed.fill(0);
    loop.state.keyPressed[escape] = escapePressed;
}

// The steps the pacer owes before the frame's own; -1 when the frame owes none yet (the
// pacer has slept until one is due) and nothing is to be drawn in this pass.
int stepsBeforeFrame(IntroLoop& loop)
{
    if (loop.pacer == nullptr) {
        return 0;
    }
    if (!loop.state.active) {
        loop.pacer->idle();
        return 0;
    }
    const int due = loop.pacer->takeDueSteps();
    if (due == 0) {
        loop.pacer->waitForNextStep();
        return -1;
    }
    return due - 1;
}

} // namespace

IntroLoop::IntroLoop(platform::Platform& loopPlatform, scene::logic::IntroState& introState,
                     scene::Stage& introStage, Music& introMusic, IntroTrace* introTrace,
                     StepPacer* loopPacer)
    : IntroLoop(loopPlatform, loopPlatform, introState, introStage, introMusic, introTrace,
                loopPacer)
{
}

IntroLoop::IntroLoop(platform::Platform& loopPlatform, platform::MessageQueue& loopMessages,
                     scene::logic::IntroState& introState, scene::Stage& introStage,
                     Music& introMusic, IntroTrace* introTrace, StepPacer* loopPacer)
    : platform(loopPlatform), messages(loopMessages), state(introState), stage(introStage),
      music(introMusic), trace(introTrace), pacer(loopPacer)
{
}

void showPage(IntroLoop& loop)
{
    loop.stage.loadPage(loop.state, loop.state.pageIndex);
    loop.shownTraced = false;
    trace(loop, "page " + std::to_string(loop.state.pageIndex) + atFrame(loop));
}

PassOutcome runPass(IntroLoop& loop)
{
    platform::WindowMessage message;
    if (loop.messages.peekMessage(message)) {
        if (message.kind == platform::MessageKind::quit) {
            loop.exitCode = message.exitCode;
            return PassOutcome::quit;
        }
        loop.messages.dispatchMessage(message);
        return PassOutcome::goOn;
    }
    const int earlierSteps = stepsBeforeFrame(loop);
    if (earlierSteps < 0) {
        return PassOutcome::goOn;
    }
    for (int i = 0; i < earlierSteps; ++i) {
        loop.stage.step(loop.state);
        ++loop.steps;
        afterStep(loop);
    }
    drawAndPresent(loop);
    afterStep(loop);
    return loop.done ? PassOutcome::done : PassOutcome::goOn;
}

int runMainLoop(IntroLoop& loop)
{
    PassOutcome outcome = PassOutcome::goOn;
    while (outcome == PassOutcome::goOn) {
        outcome = runPass(loop);
    }
    if (outcome == PassOutcome::done) {
        loop.exitCode = 0;
    }
    if (loop.pacer != nullptr) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", loop.pacer->secondsRunning());
        trace(loop, "steps " + std::to_string(loop.steps) + " in " + seconds + " s");
    }
    trace(loop, "frames " + std::to_string(loop.framesDrawn) + " presented " +
                    std::to_string(loop.framesPresented) + " exit " +
                    std::to_string(loop.exitCode));
    return loop.exitCode;
}

} // namespace show
