/*
 * Formats into the buffers in rotation and returns a pointer into the chosen one.
 */
#include "texttool/base/messages.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace quillmark {

namespace {

std::array<std::array<char, messageBufferSize>, messageRingSize> ring{};
// The last index, so that the first call wraps round to buffer 0.
std::size_t lastUsed = messageRingSize - 1;

} // namespace

const char* formatMessage(const char* format, ...)
{
    lastUsed = (lastUsed + 1) % messageRingSize;
    char* buffer = ring[lastUsed].data();
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts a longer result and always terminates it.
    int written = std::vsnprintf(buffer, messageBufferSize, format, arguments);
    va_end(arguments);
    if (written < 0) {
        // A formatting error yields an empty string.
        buffer[0] = '\0';
    }
    return buffer;
}

} // namespace quillmark
