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

void TempCopyLock::release() noexcept
{
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = -1;
    }
}

// The copy is written and renamed through its name by other handles, so no handle is kept
// open on it: the file streams' own handles, which do not share deletion, keep other runs from
// deleting it while it is written.
LockedCreation createLockedFile(const std::string& path, TempCopyLock& lock)
{
    HANDLE file = CreateFileW(systemtext::wideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? LockedCreation::nameTaken
                                                                            : LockedCreation::failed;
    }
    CloseHandle(file);
    lock.release();
    return LockedCreation::created;
}

// A second name of a file that another program holds open cannot be deleted until that program
// lets go, so the old contents are always kept in a copy of their own here.
LockedCreation linkLockedFile(const std::string&, const std::string&, TempCopyLock& lock)
{
    lock.release();
    return LockedCreation::failed;
}

void removeAbandonedCopy(const std::string& path) noexcept
{
    const std::wstring wide = systemtext::wideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return;
    }
    // A file that another process has open cannot be deleted; that failure is the answer.
    DeleteFileW(wide.c_str());
}

} // namespace quillmark
