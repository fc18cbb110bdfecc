#pragma once
// The one operating-system step of a rewrite: a finished copy takes the place of the old file
// in one step, durably. durableReplacePosix.cpp (fsync, rename, fsync of the directory) and
// durableReplaceWindows.cpp (FlushFileBuffers, MoveFileExW with MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH) are its two forms; CMake picks the one of the system built for.

#include <string>

namespace quillmark {

// Which step of replaceDurably failed; the caller turns it into its message.
enum class ReplaceFailure {
    none,
    flushCopy,      // the copy's data did not reach the disk; nothing was renamed
    rename,         // the old file is unchanged and the copy stays under its own name
    flushDirectory, // the copy has replaced the old file, but the directory entry may not be on disk
};

// Flushes the file at copyPath to disk, renames it over targetPath (which is replaced in the
// same step, so a file exists under targetPath at every moment), then flushes the directory
// that holds targetPath. Never throws.
ReplaceFailure replaceDurably(const std::string& copyPath, const std::string& targetPath);

} // namespace quillmark
