#include "texttool/base/fileReplacement.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "systemText/filePaths.h"
#include "systemText/systemReason.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/durableReplace.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/replacementJournal.h"

namespace quillmark {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it calls the chain a loop.
constexpr int maxLinksFollowed = 40;

} // namespace

ReplacementSet::ReplacementSet(TempFileRegistry& registry) : registry_(registry) {}

void ReplacementSet::keepJournal(std::string path)
{
    journal_ = std::move(path);
}

void ReplacementSet::add(std::ifstream& in, std::ofstream& out, const std::string& tempPath,
                         const std::string& targetPath)
{
    in.close();
    // Closing writes the last buffered bytes; a copy whose close fails is incomplete.
    out.close();
    checkWrite(out, tempPath.c_str());
    if (!keepFileAttributes(targetPath, tempPath) || !flushFileToDisk(tempPath)) {
        throw std::runtime_error(formatMessage("Write error in %s", tempPath.c_str()));
    }
    replacements_.push_back(Replacement{tempPath, targetPath, std::string(), false});
}

void ReplacementSet::keepOldContents(Replacement& replacement)
{
    replacement.keeper = registry_.reserveLinkTo(replacement.target);
    if (!replacement.keeper.empty()) {
        return;
    }
    // No hard links here: the old contents are copied instead, through the streams, so the
    // copy takes none of the old file's attributes (a read-only copy could not be flushed).
    replacement.keeper = registry_.reserveTempName(replacement.target);
    std::ifstream in;
    std::ofstream out;
    openForReading(in, replacement.target);
    openForWriting(out, replacement.keeper);
    const std::streamoff length = checkedStreamLength(in, replacement.target.c_str());
    copyBytes(length, out, in);
    checkWrite(out, replacement.keeper.c_str());
    closeAfterWriting(out, replacement.keeper.c_str());
    if (!flushFileToDisk(replacement.keeper)) {
        throw std::runtime_error(formatMessage("Write error in %s", replacement.keeper.c_str()));
    }
}

void ReplacementSet::commit()
{
    for (Replacement& replacement : replacements_) {
        keepOldContents(replacement);
    }
    if (!journal_.empty()) {
        std::vector<JournalEntry> entries;
        for (const Replacement& replacement : replacements_) {
            entries.push_back(
                JournalEntry{replacement.target, replacement.keeper, replacement.copy});
        }
        try {
            writeJournal(journal_, entries);
        } catch (...) {
            removeKeepers();
            replacements_.clear();
            throw;
        }
    }
    for (Replacement& replacement : replacements_) {
        if (!renameOver(replacement.copy, replacement.target)) {
            // Read at once: putting files back calls the system again.
            const std::string reason = systemtext::lastSystemReason();
            // The finished copy keeps the new data under its temporary name.
            registry_.releaseTempName(replacement.copy);
            rollBackAndThrow(formatMessage("Cannot rename %s to %s", replacement.copy.c_str(),
                                           replacement.target.c_str()),
                             reason);
        }
        replacement.replaced = true;
        registry_.releaseTempName(replacement.copy);
    }
    for (const Replacement& replacement : replacements_) {
        if (!flushDirectoryOf(replacement.target)) {
            rollBackAndThrow(formatMessage("Write error in %s", replacement.target.c_str()), "");
        }
    }
    if (!journal_.empty() && !removeJournal(journal_)) {
        const std::string reason = systemtext::lastSystemReason();
        rollBackAndThrow(formatMessage("Cannot remove %s", journal_.c_str()), reason);
    }
    removeKeepers();
    replacements_.clear();
}

void ReplacementSet::rollBackAndThrow(const std::string& message, const std::string& reason)
{
    std::string putBack;
    int putBackCount = 0;
    std::string lost;
    for (auto replacement = replacements_.rbegin(); replacement != replacements_.rend();
         ++replacement) {
        if (!replacement->replaced) {
            continue;
        }
        // Whatever happens, the second name is no longer a temporary file to delete: it is
        // either the file again or the only place its old contents are.
        registry_.releaseTempName(replacement->keeper);
        if (renameOver(replacement->keeper, replacement->target)) {
            putBack += (putBack.empty() ? "" : " and ") + replacement->target;
            ++putBackCount;
        } else if (lost.empty()) {
            lost = formatMessage("%s could not be put back; its old contents are in %s",
                                 replacement->target.c_str(), replacement->keeper.c_str());
        }
        replacement->keeper.clear();
        flushDirectoryOf(replacement->target);
    }
    removeKeepers();
    replacements_.clear();
    // A journal stays while a file could not be put back, so that the next run tries again.
    if (!journal_.empty() && lost.empty()) {
        removeJournal(journal_);
    }
    std::string detail = lost;
    if (detail.empty() && putBackCount == 1) {
        detail = putBack + " was put back as it was";
    } else if (detail.empty() && putBackCount > 1) {
        detail = putBack + " were put back as they were";
    }
    // The system's reason first, as for any failed rename, then what became of the files.
    if (!reason.empty()) {
        detail = detail.empty() ? reason : reason + "; " + detail;
    }
    if (detail.empty()) {
        throw std::runtime_error(message);
    }
    throw DetailedError(message, detail);
}

// A second name is either that of an old file that has been replaced, or a second name of a
// file still in place; in both cases the file under the target name is the one to keep.
void ReplacementSet::removeKeepers() noexcept
{
    for (const Replacement& replacement : replacements_) {
        if (!replacement.keeper.empty() && systemtext::removeFile(replacement.keeper)) {
            registry_.releaseTempName(replacement.keeper);
        }
    }
}

std::string replacementTarget(const std::string& path)
{
    fs::path target = systemtext::nativePath(path);
    std::error_code error;
    for (int n = 0; n < maxLinksFollowed && fs::is_symlink(target, error); ++n) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return systemtext::utf8Name(target);
}

} // namespace quillmark
