#pragma once
// The escapes of PO strings, which are C string literals: \n \t \r \a \b \f \v \\ \" and, when
// read, octal (\ooo, one to three digits) and hexadecimal (\xhh...) byte values. Every other
// byte, UTF-8 sequences included, stands for itself; a string never holds a raw line end.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark {

// text with the bytes that need it escaped, as gettext's own tools write it. A byte that is not
// part of a UTF-8 character (a string may hold one through an escape) is written as a
// three-digit octal escape, so the file stays UTF-8 and reads back the same.
std::string escapePoString(std::string_view text);

// The escaped form of one byte, or nullptr for a byte that stands for itself.
const char* escapeOf(char byte);

// The written form of the character or byte at the front of text (not empty), and how many
// bytes of text it stands for.
struct EscapedUnit {
    std::string written;
    std::size_t length;
};
EscapedUnit escapedUnitAt(std::string_view text);

} // namespace quillmark
