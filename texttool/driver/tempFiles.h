#pragma once
// Temporary copies of game files. A game file is never edited in place: its new contents go
// into a copy next to it, named path + "~~tmp" + two upper-case hex digits (~~tmp00 to
// ~~tmpFF), which replaces the file only once it is complete.
//
// A copy is registered from reserveTempName until replaceFile releases it. Registered paths
// that still exist when the process ends are deleted, so an interrupted rewrite leaves the old
// file unchanged. Once released, a copy is never deleted by the tool: if removing the old file
// fails both remain, if renaming fails the new data remains under the temporary name.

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
    // Throws "Cannot find a free name for a temporary copy of %s" with path when all exist.
    std::string reserveTempName(const std::string& path);

    // Unregisters the first entry equal to tempPath; the file is not touched. Unknown paths are
    // ignored.
    void releaseTempName(const std::string& tempPath);

    // The commit step of a rewrite: closes in (the file being replaced) and out (its finished
    // copy at tempPath), releases tempPath, removes targetPath and renames tempPath to
    // targetPath. The caller runs checkWrite on out first. If closing out fails (its buffered
    // bytes could not be written), throws "Write error in %s" with tempPath before anything is
    // released or removed, so the incomplete copy is deleted at exit and the old file stays.
    // Errors of removeFile and renameFile pass through.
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
