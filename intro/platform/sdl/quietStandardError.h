#pragma once
// Libraries SDL loads write their own diagnostics straight to file descriptor 2: libasound
// eight "ALSA lib ..." lines when there is no sound card, libwayland a line about
// XDG_RUNTIME_DIR when SDL probes for a Wayland display. SDL reports the same failures
// through SDL_GetError, and the intro says in its own words what it means for the show. While
// one of these objects lives, descriptor 2 goes to /dev/null; it is restored when it goes.
// Window thread, around SDL's set-up calls only.

namespace platform::sdl {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1; // the descriptor 2 had, or -1 when nothing was redirected
};

} // namespace platform::sdl
