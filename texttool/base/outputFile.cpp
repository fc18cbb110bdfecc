/*
 * Checks a destination, streams the new contents into a reserved copy and swaps that copy in on
 * commit. The constructor sets target_ and copy_, the caller then writes through stream(), and
 * commit() comes last, since only it closes the copy with its checks and renames it. An empty
 * copy_ marks a direct write to the null device, for which commit() has nothing to do but close
 * the stream.
 */
#include "texttool/base/outputFile.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "systemText/filePaths.h"
#include "systemText/regularFile.h"
#include "systemText/systemReason.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/durableReplace.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/fileReplacement.h"
#include "texttool/base/messages.h"
#include "texttool/base/tempFiles.h"

namespace quillmark {

namespace {

namespace fs = std::filesystem;

bool sameFile(const std::string& a, const std::string& b)
{
    // With the error_code overload a path that does not exist raises no exception; a pair that
    // cannot be compared counts as different files.
    std::error_code error;
    return fs::equivalent(systemtext::nativePath(a), systemtext::nativePath(b), error) && !error;
}

} // namespace

void refuseUnsafeOutput(const std::string& path, const std::vector<std::string>& gameFiles)
{
    switch (systemtext::kindOfPath(path)) {
    case systemtext::OpenedKind::directory:
        throw DetailedError(formatMessage("Can't write to %s", path.c_str()), "is a directory");
    case systemtext::OpenedKind::nullDevice:
        return;
    case systemtext::OpenedKind::other:
        throw std::runtime_error(formatMessage("%s is not a regular file", path.c_str()));
    case systemtext::OpenedKind::failed:
        throw SystemFailure(formatMessage("Can't write to %s", path.c_str()),
                            systemtext::lastSystemReason());
    case systemtext::OpenedKind::regular:
        break;
    }
    for (const std::string& gameFile : gameFiles) {
        if (sameFile(path, gameFile)) {
            throw std::runtime_error(
                formatMessage("%s is the same file as %s", path.c_str(), gameFile.c_str()));
        }
    }
}

OutputFile::OutputFile(const std::string& path, std::string name) : name_(std::move(name))
{
    refuseUnsafeOutput(path);
    if (systemtext::kindOfPath(path) == systemtext::OpenedKind::nullDevice) {
        target_ = path;
        openForWriting(out_, path);
        return;
    }
    // The copy's name is reserved from target_, not from path, so that for a symbolic link the
    // final rename replaces the file behind the link and not the link.
    target_ = replacementTarget(path);
    try {
        copy_ = tempFileRegistry().reserveTempName(target_);
    } catch (const SystemFailure& error) {
        // The user asked for path; the copy's name would only puzzle.
        throw SystemFailure(formatMessage("Can't write to %s", path.c_str()), error.detail());
    }
    openForWriting(out_, copy_);
}

void OutputFile::commit()
{
    closeAfterWriting(out_, name_.c_str());
    if (copy_.empty()) {
        return;
    }
    std::error_code error;
    const bool replacing = fs::exists(systemtext::nativePath(target_), error);
    // Attributes and contents are settled on the copy before the rename, so the target's name
    // never leads to a file with the wrong mode or with data not yet on disk.
    const bool attributesSet =
        replacing ? keepFileAttributes(target_, copy_) : giveNewFileMode(copy_);
    if (!attributesSet || !flushFileToDisk(copy_)) {
        throw SystemFailure(formatMessage("Write error in %s", name_.c_str()),
                            systemtext::lastSystemReason());
    }
    if (!renameOver(copy_, target_)) {
        throw SystemFailure(formatMessage("Cannot rename %s to %s", copy_.c_str(), target_.c_str()),
                            systemtext::lastSystemReason());
    }
    // Released only after the rename: until then the registry still holds the name, so a commit
    // that throws earlier leaves the copy to be deleted.
    tempFileRegistry().releaseTempName(copy_);
    // The rename is a change to the directory, which flushing the file did not cover.
    if (!flushDirectoryOf(target_)) {
        throw SystemFailure(formatMessage("Write error in %s", name_.c_str()),
                            systemtext::lastSystemReason());
    }
}

} // namespace quillmark
