#include "intro/platform/win32/win32MessageBox.h"

#include <cstdio>

#include <windows.h>

#include "intro/platform/environmentSwitch.h"
#include "systemText/utf16.h"

namespace platform::win32 {

void showMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon)
{
    if (!environmentSwitch("LUMIVANE_MESSAGES_TO_STDERR")) {
        const UINT type =
            MB_OK | (icon == MessageBoxIcon::exclamation ? MB_ICONEXCLAMATION : MB_ICONINFORMATION);
        // A box with only OK answers IDOK however it is dismissed; anything else (0, or -1
        // from Wine without a display) is a box that was never shown.
        // The texts are UTF-8 (a path may be in any script); the wide call shows them whatever
        // the system's code page.
        if (MessageBoxW(nullptr, systemtext::wideFromUtf8(text).c_str(),
                        systemtext::wideFromUtf8(caption).c_str(), type) == IDOK) {
            return;
        }
    }
    std::fprintf(stderr, "lumivane: %s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace platform::win32
