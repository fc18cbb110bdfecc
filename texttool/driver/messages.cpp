/*
 * Formats messages into a fixed ring of static buffers, handed out in turn, and writes console
 * text that is flushed at once, so it shows before any long work that follows.
 */
#include "texttool/driver/messages.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace quillmark {

namespace {

std::array<std::array<char, messageBufferSize>, messageRingSize> ring{};
// Starts at the last slot so that the first call steps to slot 0: (7 + 1) % 8 = 0.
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
        buffer[0] = '\0';
    }
    return buffer;
}

void printLine(std::string_view text)
{
    std::cout << text << '\n' << std::flush;
}

void printText(std::string_view text)
{
    std::cout << text << std::flush;
}

void printErrorLine(std::string_view text)
{
    std::cerr << text << '\n' << std::flush;
}

} // namespace quillmark
