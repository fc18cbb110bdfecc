#pragma once
// The console lines of the tool: banner, usage and progress on standard output, error lines on
// standard error. Every line ends with "\n" and is flushed at once. The text is UTF-8; a
// Windows console gets it through the wide-character call, so any script stays legible there.

#include <string_view>

namespace quillmark {

// Writes text and "\n" to standard output and flushes.
void printLine(std::string_view text);

// Writes text to standard output without a line end and flushes (for "Please wait...").
void printText(std::string_view text);

// Writes text and "\n" to standard error and flushes. Only the error handler of the entry and
// the exit clean-up use it.
void printErrorLine(std::string_view text);

} // namespace quillmark
