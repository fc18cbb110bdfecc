#pragma once
// Zero-terminated strings and text lines. Delimited reads (readCString, readTextLine) go into a
// 1024-byte buffer:
// - at most 1023 characters are stored; the buffer is always terminated;
// - 1023 characters stored and the next byte is not the delimiter: failure state, nothing more
// read;
// - end of file after at least one character: the characters stay, end-of-file flag set;
// - end of file before any character: empty buffer, failure state.
// The readers never throw; problems stay in the stream's flags for the caller's checkRead.

#include <array>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string_view>

namespace quillmark {

inline constexpr std::size_t stringBufferSize = 1024;
using StringBuffer = std::array<char, stringBufferSize>;

// Reads up to and including the next zero byte and stores the characters without it, by the
// delimited-read rules above. Returns the number of characters stored.
std::size_t readCString(std::istream& in, StringBuffer& buffer);

// Reads up to and including the next "\n" and stores the characters without it (a "\r" before
// it stays), by the delimited-read rules above. Returns the length of the stored text as a
// zero-terminated string: a zero byte inside a line ends the text there.
std::size_t readTextLine(std::istream& in, StringBuffer& buffer);

// Writes text followed by lineEnd ("\n", or "\r\n" with -w).
void writeTextLine(std::ostream& out, std::string_view text, std::string_view lineEnd);

} // namespace quillmark
