#include "texttool/base/tempCopyLock.h"

#include <windows.h>

#include <string>

#include "systemText/utf16.h"

namespace quillmark {

class TempCopyLockAccess {
public:
    static void hold(TempCopyLock& lock, HANDLE file)
    {
        lock.release();
        lock.handle_ = reinterpret_cast<long long>(file);
    }
};

namespace {

// A Windows lock is a lock on a range of bytes, and it is mandatory: other handles, this
// process's own file streams among them, cannot read or write a locked byte. One byte far past
// the end of any copy is locked, as SQLite locks bytes past the end of its databases; the
// copy's own bytes stay free for the streams that write it.
constexpr DWORD lockOffsetHigh = 0x40000000;

bool lockNow(HANDLE file)
{
    OVERLAPPED at{};
    at.OffsetHigh = lockOffsetHigh;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

void unlock(HANDLE file)
{
    OVERLAPPED at{};
    at.OffsetHigh = lockOffsetHigh;
    UnlockFileEx(file, 0, 1, 0, &at);
}

// Full sharing: the lock, not the handle, marks the copy as in use, so the file streams may
// open it and the rename may move it while the handle stays open.
constexpr DWORD fullSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

void TempCopyLock::release() noexcept
{
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = -1;
    }
}

LockedCreation createLockedFile(const std::string& path, TempCopyLock& lock)
{
    HANDLE file = CreateFileW(systemtext::wideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              fullSharing, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                   ? LockedCreation::nameTaken
                   : LockedCreation::failed;
    }
    // Nobody else can lock a file this run has just created under a new name.
    if (!lockNow(file)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        DeleteFileW(systemtext::wideFromUtf8(path).c_str());
        SetLastError(error);
        return LockedCreation::failed;
    }
    TempCopyLockAccess::hold(lock, file);
    return LockedCreation::created;
}

// A hard link would share the old file's locks and handles; the old contents are always kept
// in a copy of their own here.
LockedCreation linkLockedFile(const std::string&, const std::string&, TempCopyLock& lock)
{
    lock.release();
    return LockedCreation::failed;
}

void removeAbandonedCopy(const std::string& path) noexcept
{
    const std::wstring wide = systemtext::wideFromUtf8(path);
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, fullSharing, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool regular = GetFileInformationByHandle(file, &information) != 0 &&
                         (information.dwFileAttributes &
                          (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    // Only a copy whose lock nobody holds goes. Once its lock is free no run takes it again:
    // a copy is locked only by the run that creates it, under a name that did not exist.
    const bool abandoned = regular && lockNow(file);
    if (abandoned) {
        unlock(file);
    }
    CloseHandle(file);
    if (abandoned) {
        DeleteFileW(wide.c_str());
    }
}

} // namespace quillmark
