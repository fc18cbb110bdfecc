/*
 * Chooses between a temporary file and direct writing in open, and finishes either way in commit.
 * created_ marks a file the destructor may have to remove, and committed_ tells it to leave things
 * alone.
 */
#include "tools/xmrender/wavOutput.h"

#include <filesystem>
#include <system_error>

#include "systemText/filePaths.h"

namespace xmrender {

namespace {

namespace fs = std::filesystem;

constexpr int partNameCount = 100;

// An existing regular file is only replaced when it could be written in place: a
// write-protected file stays protected, also from root, who may open any file.
bool canWriteExisting(const std::string& path, const fs::file_status& status)
{
    const fs::perms writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & writeBits) == fs::perms::none) {
        return false;
    }
    // Append mode tests for write access without emptying the file.
    std::ofstream probe(systemtext::nativePath(path), std::ios::binary | std::ios::app);
    return probe.is_open();
}

} // namespace

WavOutput::~WavOutput()
{
    // Direct output leaves created_ false, so the destination itself is not removed. The file is
    // closed first because Windows does not delete open files in general.
    if (created_ && !committed_) {
        out_.close();
        systemtext::removeFile(partPath_);
    }
}

bool WavOutput::open(const std::string& path)
{
    path_ = path;
    std::error_code error;
    const fs::file_status status = fs::status(systemtext::nativePath(path), error);
    if (fs::is_directory(status)) {
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        out_.open(systemtext::nativePath(path), std::ios::binary);
        return out_.is_open();
    }
    if (fs::exists(status) && !canWriteExisting(path, status)) {
        return false;
    }
    for (int n = 0; n < partNameCount && !created_; ++n) {
        const std::string candidate = path + ".xmrender-part" + std::to_string(n);
        // symlink_status looks at the link itself, so a dangling link also counts as a taken name
        // and is not written through.
        if (fs::exists(fs::symlink_status(systemtext::nativePath(candidate), error))) {
            continue;
        }
        out_.open(systemtext::nativePath(candidate), std::ios::binary | std::ios::trunc);
        if (!out_.is_open()) {
            return false;
        }
        partPath_ = candidate;
        created_ = true;
    }
    return created_;
}

bool WavOutput::commit()
{
    // Closing flushes the buffer, and out_ also keeps any earlier write error, so this check must
    // come before the rename.
    out_.close();
    if (!out_) {
        return false;
    }
    if (partPath_.empty()) {
        committed_ = true;
        return true;
    }
    std::error_code error;
    fs::rename(systemtext::nativePath(partPath_), systemtext::nativePath(path_), error);
    // If the rename fails, committed_ stays false and the destructor removes the part file.
    committed_ = !error;
    return committed_;
}

} // namespace xmrender
