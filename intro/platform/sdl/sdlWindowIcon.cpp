/*
 * Decodes the icon resource into RGB rows and lends them to a temporary SDL surface for the
 * window.
 */
#include "intro/platform/sdl/sdlWindowIcon.h"

#include <SDL.h>

#include "intro/platform/resources.h"
#include "intro/platform/tgaIcon.h"

namespace platform::sdl {

void setWindowIcon(SDL_Window* window)
{
    ResourceBytes bytes;
    IconImage icon;
    if (!findResource("ICON", "TEST_ICON", bytes) || !decodeTgaIcon(bytes, icon)) {
        return;
    }
    // The surface borrows icon.rgb without copying it, so icon must outlive it; rows are packed,
    // hence the pitch of width * 3.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgb.data(), icon.width, icon.height, 24, icon.width * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        return;
    }
    SDL_SetWindowIcon(window, surface); // copies the pixels
    SDL_FreeSurface(surface);
}

} // namespace platform::sdl
