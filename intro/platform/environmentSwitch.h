#pragma once
// The environment variables that change how the platform layer behaves, for tests:
//   LUMIVANE_ALLOW_HEADLESS=1      accept a video driver without a display (offscreen, dummy)
//   LUMIVANE_MESSAGES_TO_STDERR=1  message boxes become lines on standard error

namespace platform {

// True when the variable is set to anything but empty or "0".
bool environmentSwitch(const char* name);

} // namespace platform
