#pragma once
// Temporary copies of game files. A game file is never edited in place: its new contents go
// into a copy next to it, named path + "~~tmp" + two upper-case hex digits (~~tmp00 to
// ~~tmpFF), which replaces the file only once it is complete (see fileReplacement.h).
//
// A copy is registered, created and locked by reserveTempName, and stays so until it is
// released. Registered paths that still exist when the process ends are deleted, so an
// interrupted rewrite leaves the old file unchanged. A run that is killed cannot delete its
// copies; its locks end with it, and the next run that reserves a name next to the same file
// deletes every unlocked regular file under these names first, once per file (see
// tempCopyLock.h).

#include <functional>
#include <string>
#include <vector>

#include "texttool/base/tempCopyLock.h"

namespace quillmark {

class TempFileRegistry {
public:
    TempFileRegistry() = default;
    // Runs cleanUp.
    ~TempFileRegistry();
    TempFileRegistry(const TempFileRegistry&) = delete;
    TempFileRegistry& operator=(const TempFileRegistry&) = delete;

    // Deletes the leftovers of ended runs among path~~tmp00 .. path~~tmpFF, then creates the
    // first of them that does not exist as an empty file, locked, and registers it. Throws
    // "Cannot find a free name for a temporary copy of %s" with path when all exist, "Can't
    // write to %s" with the name and the system's reason when it cannot be created, and the error
    // of checkPathLength when the names would be longer than 1023 characters.
    std::string reserveTempName(const std::string& path);

    // Gives the existing file at path a second name, the first free one of path~~tmpNN (a hard
    // link, locked and registered like a copy), so its contents outlive a rename over path.
    // Returns the name, or "" when the file system cannot link or the file cannot be locked.
    // Throws as reserveTempName when no name is free.
    std::string reserveLinkTo(const std::string& path);

    // Unregisters the first entry equal to tempPath and gives up its lock; the file is not
    // touched. Unknown paths are ignored.
    void releaseTempName(const std::string& tempPath);

    // Deletes every registered path that exists, in list order, and empties the list. Never
    // throws and never ends the process: a path that does not exist is skipped, and one that
    // cannot be deleted is named on standard error with "Cannot remove " followed by the path.
    void cleanUp() noexcept;

    // The registered paths, in order of registration.
    std::vector<std::string> registeredPaths() const;

private:
    struct Entry {
        std::string path;
        TempCopyLock lock;
    };

    // What reserveName found: the name it registered, or the name whose making failed.
    struct Reservation {
        LockedCreation outcome;
        std::string name;
        std::string reason; // the system's, when making failed
    };

    bool isRegistered(const std::string& path) const;
    void removeLeftovers(const std::string& path);
    // The name search of reserveTempName and reserveLinkTo: make(name, lock) makes each free
    // name in turn until one is made (registered with its lock) or making fails.
    Reservation
    reserveName(const std::string& path,
                const std::function<LockedCreation(const std::string&, TempCopyLock&)>& make);
    std::string candidate(const std::string& path, int n) const;

    std::vector<Entry> entries_;
    std::vector<std::string> swept_; // files whose leftovers this registry has removed
};

// The process-wide registry, created on first use and cleaned up when the process exits
// normally.
TempFileRegistry& tempFileRegistry();

} // namespace quillmark
