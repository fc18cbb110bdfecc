#include "intro/show/mainLoop.h"

#include <string>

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

std::string atFrame(const IntroLoop& loop)
{
    return " frame " + std::to_string(loop.framesDrawn);
}

void drawAndPresent(IntroLoop& loop)
{
    IntroState& state = loop.state;
    if (state.active != loop.lastActive) {
        loop.lastActive = state.active;
        trace(loop, "active " + std::to_string(state.active ? 1 : 0) + atFrame(loop));
    }
    bool drawn = true;
    if (state.active) {
        drawn = loop.stage.drawFrame(state);
        ++loop.framesDrawn;
    }
    if ((state.active && !drawn) || state.keyDown[escape] != 0) {
        // The frame of this pass is not presented.
        loop.done = true;
        return;
    }
    // Presented also while inactive, when nothing new was drawn.
    loop.platform.swapBuffers();
    ++loop.framesPresented;
    if (state.zoom == 1.0f && !loop.shownTraced) {
        loop.shownTraced = true;
        trace(loop, "shown" + atFrame(loop));
    }
}

void advancePage(IntroLoop& loop)
{
    if (loop.pageChangePending && loop.state.leaving == 0) {
        loop.pageChangePending = false;
        loop.state.pageIndex = (loop.state.pageIndex + 1) % pageCount;
        showPage(loop);
    }
}

// Space counts only once the page has fully grown; until then the key stays down, so a
// held key takes effect in the first pass after the page has grown.
void handleSpace(IntroLoop& loop)
{
    IntroState& state = loop.state;
    if (state.keyDown[space] != 0 && state.zoom == 1.0f) {
        loop.pageChangePending = true;
        state.leaving = 1;
        state.keyDown[space] = 0;
        trace(loop, "leaving" + atFrame(loop));
    }
}

void handleMusicKey(IntroLoop& loop)
{
    IntroState& state = loop.state;
    if (state.keyDown[letterM] == 0) {
        return;
    }
    state.keyDown[letterM] = 0;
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
    IntroState& state = loop.state;
    if (state.keyDown[letterS] == 0) {
        return;
    }
    state.keyDown[letterS] = 0;
    state.spheresOn = state.spheresOn == 1 ? 0 : 1;
    trace(loop, "spheres " + std::to_string(state.spheresOn));
}

} // namespace

IntroLoop::IntroLoop(platform::Platform& loopPlatform, IntroState& introState, Stage& introStage,
                     Music& introMusic, IntroTrace* introTrace)
    : platform(loopPlatform), state(introState), stage(introStage), music(introMusic), trace(introTrace)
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
    if (loop.platform.peekMessage(message)) {
        if (message.kind == platform::MessageKind::quit) {
            loop.exitCode = message.exitCode;
            return PassOutcome::quit;
        }
        loop.platform.dispatchMessage(message);
        return PassOutcome::goOn;
    }
    drawAndPresent(loop);
    advancePage(loop);
    handleSpace(loop);
    handleMusicKey(loop);
    handleSpheresKey(loop);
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
    trace(loop, "frames " + std::to_string(loop.framesDrawn) + " presented " +
                    std::to_string(loop.framesPresented) + " exit " + std::to_string(loop.exitCode));
    return loop.exitCode;
}

} // namespace show
