/*
 * Turns the calling thread's last error value, GetLastError() on Windows and errno elsewhere, into
 * one line of text. Zero gives an empty string, which is also what a call right after
 * clearSystemReason() returns.
 */
#include "systemText/systemReason.h"

#ifdef _WIN32
#include <windows.h>

#include "systemText/utf16.h"
#else
#include <cerrno>
#include <cstring>
#endif

namespace systemtext {

namespace {

// Messages of the system may end in CR LF or hold line breaks of their own.
std::string oneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    // A message ending in CR LF now ends in two spaces, and both are dropped here.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

#ifdef _WIN32

std::string lastSystemReason()
{
    // Read before anything else, because the calls below can set a new value.
    const DWORD code = GetLastError();
    if (code == ERROR_SUCCESS) {
        return {};
    }
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string reason;
    if (length > 0 && buffer != nullptr) {
        reason = oneLine(utf8FromWide(std::wstring_view(buffer, length)));
    }
    LocalFree(buffer);
    // A code without a message text still gives a reason, such as "system error 1234".
    if (reason.empty()) {
        reason = "system error " + std::to_string(code);
    }
    return reason;
}

void clearSystemReason()
{
    SetLastError(ERROR_SUCCESS);
}

#else

std::string lastSystemReason()
{
    const int code = errno;
    if (code == 0) {
        return {};
    }
    return oneLine(std::strerror(code));
}

void clearSystemReason()
{
    errno = 0;
}

#endif

} // namespace systemtext
