#pragma once
// The escapes of PO strings, which are C string literals: \n \t \r \a \b \f \v \\ \" and, when
// read, octal (\ooo, one to three digits) and hexadecimal (\xhh...) byte values. Every other
// byte, UTF-8 sequences included, stands for itself; a string never holds a raw line end.

#include <string>
#include <string_view>

namespace quillmark {

// text with the bytes that need it escaped, as gettext's own tools write it.
std::string escapePoString(std::string_view text);

// The escaped form of one byte, or nullptr for a byte that stands for itself.
const char* escapeOf(char byte);

} // namespace quillmark
