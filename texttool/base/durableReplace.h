#pragma once
// The operating-system steps of a rewrite: a finished copy is flushed to disk, takes the old
// file's permission bits and owner, and takes the old file's place in one rename; the
// directory is then flushed so the rename itself is on disk. durableReplacePosix.cpp (fsync,
// fchown and fchmod, rename, fsync of the directory) and durableReplaceWindows.cpp
// (FlushFileBuffers, MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) are
// its two forms; CMake picks the one of the system built for. None of them throws.

#include <string>

namespace quillmark {

// Flushes the data of the file at path to disk. False when it cannot be opened or flushed.
bool flushFileToDisk(const std::string& path);

// Gives the file at copyPath the permission bits of the file at oldPath, and its owner and
// group where this process may set them. False when the old file cannot be examined or the
// permission bits cannot be set. Windows keeps no such bits apart from the file.
bool keepFileAttributes(const std::string& oldPath, const std::string& copyPath);

// Gives a new file the permission bits a file created by an ordinary open would have (0666
// less the process's umask): a copy is created for its owner alone. False when they cannot be
// set.
bool giveNewFileMode(const std::string& path);

// Renames from over to, replacing an existing file under to in the same step, so a file exists
// under to at every moment. False when it fails; then both files are as they were.
bool renameOver(const std::string& from, const std::string& to);

// Flushes the directory that holds path, so that renames in it are on disk. False when it
// fails. Windows' write-through move needs no such step.
bool flushDirectoryOf(const std::string& path);

} // namespace quillmark
