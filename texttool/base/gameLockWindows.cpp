#include "texttool/base/gameLock.h"

#include <windows.h>

#include <stdexcept>

#include "systemText/systemReason.h"
#include "systemText/utf16.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/messages.h"

namespace quillmark {

namespace {

constexpr const char* lockFileName = "quillmark.lock";

HANDLE handleOf(long long handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

bool lockNow(HANDLE file, GameAccess access)
{
    OVERLAPPED at{};
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (access == GameAccess::change ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(file, flags, 0, 1, 0, &at) != 0;
}

void unlock(HANDLE file)
{
    OVERLAPPED at{};
    UnlockFileEx(file, 0, 1, 0, &at);
}

[[noreturn]] void refuse(const std::string& gameDir)
{
    if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
        throw SystemFailure(formatMessage("Cannot lock the game in %s", gameDir.c_str()),
                            systemtext::lastSystemReason());
    }
    throw std::runtime_error(
        formatMessage("The game in %s is being changed by another run", gameDir.c_str()));
}

// Full sharing: the lock, not the handle, keeps other runs out, and nothing stands in the way
// of another program. The file goes when the last run holding it ends, killed or not, so the
// game folder keeps nothing of it.
HANDLE openLockFile(const std::string& path)
{
    return CreateFileW(systemtext::wideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// A lock file that the last holder has just let go of cannot be opened until it is gone.
constexpr int openAttempts = 20;
constexpr DWORD attemptPause = 5; // ms

} // namespace

GameLock::GameLock(const std::string& gameDir, GameAccess access) : gameDir_(gameDir)
{
    const std::string path = gameDir + "/" + lockFileName;
    HANDLE file = openLockFile(path);
    for (int attempt = 1; file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED &&
                          attempt < openAttempts;
         ++attempt) {
        Sleep(attemptPause);
        file = openLockFile(path);
    }
    if (file == INVALID_HANDLE_VALUE) {
        // A folder this user may not write to (or none at all): the run goes on without the
        // lock and meets the folder's refusal itself.
        return;
    }
    if (!lockNow(file, access)) {
        const DWORD lockError = GetLastError();
        CloseHandle(file);
        SetLastError(lockError);
        refuse(gameDir);
    }
    handle_ = reinterpret_cast<long long>(file);
}

GameLock::~GameLock()
{
    if (handle_ != -1) {
        CloseHandle(handleOf(handle_));
    }
}

void GameLock::change(GameAccess access)
{
    if (handle_ == -1) {
        return;
    }
    unlock(handleOf(handle_));
    if (!lockNow(handleOf(handle_), access)) {
        refuse(gameDir_);
    }
}

} // namespace quillmark
