#pragma once

#include <string>

#include "intro/platform/messageBoxIcon.h"

namespace platform::sdl {

// A box with one OK button and no owner; "caption: text" on standard error where no box can
// be shown or LUMIVANE_MESSAGES_TO_STDERR is set. Works before and without SDL_Init.
void showMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon);

} // namespace platform::sdl
