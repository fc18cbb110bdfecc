#pragma once
// ScratchGameDir: the per-process directories a fuzz target writes its game files and text
// files into. They live under /dev/shm when it is writable (no disk traffic at tens of
// thousands of runs a second), otherwise under the system temp dir, and are removed with
// everything in them when the object is destroyed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

class ScratchGameDir {
public:
    // The one pair of directories of this process, made on first use.
    static const ScratchGameDir& shared();

    ScratchGameDir();
    ~ScratchGameDir();
    ScratchGameDir(const ScratchGameDir&) = delete;
    ScratchGameDir& operator=(const ScratchGameDir&) = delete;

    // Where the game file, the archive and the text index go (-p).
    const std::filesystem::path& gameDir() const { return gameDir_; }
    // Where the text files and the listings go (-d).
    const std::filesystem::path& textDir() const { return textDir_; }

    // Empties both directories.
    void clear() const;

    // Writes bytes to dir/name; none writes nothing. Aborts when the file cannot be written:
    // a harness fault, not a finding.
    static void writeFile(const std::filesystem::path& dir, const std::string& name,
                          std::optional<std::string_view> bytes);
    // The whole file, or none when no regular file exists there.
    static std::optional<std::string> readFile(const std::filesystem::path& path);
    // For a run that only reads the game's files: aborts (a finding) when the file at path no
    // longer holds what it held before.
    static void abortIfChanged(const std::filesystem::path& path,
                               const std::optional<std::string>& before);
    // Names of the entries of dir, sorted.
    static std::vector<std::string> entries(const std::filesystem::path& dir);

private:
    std::filesystem::path root_;
    std::filesystem::path gameDir_;
    std::filesystem::path textDir_;
};

} // namespace fuzzing
