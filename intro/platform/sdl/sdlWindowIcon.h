#pragma once

struct SDL_Window;

namespace platform::sdl {

// Gives window the icon of the resource "TEST_ICON" of type "ICON" (a TGA picture); a
// missing or unreadable resource leaves the window without one.
void setWindowIcon(SDL_Window* window);

} // namespace platform::sdl
