#pragma once
// A quotation mark the Windows command line kept inside an argument. Windows splits a command
// line so that a backslash before a quotation mark makes the mark a character of the text:
// -p "D:\" -d out gives the one argument D:" -d out, and -p "C:\My Games\Simon\" swallows
// the rest of the line the same way. A Windows file name can hold no quotation mark, so an
// argument that holds one is always such a cut. Elsewhere a quotation mark is a character of
// a name like any other.

#include <optional>
#include <string>
#include <string_view>

namespace systemtext {

// For an argument holding a swallowed quotation mark, one line saying why and what to write
// instead, built from the text before the mark; nothing for any other argument, and always
// nothing on other systems.
std::optional<std::string> swallowedQuoteAdvice(std::string_view argument);

} // namespace systemtext
