#pragma once
// The lock that marks a temporary copy as in use. A run holds it on each copy from the moment
// the copy is created until the copy has replaced its file or been deleted, so a later run can
// tell the leftovers of runs that have ended (no lock held) from the copies of a run still going
// (locked), and removes only the former. tempCopyLockPosix.cpp holds an flock on the file;
// tempCopyLockWindows.cpp holds LockFileEx on one byte past its end through a handle kept open
// with full sharing, so that the streams may write it and the rename may move it meanwhile.

#include <string>

namespace quillmark {

class TempCopyLock {
public:
    TempCopyLock() = default;
    ~TempCopyLock();
    TempCopyLock(TempCopyLock&& other) noexcept;
    TempCopyLock& operator=(TempCopyLock&& other) noexcept;
    TempCopyLock(const TempCopyLock&) = delete;
    TempCopyLock& operator=(const TempCopyLock&) = delete;

    // Gives the lock up; the file is not touched.
    void release() noexcept;

private:
    friend class TempCopyLockAccess;
    long long handle_ = -1;
};

enum class LockedCreation {
    created,   // the file exists now, empty, and lock holds it
    nameTaken, // something already exists under the name; nothing was changed
    failed,    // the file could not be created (no permission, no space, ...)
};

// Creates path as a new empty file (never opening one that exists) and locks it.
LockedCreation createLockedFile(const std::string& path, TempCopyLock& lock);

// Makes linkPath a second name (a hard link) of the existing file target, locked before the
// name appears. nameTaken when linkPath exists; failed when the file system has no hard links
// or target cannot be locked, in which case nothing was changed. Always failed on Windows,
// where the old contents are kept in a copy of their own.
LockedCreation linkLockedFile(const std::string& target, const std::string& linkPath,
                              TempCopyLock& lock);

// Deletes path when it is a regular file that no running process holds locked: the leftover of
// a run that was killed. Anything else (a running run's copy, a directory, a link, nothing)
// stays. Never throws.
void removeAbandonedCopy(const std::string& path) noexcept;

} // namespace quillmark
