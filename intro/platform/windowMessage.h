#pragma once
// The messages a window procedure receives, in the show's own terms. Each platform
// translates its events into these at the edge; nothing of a platform's own types passes.

#include <cstdint>

#include "intro/platform/keyCodes.h"

namespace platform {

enum class MessageKind {
    activate,      // minimised tells whether the window is minimised or hidden
    systemCommand, // command tells which; only the Windows backend produces them
    close,         // the user asked to close the window
    keyDown,       // key and repeat; a held key repeats as further keyDown messages
    keyUp,         // key
    size,          // width and height of the drawing area; 0 × 0 when minimised or hidden
    quit,          // exitCode; never dispatched: the message loop ends on it
    other,         // anything else; the default handling applies
};

enum class SystemCommand { screenSave, monitorPower, other };

struct WindowMessage {
    MessageKind kind = MessageKind::other;
    KeyCode key = 0;
    bool repeat = false; // keyDown: the key was already down
    bool minimised = false;
    SystemCommand command = SystemCommand::other;
    int width = 0;
    int height = 0;
    int exitCode = 0;
};

// The window procedure given at window creation: true when it handled the message, false to
// leave it to the platform's default handling.
using WindowProcedure = bool (*)(const WindowMessage& message, void* user);

} // namespace platform
