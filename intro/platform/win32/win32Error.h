#pragma once

#include <string>

namespace platform::win32 {

// "what (error N: the system's text)" for the calling thread's last error; what alone when
// the last error is 0.
std::string describeLastError(const std::string& what);

} // namespace platform::win32
