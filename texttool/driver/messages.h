#pragma once
// Message formatting into a ring of short-lived buffers, and the console lines of the tool.

#include <cstddef>
#include <string_view>

namespace quillmark {

inline constexpr std::size_t messageRingSize = 8;
inline constexpr std::size_t messageBufferSize = 1024;

// printf-style formatting into the next of 8 buffers of 1024 bytes. The result holds at most
// 1023 characters (longer results are cut) and is always terminated. It stays valid until
// eight further calls have been made, so a caller that keeps it longer copies it. Allocates
// nothing. Not thread-safe (the tool has one thread).
const char* formatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes text and "\n" to standard output and flushes.
void printLine(std::string_view text);

// Writes text to standard output without a line end and flushes (for "Please wait...").
void printText(std::string_view text);

// Writes text and "\n" to standard error and flushes. Only the error handler of the entry and
// the exit clean-up use it.
void printErrorLine(std::string_view text);

} // namespace quillmark
