#pragma once
// SDL key codes to the Windows virtual-key codes the show knows. SDL's key code, like the
// virtual-key code, follows the keyboard layout: the key that types 'z' is 'Z' (0x5A).

#include <cstdint>

#include "intro/platform/keyCodes.h"

namespace platform::sdl {

// sdlKeycode is an SDL_Keycode; keys::keyUnknown for a key without a Windows code.
KeyCode virtualKeyForSdlKey(std::int32_t sdlKeycode);

} // namespace platform::sdl
