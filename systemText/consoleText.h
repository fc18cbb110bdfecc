#pragma once
// Text for standard output and standard error, in UTF-8. A Windows console shows the bytes a
// program writes in its own code page (the OEM one, 866 on a Russian system, 437 on an
// English one), which garbles any other script; so where a standard stream is a console the
// text goes to it as UTF-16 through WriteConsoleW. Redirected to a file or a pipe, and on
// every other system, the stream gets the UTF-8 bytes unchanged.

#include <ostream>
#include <string_view>

namespace systemtext {

// Writes text to stream (std::cout or std::cerr) and flushes it.
void writeConsoleText(std::ostream& stream, std::string_view text);

} // namespace systemtext
