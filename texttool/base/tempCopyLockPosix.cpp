#include "texttool/base/tempCopyLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quillmark {

class TempCopyLockAccess {
public:
    static void hold(TempCopyLock& lock, int fd)
    {
        lock.release();
        lock.handle_ = fd;
    }
};

namespace {

// flock locks belong to the open file description, so a second open of the same file, in this
// process or another, cannot take the lock while the first is held.
bool lockNow(int fd)
{
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

enum class NameHolds { theOpenFile, anotherFile, unknown };

// What path names now: the file open as fd, another file (or none), or unknown when the system
// would not say.
NameHolds whatNameHolds(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) != 0) {
        return NameHolds::unknown;
    }
    if (::lstat(path.c_str(), &named) != 0) {
        return errno == ENOENT ? NameHolds::anotherFile : NameHolds::unknown;
    }
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino ? NameHolds::theOpenFile
                                                                          : NameHolds::anotherFile;
}

} // namespace

void TempCopyLock::release() noexcept
{
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

namespace {

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the file without a name, locks it, then gives it the name in one step, so that it is
// never seen unlocked and no check of what stands under the name is needed afterwards (such a
// check can fail, and then leaves the question whose file it is). False, with nothing changed,
// where the file system makes no nameless files; outcome then tells nothing.
bool createNamedWhenLocked(const std::string& path, TempCopyLock& lock, LockedCreation& outcome)
{
#ifdef O_TMPFILE
    const int fd = ::open(directoryOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // Nobody else can reach a file without a name, so the lock is always free.
    if (!lockNow(fd)) {
        ::close(fd);
        return false;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        const int linkError = errno;
        ::close(fd);
        errno = linkError;
        if (linkError != EEXIST) {
            return false;
        }
        outcome = LockedCreation::nameTaken;
        return true;
    }
    TempCopyLockAccess::hold(lock, fd);
    outcome = LockedCreation::created;
    return true;
#else
    (void)path;
    (void)lock;
    (void)outcome;
    return false;
#endif
}

} // namespace

LockedCreation createLockedFile(const std::string& path, TempCopyLock& lock)
{
    LockedCreation outcome = LockedCreation::failed;
    if (createNamedWhenLocked(path, lock, outcome)) {
        return outcome;
    }
    // Only the owner may read the copy until it takes the old file's permission bits.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno == EEXIST ? LockedCreation::nameTaken : LockedCreation::failed;
    }
    // Between the creation and the lock a sweeping run may have taken the new file for a
    // leftover and deleted it; a copy is only ours once it is locked under its name. A file
    // that was created but could not be locked is removed again while it is still ours, and
    // the next name is tried. So is one whose name the system would not check: removing it
    // might, in that one moment, take another run's new copy, which costs that run its import
    // but never the game, while keeping it would leave it behind.
    const bool locked = lockNow(fd);
    const NameHolds name = whatNameHolds(fd, path);
    if (locked && name == NameHolds::theOpenFile) {
        TempCopyLockAccess::hold(lock, fd);
        return LockedCreation::created;
    }
    if ((!locked && name == NameHolds::theOpenFile) || name == NameHolds::unknown) {
        ::unlink(path.c_str());
    }
    ::close(fd);
    return LockedCreation::nameTaken;
}

LockedCreation linkLockedFile(const std::string& target, const std::string& linkPath,
                              TempCopyLock& lock)
{
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return LockedCreation::failed;
    }
    if (!lockNow(fd)) {
        ::close(fd);
        return LockedCreation::failed;
    }
    if (::link(target.c_str(), linkPath.c_str()) != 0) {
        const bool taken = errno == EEXIST;
        ::close(fd);
        return taken ? LockedCreation::nameTaken : LockedCreation::failed;
    }
    TempCopyLockAccess::hold(lock, fd);
    return LockedCreation::created;
}

void removeAbandonedCopy(const std::string& path) noexcept
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // Only a file whose lock nobody holds, and which is still the file under that name, goes.
    if (lockNow(fd) && whatNameHolds(fd, path) == NameHolds::theOpenFile) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

} // namespace quillmark
