/*
 * Sends UTF-8 text to a stream. On Windows a console behind std::cout or std::cerr gets it as
 * UTF-16; in every other case the bytes go through the stream and are flushed.
 */
#include "systemText/consoleText.h"

#include <algorithm>
#include <iostream>

#ifdef _WIN32
#include <windows.h>

#include "systemText/utf16.h"
#endif

namespace systemtext {

namespace {

#ifdef _WIN32
// True when the text went to a console.
bool writeToConsole(std::ostream& stream, std::string_view text)
{
    HANDLE handle = nullptr;
    if (&stream == &std::cout) {
        handle = GetStdHandle(STD_OUTPUT_HANDLE);
    } else if (&stream == &std::cerr) {
        handle = GetStdHandle(STD_ERROR_HANDLE);
    }
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) {
        return false;
    }
    // What the stream still buffers goes first, in its order.
    stream.flush();
    const std::wstring wide = wideFromUtf8(text);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        // At most 8192 UTF-16 units go out per call, so 20000 units take pieces of 8192, 8192 and
        // 3616.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        // A call that writes nothing ends the loop, which would otherwise repeat without
        // advancing.
        if (WriteConsoleW(handle, wide.data() + done, piece, &written, nullptr) == 0 ||
            written == 0) {
            break;
        }
        done += written;
    }
    return true;
}
#endif

} // namespace

void writeConsoleText(std::ostream& stream, std::string_view text)
{
#ifdef _WIN32
    if (writeToConsole(stream, text)) {
        return;
    }
#endif
    stream << text << std::flush;
}

} // namespace systemtext
