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

bool exists(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(systemtext::nativePath(path), error);
    return status.type() != fs::file_type::not_found && status.type() != fs::file_type::none;
}

void writePath(std::ostream& out, const std::string& path)
{
    out << path.size() << ' ' << path << '\n';
}

// One path as writePath wrote it; false when the journal ends or is not a journal.
bool readPath(std::istream& in, std::string& path)
{
    std::size_t length = 0;
    if (!(in >> length) || in.get() != ' ' || length > 4096) {
        return false;
    }
    path.assign(length, '\0');
    in.read(path.data(), static_cast<std::streamsize>(length));
    return in.gcount() == static_cast<std::streamsize>(length) && in.get() == '\n';
}

// The entries of a complete journal; none for one cut short.
std::vector<JournalEntry> readJournal(const std::string& path)
{
    std::ifstream in;
    openForReading(in, path);
    std::string line;
    std::getline(in, line);
    std::vector<JournalEntry> entries;
    if (line != firstLine) {
        return {};
    }
    while (in.peek() != std::ifstream::traits_type::eof() && in.peek() != lastLine[0]) {
        JournalEntry entry;
        if (!readPath(in, entry.target) || !readPath(in, entry.keeper) || !readPath(in, entry.copy)) {
            return {};
        }
        entries.push_back(std::move(entry));
    }
    std::getline(in, line);
    checkRead(in, path.c_str());
    return line == lastLine ? entries : std::vector<JournalEntry>{};
}

void removeIfThere(const std::string& path)
{
    if (exists(path) && !systemtext::removeFile(path)) {
        throw SystemFailure(formatMessage("Cannot remove %s", path.c_str()), systemtext::lastSystemReason());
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
            throw SystemFailure(formatMessage("Write error in %s", path.c_str()), systemtext::lastSystemReason());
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
        throw SystemFailure(formatMessage("Cannot remove %s", path.c_str()), systemtext::lastSystemReason());
    }
    return true;
}

} // namespace quillmark
