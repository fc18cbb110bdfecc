#include "texttool/base/replacementJournal.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "systemText/filePaths.h"
#include "systemText/systemReason.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/durableReplace.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"

namespace quillmark {

namespace {

namespace fs = std::filesystem;

constexpr const char* journalFileName = "quillmark.journal";
constexpr const char* firstLine = "Quillmark journal 1";
constexpr const char* lastLine = "end";

// A path the system cannot look at is not taken for a missing one: a journal that is there
// would be passed over.
bool exists(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(systemtext::nativePath(path), error);
    if (status.type() == fs::file_type::not_found) {
        return false;
    }
    if (error) {
        throw SystemFailure(formatMessage("Can't open %s", path.c_str()), error.message());
    }
    return true;
}

void writePath(std::ostream& out, const std::string& path)
{
    out << path.size() << ' ' << path << '\n';
}

// One path as writePath wrote it, from text at at; false when the text ends first or holds
// something else.
bool readPath(const std::string& text, std::size_t& at, std::string& path)
{
    const std::size_t space = text.find(' ', at);
    if (space == std::string::npos || space == at || space - at > 4) {
        return false;
    }
    std::size_t length = 0;
    for (std::size_t i = at; i < space; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        length = length * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    if (space + 1 + length >= text.size() || text[space + 1 + length] != '\n') {
        return false;
    }
    path = text.substr(space + 1, length);
    at = space + 2 + length;
    return true;
}

// The entries of a complete journal; none for one cut short. A failed read is an error: a
// journal read as cut short would leave the files as the killed run left them.
std::vector<JournalEntry> readJournal(const std::string& path)
{
    std::ifstream in;
    openForReading(in, path);
    const std::streamoff length = checkedStreamLength(in, path.c_str());
    std::string text(static_cast<std::size_t>(length), '\0');
    in.read(text.data(), static_cast<std::streamsize>(length));
    checkRead(in, path.c_str());
    const std::string first = std::string(firstLine) + "\n";
    const std::string last = std::string(lastLine) + "\n";
    if (text.compare(0, first.size(), first) != 0) {
        return {};
    }
    std::vector<JournalEntry> entries;
    std::size_t at = first.size();
    while (text.compare(at, std::string::npos, last) != 0) {
        JournalEntry entry;
        if (!readPath(text, at, entry.target) || !readPath(text, at, entry.keeper) ||
            !readPath(text, at, entry.copy)) {
            return {};
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void removeIfThere(const std::string& path)
{
    if (exists(path) && !systemtext::removeFile(path)) {
        throw SystemFailure(formatMessage("Cannot remove %s", path.c_str()),
                            systemtext::lastSystemReason());
    }
}

} // namespace

std::string journalPathIn(const std::string& gameDir)
{
    return gameDir + "/" + journalFileName;
}

bool journalExists(const std::string& path)
{
    return exists(path);
}

void writeJournal(const std::string& path, const std::vector<JournalEntry>& entries)
{
    std::ofstream out;
    openForWriting(out, path);
    try {
        out << firstLine << '\n';
        // Whole paths: the next run may start in another directory.
        for (const JournalEntry& entry : entries) {
            for (const std::string* name : {&entry.target, &entry.keeper, &entry.copy}) {
                writePath(out, systemtext::utf8Name(fs::absolute(systemtext::nativePath(*name))));
            }
        }
        out << lastLine << '\n';
        closeAfterWriting(out, path.c_str());
        if (!flushFileToDisk(path) || !flushDirectoryOf(path)) {
            throw SystemFailure(formatMessage("Write error in %s", path.c_str()),
                                systemtext::lastSystemReason());
        }
    } catch (...) {
        out.close();
        systemtext::removeFile(path);
        throw;
    }
}

bool removeJournal(const std::string& path)
{
    return systemtext::removeFile(path) && flushDirectoryOf(path);
}

bool rollBackJournal(const std::string& path)
{
    if (!exists(path)) {
        return false;
    }
    const std::vector<JournalEntry> entries = readJournal(path);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (exists(entry->keeper)) {
            // A second name that is still a hard link of the file itself renames onto it as a
            // step that does nothing, and is then removed.
            if (!renameOver(entry->keeper, entry->target)) {
                throw SystemFailure(formatMessage("Cannot put back %s", entry->target.c_str()),
                                    systemtext::lastSystemReason());
            }
            removeIfThere(entry->keeper);
        }
        removeIfThere(entry->copy);
        if (!flushDirectoryOf(entry->target)) {
            throw SystemFailure(formatMessage("Cannot put back %s", entry->target.c_str()),
                                systemtext::lastSystemReason());
        }
    }
    if (!removeJournal(path)) {
        throw SystemFailure(formatMessage("Cannot remove %s", path.c_str()),
                            systemtext::lastSystemReason());
    }
    return true;
}

} // namespace quillmark
