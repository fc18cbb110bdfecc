#pragma once
// The intro's main loop: each pass either handles one waiting message or, with the queue
// empty, draws and presents one frame and then acts on the keys (Space for the next page,
// M for the music, S for the spheres, Escape to quit). The decisions live here, apart from
// the platform, so that tests drive them with scripted messages.
//
// With a pacer, a frame runs the steps its clock owes (the last of them with the drawing)
// and the keys and the page cycle are looked at after each step, so that they keep their
// meaning per step at any frame rate; a pass whose frame owes no step sleeps until one is
// due. Without one (recordings, speed runs) every frame is one step.

#include "intro/platform/platform.h"
#include "intro/scene/logic/introState.h"
#include "intro/scene/stage.h"
#include "intro/show/introTrace.h"
#include "intro/show/music.h"
#include "intro/show/stepPacer.h"

namespace show {

inline constexpr int pageCount = 7;

enum class MusicState { playing = 1, stopped = 2 };

enum class PassOutcome {
    goOn, // the loop runs another pass
    quit, // a quit message was taken: exitCode holds its code
    done, // Escape (or a failed frame) ended the loop
};

struct IntroLoop {
    // The messages come from the platform's own queue.
    IntroLoop(platform::Platform& platform, scene::logic::IntroState& state, scene::Stage& stage,
              Music& music, IntroTrace* trace = nullptr, StepPacer* pacer = nullptr);
    // The messages come from messages, which stands in front of the platform's queue.
    IntroLoop(platform::Platform& platform, platform::MessageQueue& messages,
              scene::logic::IntroState& state, scene::Stage& stage, Music& music,
              IntroTrace* trace = nullptr, StepPacer* pacer = nullptr);

    platform::Platform& platform;
    platform::MessageQueue& messages;
    scene::logic::IntroState& state;
    scene::Stage& stage;
    Music& music;
    IntroTrace* trace; // none: nothing is traced
    StepPacer* pacer;  // none: one step per drawn frame, as fast as frames are drawn

    MusicState musicState = MusicState::playing;
    bool pageChangePending = false;
    bool done = false;
    int exitCode = 0;
    int framesDrawn = 0;
    int framesPresented = 0;
    long long steps = 0;
    bool shownTraced = false;
    bool lastActive = true;
};

// Loads the page pageIndex names; called before the first pass and after each slide-out.
void showPage(IntroLoop& loop);

PassOutcome runPass(IntroLoop& loop);

// Runs passes until the loop ends; the exit code: the quit message's, or 0 after Escape.
int runMainLoop(IntroLoop& loop);

} // namespace show
