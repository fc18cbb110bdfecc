#pragma once
// Helpers for tests and benchmarks that run the built programs: a temporary directory that
// removes itself, whole-file reads and writes, output captured at the file-descriptor level,
// and running a built program with its standard streams and exit status captured. Standard
// library and POSIX only, so the benchmarks build without GoogleTest.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// A fresh directory under the system temp dir, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Names of the entries directly in the directory, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// Names of the entries directly in dir, sorted.
std::vector<std::string> entryNames(const std::filesystem::path& dir);

Bytes readFileBytes(const std::filesystem::path& path);
std::string readFileText(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const Bytes& bytes);
void writeFileText(const std::filesystem::path& path, const std::string& text);
Bytes toBytes(const std::string& text);

// Runs call and returns what it wrote to standard output (std::cout and stdio alike).
std::string captureStdout(const std::function<void()>& call);
// The same for standard error.
std::string captureStderr(const std::function<void()>& call);

struct ProgramResult {
    std::string out;
    std::string err;
    int exitStatus = -1; // -1 when the program did not exit normally (a signal)
};

// Runs program with args (argv[0] is the program path) in workingDir, with no standard input.
ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingDir);

} // namespace testing_support
