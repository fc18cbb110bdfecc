/*
 * Turns the calling thread's last error code into text appended to the caller's description.
 */
#include "intro/platform/win32/win32Error.h"

#include <windows.h>

namespace platform::win32 {

std::string describeLastError(const std::string& what)
{
    // Read before anything else, since later system calls may overwrite the thread's error code.
    const DWORD code = GetLastError();
    if (code == ERROR_SUCCESS) {
        return what; // the call failed without saying why
    }
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    // When the system has no text for the code, length is 0 and only the number is reported.
    std::string reason(text, length);
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
        reason.pop_back();
    }
    std::string result = what + " (error " + std::to_string(code);
    if (!reason.empty()) {
        result += ": " + reason;
    }
    return result + ")";
}

} // namespace platform::win32
