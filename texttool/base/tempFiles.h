#pragma once
// Temporary copies of game files. A game file is never edited in place: its new contents go
// into a copy next to it, named path + "~~tmp" + two upper-case hex digits (~~tmp00 to
// ~~tmpFF), which replaces the file only once it is complete.
//
// A copy is registered from reserveTempName until replaceFile releases it. Registered paths
// that still exist when the process ends are deleted, so an interrupted rewrite leaves the old
// file unchanged. The finished copy replaces the old file in one rename, so there is never a
// moment without a file under the old name; if that rename fails, the old file stays and the
// new data remains under the temporary name, which the tool then never deletes.

#include <fstream>
#include <string>
#include <vector>

namespace quillmark {

class TempFileRegistry {
public:
    TempFileRegistry() = default;
    // Runs cleanUp.
    ~TempFileRegistry();
    TempFileRegistry(const TempFileRegistry&) = delete;
    TempFileRegistry& operator=(const TempFileRegistry&) = delete;

    // Returns the first of path~~tmp00 .. path~~tmpFF that does not exist yet and registers it.
    // Throws "Cannot find a free name for a temporary copy of %s" with path when all exist, and
    // the error of checkPathLength when the names would be longer than 1023 characters.
    std::string reserveTempName(const std::string& path);

    // Unregisters the first entry equal to tempPath; the file is not touched. Unknown paths are
    // ignored.
    void releaseTempName(const std::string& tempPath);

    // The commit step of a rewrite: closes in (the file being replaced) and out (its finished
    // copy at tempPath), then replaces targetPath by the copy durably (see durableReplace.h).
    // The caller runs checkWrite on out first. Errors:
    // - closing out or flushing the copy to disk fails: "Write error in %s" with tempPath; the
    //   copy stays registered, so it is deleted at exit, and the old file stays;
    // - the rename fails: "Cannot rename " + tempPath + " to " + targetPath; the old file stays
    //   and the copy, released, stays under its temporary name;
    // - flushing the directory fails: "Write error in %s" with targetPath; the copy has already
    //   replaced the old file.
    void replaceFile(std::ifstream& in, std::ofstream& out, const std::string& tempPath,
                     const std::string& targetPath);

    // Deletes every registered path that exists, in list order, and empties the list. Never
    // throws and never ends the process: a path that does not exist (its copy was never
    // created) is skipped, and one that cannot be deleted is named on standard error with
    // "Cannot remove " followed by the path.
    void cleanUp() noexcept;

    // The registered paths, in order of registration.
    const std::vector<std::string>& registeredPaths() const { return paths_; }

private:
    std::vector<std::string> paths_;
};

// The process-wide registry, created on first use and cleaned up when the process exits
// normally.
TempFileRegistry& tempFileRegistry();

} // namespace quillmark
