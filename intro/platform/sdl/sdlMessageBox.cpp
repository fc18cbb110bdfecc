/*
 * Shows a message in an SDL box, or writes the text to standard error when the environment switch
 * is set or the box fails.
 */
#include "intro/platform/sdl/sdlMessageBox.h"

#include <cstdio>

#include <SDL.h>

#include "intro/platform/environmentSwitch.h"

namespace platform::sdl {

void showMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon)
{
    // Tested first because a box blocks the caller until someone closes it.
    if (!environmentSwitch("LUMIVANE_MESSAGES_TO_STDERR")) {
        const Uint32 flags = icon == MessageBoxIcon::exclamation ? SDL_MESSAGEBOX_WARNING
                                                                 : SDL_MESSAGEBOX_INFORMATION;
        // Fails at once, without blocking, where there is no display.
        if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) == 0) {
            return;
        }
    }
    std::fprintf(stderr, "lumivane: %s\n", text.c_str());
    // Pushes the line out at once, even if stderr has been given a buffer.
    std::fflush(stderr);
}

} // namespace platform::sdl
