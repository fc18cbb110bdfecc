#pragma once
// The system's own words for why the last call failed, for the second line of an error:
// FormatMessageW of GetLastError() on Windows (in the language of the system, e.g. "The
// process cannot access the file because it is being used by another process."), strerror of
// errno elsewhere. Call it right after the failed call, before anything else can change
// those values.

#include <string>

namespace systemtext {

// UTF-8, one line, without a trailing full stop's line end; empty when the system reports
// no failure.
std::string lastSystemReason();

// Clears the value lastSystemReason reads, so that a later failure of a call that does not
// set it (a file stream's) is not told with the reason of an older one.
void clearSystemReason();

} // namespace systemtext
