#pragma once

#include <string>

#include "intro/platform/messageBoxIcon.h"

namespace platform::win32 {

// MessageBoxA with one OK button and no owner; "caption: text" on standard error where the
// box cannot be shown or LUMIVANE_MESSAGES_TO_STDERR is set.
void showMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon);

} // namespace platform::win32
