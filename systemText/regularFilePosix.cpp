#include "systemText/regularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace systemtext {

namespace {

OpenedKind kindOf(const struct stat& status)
{
    if (S_ISREG(status.st_mode)) {
        return OpenedKind::regular;
    }
    if (S_ISDIR(status.st_mode)) {
        return OpenedKind::directory;
    }
    struct stat null {};
    const bool isNull = S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 &&
                        S_ISCHR(null.st_mode) && null.st_rdev == status.st_rdev;
    return isNull ? OpenedKind::nullDevice : OpenedKind::other;
}

} // namespace

OpenedKind openIfRegular(std::ifstream& stream, const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return OpenedKind::failed;
    }
    struct stat status {};
    OpenedKind kind = ::fstat(fd, &status) == 0 ? kindOf(status) : OpenedKind::failed;
    if (kind == OpenedKind::regular) {
        // A new open of the descriptor's own file: the stream gets a position of its own and
        // blocking reads, and the name cannot have been swapped for a pipe in between.
        stream.open("/proc/self/fd/" + std::to_string(fd), std::ios::in | std::ios::binary);
        if (!stream.is_open()) {
            kind = OpenedKind::failed;
        }
    }
    const int openError = errno;
    ::close(fd);
    errno = openError;
    return kind;
}

OpenedKind kindOfPath(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? OpenedKind::regular : OpenedKind::failed;
    }
    return kindOf(status);
}

} // namespace systemtext
