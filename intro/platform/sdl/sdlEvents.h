#pragma once
// SDL events to the show's window messages. One event gives up to two messages, in the
// order Windows sends them: hiding or minimising gives activate (minimised) then size 0 × 0,
// showing or restoring gives size then activate (not minimised).

#include "intro/platform/windowMessage.h"

union SDL_Event;

namespace platform::sdl {

// What the translation needs to know of the window; the caller fills in the drawing area's
// size before each event, the translation keeps minimised up to date.
struct WindowState {
    int width = 0; // of the drawing area, in pixels
    int height = 0;
    bool minimised = false; // hidden or minimised
};

struct TranslatedEvent {
    WindowMessage messages[2];
    int count = 0;
};

// Events of no interest to the show (mouse, text, exposure...) give no message. SDL_QUIT
// gives quit with exit code 0.
TranslatedEvent translateSdlEvent(const SDL_Event& event, WindowState& state);

} // namespace platform::sdl
