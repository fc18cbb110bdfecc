#include "texttool/base/gameLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "systemText/systemReason.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/messages.h"

namespace quillmark {

namespace {

// flock locks belong to the open file description, so every run's own open of the directory
// holds a lock of its own; a changed lock is released and taken anew.
bool lockNow(int fd, GameAccess access)
{
    const int operation = (access == GameAccess::change ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

[[noreturn]] void refuse(const std::string& gameDir)
{
    if (errno != EWOULDBLOCK) {
        throw SystemFailure(formatMessage("Cannot lock the game in %s", gameDir.c_str()),
                            systemtext::lastSystemReason());
    }
    throw std::runtime_error(
        formatMessage("The game in %s is being changed by another run", gameDir.c_str()));
}

} // namespace

GameLock::GameLock(const std::string& gameDir, GameAccess access) : gameDir_(gameDir)
{
    const int fd = ::open(gameDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (!lockNow(fd, access)) {
        const int lockError = errno;
        ::close(fd);
        errno = lockError;
        refuse(gameDir);
    }
    handle_ = fd;
}

GameLock::~GameLock()
{
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

void GameLock::change(GameAccess access)
{
    if (handle_ >= 0 && !lockNow(static_cast<int>(handle_), access)) {
        refuse(gameDir_);
    }
}

} // namespace quillmark
