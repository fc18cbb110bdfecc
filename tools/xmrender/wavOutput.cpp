/*
 * Writes the output into a locked part file next to the target and renames it over the target once
 * complete. Callers go through open, stream and commit in that order; created_ and committed_ tell
 * the destructor whether a part file is left to remove. The null device gets no part file, which
 * commit recognises by the empty partPath_.
 */
#include "tools/xmrender/wavOutput.h"

#include <filesystem>
#include <system_error>

#include "systemText/filePaths.h"
#include "systemText/regularFile.h"
#include "texttool/base/durableReplace.h"
#include "texttool/base/fileReplacement.h"

namespace xmrender {

namespace {

namespace fs = std::filesystem;

constexpr int partNameCount = 100;

// An existing regular file is only replaced when it could be written in place: a
// write-protected file stays protected, also from root, who may open any file.
bool canWriteExisting(const std::string& path, const fs::file_status& status)
{
    const fs::perms writeBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & writeBits) == fs::perms::none) {
        return false;
    }
    // Append mode tests for write access without truncating the file.
    std::ofstream probe(systemtext::nativePath(path), std::ios::binary | std::ios::app);
    return probe.is_open();
}

} // namespace

WavOutput::~WavOutput()
{
    if (created_ && !committed_) {
        out_.close();
        systemtext::removeFile(partPath_);
    }
}

bool WavOutput::open(const std::string& path)
{
    switch (systemtext::kindOfPath(path)) {
    case systemtext::OpenedKind::nullDevice:
        target_ = path;
        out_.open(systemtext::nativePath(path), std::ios::binary);
        return out_.is_open();
    case systemtext::OpenedKind::regular:
        break;
    default:
        return false;
    }
    target_ = quillmark::replacementTarget(path);
    std::error_code error;
    const fs::file_status status = fs::status(systemtext::nativePath(target_), error);
    if (fs::exists(status) && !canWriteExisting(target_, status)) {
        return false;
    }
    for (int n = 0; n < partNameCount && !created_; ++n) {
        const std::string candidate = target_ + ".xmrender-part" + std::to_string(n);
        quillmark::removeAbandonedCopy(candidate);
        const quillmark::LockedCreation made = quillmark::createLockedFile(candidate, lock_);
        if (made == quillmark::LockedCreation::failed) {
            return false;
        }
        // A taken name moves the search on to the next number, from 0 up to 99.
        if (made == quillmark::LockedCreation::nameTaken) {
            continue;
        }
        // Set before the stream is opened, so the destructor removes the part file even when that
        // open fails.
        created_ = true;
        partPath_ = candidate;
        out_.open(systemtext::nativePath(candidate), std::ios::binary | std::ios::trunc);
        if (!out_.is_open()) {
            return false;
        }
    }
    return created_;
}

bool WavOutput::commit()
{
    // Closing flushes what is still buffered, so a full disk may show only here; the stream is
    // tested afterwards for that reason.
    out_.close();
    if (!out_) {
        return false;
    }
    if (partPath_.empty()) {
        committed_ = true;
        return true;
    }
    std::error_code error;
    const bool replacing = fs::exists(systemtext::nativePath(target_), error);
    // Attributes go on before the rename, so the finished file never stands at the target without
    // them.
    if (!(replacing ? quillmark::keepFileAttributes(target_, partPath_)
                    : quillmark::giveNewFileMode(partPath_))) {
        return false;
    }
    committed_ = quillmark::renameOver(partPath_, target_);
    // Released only after the rename: a later rendering could take an unlocked part file for an
    // abandoned one and remove it.
    lock_.release();
    return committed_;
}

} // namespace xmrender
