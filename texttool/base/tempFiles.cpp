#include "texttool/base/tempFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "systemText/filePaths.h"
#include "systemText/systemReason.h"
#include "texttool/base/console.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/durableReplace.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/paths.h"

namespace quillmark {

namespace {

constexpr int tempNameCount = 256;

// A candidate counts as taken when anything exists under its name, readable or not, so an
// unreadable file is never truncated and deleted as if it were our own copy.
bool nameIsFree(const std::string& path)
{
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::symlink_status(systemtext::nativePath(path), error);
    return status.type() == std::filesystem::file_type::not_found;
}

bool pathExists(const std::string& path)
{
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::symlink_status(systemtext::nativePath(path), error);
    return status.type() != std::filesystem::file_type::not_found &&
           status.type() != std::filesystem::file_type::none;
}

// "Cannot rename ..." with the system's reason on the second line, where it gives one (the
// file is in use by another process, access is denied, ...).
[[noreturn]] void throwRenameFailure(const std::string& from, const std::string& to, const std::string& reason)
{
    const std::string message = formatMessage("Cannot rename %s to %s", from.c_str(), to.c_str());
    if (reason.empty()) {
        throw std::runtime_error(message);
    }
    throw DetailedError(message, reason);
}

} // namespace

TempFileRegistry::~TempFileRegistry()
{
    cleanUp();
}

std::string TempFileRegistry::reserveTempName(const std::string& path)
{
    for (int n = 0; n < tempNameCount; ++n) {
        std::string candidate = path + formatMessage("~~tmp%.2X", static_cast<unsigned>(n));
        checkPathLength(candidate);
        if (nameIsFree(candidate)) {
            paths_.push_back(candidate);
            return candidate;
        }
    }
    throw std::runtime_error(
        formatMessage("Cannot find a free name for a temporary copy of %s", path.c_str()));
}

void TempFileRegistry::releaseTempName(const std::string& tempPath)
{
    auto found = std::find(paths_.begin(), paths_.end(), tempPath);
    if (found != paths_.end()) {
        paths_.erase(found);
    }
}

void TempFileRegistry::replaceFile(std::ifstream& in, std::ofstream& out, const std::string& tempPath,
                                   const std::string& targetPath)
{
    in.close();
    out.close();
    // Closing flushes the last buffered bytes; if that fails the copy is incomplete and must
    // not replace anything. It is still registered, so the exit clean-up deletes it.
    checkWrite(out, tempPath.c_str());
    const ReplaceFailure failure = replaceDurably(tempPath, targetPath);
    // The system's reason is read at once: the clean-up below may call the system again.
    const std::string reason = failure == ReplaceFailure::rename ? systemtext::lastSystemReason() : "";
    switch (failure) {
    case ReplaceFailure::none:
        break;
    case ReplaceFailure::flushCopy:
        throw std::runtime_error(formatMessage("Write error in %s", tempPath.c_str()));
    case ReplaceFailure::rename:
        releaseTempName(tempPath);
        throwRenameFailure(tempPath, targetPath, reason);
    case ReplaceFailure::flushDirectory:
        releaseTempName(tempPath);
        throw std::runtime_error(formatMessage("Write error in %s", targetPath.c_str()));
    }
    releaseTempName(tempPath);
}

void TempFileRegistry::cleanUp() noexcept
{
    std::vector<std::string> paths;
    paths.swap(paths_);
    for (const std::string& path : paths) {
        if (!pathExists(path)) {
            continue;
        }
        try {
            removeFile(path);
        } catch (const std::exception& error) {
            try {
                printErrorLine(error.what());
            } catch (...) {
                // Standard error is gone; nothing more can be told.
            }
        }
    }
}

TempFileRegistry& tempFileRegistry()
{
    static TempFileRegistry registry;
    return registry;
}

} // namespace quillmark
