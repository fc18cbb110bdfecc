#pragma once
// The intro from start to end: load and start the song, open the window centred on the
// screen, show the first page, run the main loop, then free the song, close the window and
// release the scene.

#include "intro/platform/platform.h"
#include "intro/scene/stage.h"
#include "intro/show/introTrace.h"
#include "intro/show/music.h"
#include "intro/show/stepPacer.h"

namespace show {

inline constexpr const char* introTitle =
    "Pelakor's Lumivane ********************************************************* Korvask!";
inline constexpr int introWidth = 640;
inline constexpr int introHeight = 480;
inline constexpr int introColourBits = 16;

// The exit code: 1 when the song does not load ("Error loading song\n" on standard output,
// no window opened) or the window does not open (its box has been shown); otherwise the
// main loop's (0 after Escape or a closed window). With a pacer the show keeps its pace (and
// asks for vsync); without one every drawn frame is one step.
int runIntro(platform::Platform& platform, scene::Stage& stage, Music& music,
             IntroTrace* trace = nullptr, StepPacer* pacer = nullptr);

// The same with the main loop's messages taken from messages, which stands in front of the
// platform's own queue.
int runIntro(platform::Platform& platform, platform::MessageQueue& messages, scene::Stage& stage,
             Music& music, IntroTrace* trace = nullptr, StepPacer* pacer = nullptr);

} // namespace show
