#pragma once
// The journal of a replacement of several files, in the manner of a rollback journal: written
// and flushed to disk before the first file is replaced, removed after the last. A run that
// is killed between the two leaves it behind, and the next run of any function, holding the
// game's lock alone, puts every file back as it was before it does anything else.
//
// The journal lives in the game directory as quillmark.journal. It names, for each file, the
// file, the second name that keeps its old contents and the finished copy: each path as its
// length in decimal, a space, its bytes and a line end, three lines a file, after a first line
// "Quillmark journal 1" and before a last line "end". A journal without its last line was cut
// short while it was written, before any file was replaced.

#include <string>
#include <vector>

namespace quillmark {

struct JournalEntry {
    std::string target; // the file being replaced
    std::string keeper; // the second name of its old contents
    std::string copy;   // the finished copy with the new contents
};

// gameDir + "/quillmark.journal".
std::string journalPathIn(const std::string& gameDir);

// Writes the journal and flushes it and its directory to disk. Throws "Write error in %s"
// with the path (the system's reason as the second line) when any of that fails; a part of the
// journal that was written is removed again.
void writeJournal(const std::string& path, const std::vector<JournalEntry>& entries);

// Removes the journal and flushes its directory. False when either fails.
bool removeJournal(const std::string& path);

// Puts back the files of the ended run whose journal is at path, if there is one: each file
// whose second name is still there gets its old contents under its own name again, the copies
// are deleted and the journal removed. Returns true when there was a journal. Throws "Cannot
// put back %s" with the file's path and the system's reason when a file cannot be put back;
// the journal then stays for the next run.
bool rollBackJournal(const std::string& path);

bool journalExists(const std::string& path);

} // namespace quillmark
