#include "texttool/base/durableReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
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

bool flushFileToDisk(const std::string& path)
{
    return flushToDisk(path.c_str(), 0);
}

bool keepFileAttributes(const std::string& oldPath, const std::string& copyPath)
{
    struct stat old {};
    if (::stat(oldPath.c_str(), &old) != 0) {
        return false;
    }
    // The owner first: a change of owner may clear the set-user-ID bits that chmod then sets.
    // Only root may give a file away, so a failure here is the ordinary case and not an error.
    if (::chown(copyPath.c_str(), old.st_uid, old.st_gid) != 0) {
        (void)::chown(copyPath.c_str(), static_cast<uid_t>(-1), old.st_gid);
    }
    return ::chmod(copyPath.c_str(), old.st_mode & 07777) == 0;
}

bool giveNewFileMode(const std::string& path)
{
    // umask can only be read by setting it; the tool has one thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(path.c_str(), 0666 & ~mask) == 0;
}

bool renameOver(const std::string& from, const std::string& to)
{
    // POSIX rename replaces an existing target atomically.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool flushDirectoryOf(const std::string& path)
{
    return flushToDisk(directoryOf(path).c_str(), O_DIRECTORY);
}

} // namespace quillmark
