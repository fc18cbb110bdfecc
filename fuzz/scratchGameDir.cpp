/*
 * Keeps a private directory tree for one process and does the file work of the fuzz targets in it.
 * The constructor makes a uniquely named root with a game and a text directory below it; shared()
 * hands the same pair to every run, so a run has to call clear() before it writes its own files.
 * Failures of the harness itself end in harnessFault, while abortIfChanged reports a finding with
 * a message of its own.
 */
#include "fuzz/scratchGameDir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

fs::path scratchBase()
{
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return fs::temp_directory_path();
}

[[noreturn]] void harnessFault(const std::string& what)
{
    std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
    std::abort();
}

} // namespace

ScratchGameDir::ScratchGameDir()
{
    // mkdtemp replaces the six X in place, so it needs a writable string, and pattern then holds
    // the real path.
    std::string pattern = (scratchBase() / "quillmark-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        harnessFault("cannot create a scratch directory under " + pattern);
    }
    root_ = pattern;
    gameDir_ = root_ / "game";
    textDir_ = root_ / "text";
    fs::create_directories(gameDir_);
    fs::create_directories(textDir_);
}

ScratchGameDir::~ScratchGameDir()
{
    // The error_code overload doesn't report failures by throwing, which inside a destructor would
    // end the process.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void ScratchGameDir::clear() const
{
    for (const fs::path& dir : {gameDir_, textDir_}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            fs::remove_all(entry.path());
        }
    }
}

void ScratchGameDir::writeFile(const fs::path& dir, const std::string& name,
                               std::optional<std::string_view> bytes)
{
    if (!bytes) {
        return;
    }
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffer, so the test below also sees a write that fails only then.
    out.close();
    if (!out) {
        harnessFault("cannot write " + (dir / name).string());
    }
}

const ScratchGameDir& ScratchGameDir::shared()
{
    // Destroyed at normal exit; std::abort runs no destructors, so the directories remain after a
    // finding.
    static const ScratchGameDir dirs;
    return dirs;
}

void ScratchGameDir::abortIfChanged(const fs::path& path, const std::optional<std::string>& before)
{
    // Comparing optionals also catches a file that appeared or vanished: none differs from an
    // empty file.
    if (readFile(path) != before) {
        std::fprintf(stderr, "a read-only run changed %s\n", path.string().c_str());
        std::abort();
    }
}

std::optional<std::string> ScratchGameDir::readFile(const fs::path& path)
{
    // Reading a directory as a stream throws; it holds no file either.
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScratchGameDir::entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace fuzzing
