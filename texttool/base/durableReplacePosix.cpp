#include "texttool/base/durableReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quillmark {

namespace {

// fsync on a descriptor opened for reading flushes the file's data on every POSIX system we
// build for. EINTR is retried; EINVAL means the file system keeps nothing to flush.
bool flushToDisk(const char* path, int extraFlags)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | extraFlags);
    if (fd < 0) {
        return false;
    }
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    const bool flushed = result == 0 || errno == EINVAL;
    return ::close(fd) == 0 && flushed;
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

ReplaceFailure replaceDurably(const std::string& copyPath, const std::string& targetPath)
{
    if (!flushToDisk(copyPath.c_str(), 0)) {
        return ReplaceFailure::flushCopy;
    }
    // POSIX rename replaces an existing target atomically.
    if (std::rename(copyPath.c_str(), targetPath.c_str()) != 0) {
        return ReplaceFailure::rename;
    }
    if (!flushToDisk(directoryOf(targetPath).c_str(), O_DIRECTORY)) {
        return ReplaceFailure::flushDirectory;
    }
    return ReplaceFailure::none;
}

} // namespace quillmark
