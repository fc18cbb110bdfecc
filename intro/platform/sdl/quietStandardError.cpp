/*
 * Points descriptor 2 at the null device and later puts the saved duplicate back; if a step of the
 * redirection fails, saved_ stays or becomes -1 and the destructor does nothing.
 */
#include "intro/platform/sdl/quietStandardError.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace platform::sdl {

QuietStandardError::QuietStandardError()
{
    // Text buffered earlier must leave before the switch, or it would be lost.
    std::fflush(stderr);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) {
        return;
    }
    // Asking for 3 or above keeps the copy off the standard descriptors.
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ >= 0 && ::dup2(sink, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(sink);
}

QuietStandardError::~QuietStandardError()
{
    if (saved_ < 0) {
        return;
    }
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

} // namespace platform::sdl
