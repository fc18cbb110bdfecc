/*
 * Hands out names for temporary copies and links beside a file and keeps each one listed with its
 * lock. Both kinds of reservation run through one search: check the name length, sweep the file's
 * leftovers once, then try the candidate names in order and record the first one made. Releasing
 * drops an entry and leaves its file alone, while the clean-up deletes the files still listed, so
 * a file that is to outlive the registry must be released first.
 */
#include "texttool/base/tempFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "systemText/filePaths.h"
#include "systemText/systemReason.h"
#include "texttool/base/console.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/paths.h"

namespace quillmark {

namespace {

// Two hex digits count from 00 to FF; a larger n would print three, which removeLeftovers does not
// recognise.
constexpr int tempNameCount = 256;

bool isUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool pathExists(const std::string& path)
{
    // The link itself is examined, so a dangling link counts as existing. A status that cannot be
    // read gives the type none, and cleanUp then skips the path.
    std::error_code error;
    std::filesystem::file_status status =
        std::filesystem::symlink_status(systemtext::nativePath(path), error);
    return status.type() != std::filesystem::file_type::not_found &&
           status.type() != std::filesystem::file_type::none;
}

} // namespace

TempFileRegistry::~TempFileRegistry()
{
    cleanUp();
}

std::string TempFileRegistry::candidate(const std::string& path, int n) const
{
    std::string name = path + formatMessage("~~tmp%.2X", static_cast<unsigned>(n));
    checkPathLength(name);
    return name;
}

bool TempFileRegistry::isRegistered(const std::string& path) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.path == path; });
}

// One pass over the directory finds the copies; looking up all 256 names would cost 256
// system calls for every copy reserved. Leftovers are those of runs that ended before this one
// began, so one pass per file and process finds them all.
void TempFileRegistry::removeLeftovers(const std::string& path)
{
    if (std::find(swept_.begin(), swept_.end(), path) != swept_.end()) {
        return;
    }
    // Noted before the scan, so a directory that cannot be opened is not tried again for this
    // path.
    swept_.push_back(path);
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + "~~tmp";
    std::error_code error;
    std::filesystem::directory_iterator entries(systemtext::nativePath(directory), error);
    if (error) {
        return;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = systemtext::utf8Name(entry.path().filename());
        if (name.size() == prefix.size() + 2 && name.compare(0, prefix.size(), prefix) == 0 &&
            isUpperHexDigit(name[prefix.size()]) && isUpperHexDigit(name[prefix.size() + 1])) {
            // The 5 is the length of ~~tmp: for data/a.dat the prefix a.dat~~tmp has 10
            // characters, so a.dat~~tmp0A yields ~~tmp0A and copy becomes data/a.dat~~tmp0A.
            // Building on path keeps the caller's spelling, which isRegistered compares exactly.
            const std::string copy = path + name.substr(prefix.size() - 5);
            if (!isRegistered(copy)) {
                removeAbandonedCopy(copy);
            }
        }
    }
}

TempFileRegistry::Reservation TempFileRegistry::reserveName(
    const std::string& path,
    const std::function<LockedCreation(const std::string&, TempCopyLock&)>& make)
{
    // All candidates are equally long, so trying the first reports an overlong path before any
    // leftover is deleted.
    checkPathLength(candidate(path, 0));
    removeLeftovers(path);
    for (int n = 0; n < tempNameCount; ++n) {
        std::string name = candidate(path, n);
        TempCopyLock lock;
        // A registered name stays this run's even when its file has gone.
        const LockedCreation outcome =
            isRegistered(name) ? LockedCreation::nameTaken : make(name, lock);
        if (outcome == LockedCreation::failed) {
            // Read at once: nothing after the failed call may change the reason.
            return Reservation{outcome, std::move(name), systemtext::lastSystemReason()};
        }
        if (outcome == LockedCreation::created) {
            entries_.push_back(Entry{name, std::move(lock)});
        }
        if (outcome != LockedCreation::nameTaken) {
            return Reservation{outcome, std::move(name), std::string()};
        }
    }
    throw std::runtime_error(
        formatMessage("Cannot find a free name for a temporary copy of %s", path.c_str()));
}

std::string TempFileRegistry::reserveTempName(const std::string& path)
{
    Reservation reserved = reserveName(path, createLockedFile);
    if (reserved.outcome == LockedCreation::failed) {
        throw SystemFailure(formatMessage("Can't write to %s", reserved.name.c_str()),
                            reserved.reason);
    }
    return std::move(reserved.name);
}

std::string TempFileRegistry::reserveLinkTo(const std::string& path)
{
    Reservation reserved = reserveName(path, [&path](const std::string& name, TempCopyLock& lock) {
        return linkLockedFile(path, name, lock);
    });
    // A failed link is an ordinary answer here, so the system's reason is dropped instead of
    // thrown.
    return reserved.outcome == LockedCreation::created ? std::move(reserved.name) : std::string();
}

void TempFileRegistry::releaseTempName(const std::string& tempPath)
{
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& entry) { return entry.path == tempPath; });
    if (found != entries_.end()) {
        // Later entries move down and keep their order; the erased entry's lock is closed on the
        // way.
        entries_.erase(found);
    }
}

std::vector<std::string> TempFileRegistry::registeredPaths() const
{
    std::vector<std::string> paths;
    for (const Entry& entry : entries_) {
        paths.push_back(entry.path);
    }
    return paths;
}

void TempFileRegistry::cleanUp() noexcept
{
    std::vector<Entry> entries;
    // The list is empty from here on, so a second call, such as the destructor's, finds nothing to
    // do. The local entries keep their locks until the function returns, so the files are deleted
    // while still marked as in use.
    entries.swap(entries_);
    for (const Entry& entry : entries) {
        if (!pathExists(entry.path)) {
            continue;
        }
        try {
            removeFile(entry.path);
        } catch (const std::exception& error) {
            // Printing may throw as well, and an exception leaving this noexcept function would
            // end the process.
            try {
                printErrorLine(error.what());
            } catch (...) {
                // Standard error is gone; nothing more can be told.
            }
        }
    }
}

TempFileRegistry& tempFileRegistry()
{
    static TempFileRegistry registry;
    return registry;
}

} // namespace quillmark
