#pragma once
// Replacing a set of files by their finished copies as one step: afterwards either every file
// holds its new contents or every file is as it was. The import rewrites the game file and the
// archive this way, so a failure in either never leaves a new game file beside an old archive.
//
// Each copy is complete, with the old file's permission bits and owner, and on disk before any
// file is replaced. Each old file then gets a second name (a hard link, or a copy where the
// file system has none, and always on Windows) that keeps its contents until every file is in
// place; the copies are renamed over their files in the order they were added, and the
// directories flushed. When a rename or a flush fails, the files already replaced are put back
// from their second names.
//
// Usage: open the old file, reserve a copy with TempFileRegistry::reserveTempName, write it,
// add it; add the next; then commit.

#include <fstream>
#include <string>
#include <vector>

#include "texttool/base/tempFiles.h"

namespace quillmark {

class ReplacementSet {
public:
    explicit ReplacementSet(TempFileRegistry& registry);

    // Keeps a journal at path (see replacementJournal.h) while the files are replaced, so that
    // the next run puts them back when this one is killed part way.
    void keepJournal(std::string path);
    ReplacementSet(const ReplacementSet&) = delete;
    ReplacementSet& operator=(const ReplacementSet&) = delete;

    // Takes the finished copy at tempPath (reserved from the registry) of the file at
    // targetPath: closes in (the old file) and out (the copy), checks the copy, gives it the
    // old file's permission bits and owner, and flushes it to disk. Throws "Write error in %s"
    // with tempPath when any of that fails; nothing is replaced, and the copy stays registered,
    // so it is deleted at exit. The caller runs checkWrite on out first.
    void add(std::ifstream& in, std::ofstream& out, const std::string& tempPath,
             const std::string& targetPath);

    // Replaces every added file by its copy. Errors, each with every file as it was:
    // - a file's second name cannot be made: the error of reserveTempName, or "Write error in
    //   %s" with the name of its copy;
    // - a rename fails: "Cannot rename " + copy + " to " + file; the copy stays under its
    //   temporary name. The second line gives the system's reason and, when files were
    //   replaced before it, says they were put back, or which one could not be and where its
    //   old contents are;
    // - flushing a directory fails: "Write error in %s" with the file's path, and the same
    //   second line;
    // - the journal cannot be written: its write error; or removed at the end: "Cannot remove
    //   %s" with its path, every file put back.
    // A second name that cannot be deleted at the end is left to the exit clean-up.
    void commit();

private:
    struct Replacement {
        std::string copy;
        std::string target;
        std::string keeper; // the old file's second name
        bool replaced = false;
    };

    void keepOldContents(Replacement& replacement);
    // Puts back every file already replaced and throws message; the second line holds the
    // system's reason (when not empty) and what became of the files.
    [[noreturn]] void rollBackAndThrow(const std::string& message, const std::string& reason);
    void removeKeepers() noexcept;

    TempFileRegistry& registry_;
    std::vector<Replacement> replacements_;
    std::string journal_; // empty when none is kept
};

// The file that a rewrite of path replaces: path itself, or, when path is a symbolic link,
// the file it finally points to, so the link keeps working and names the new contents.
std::string replacementTarget(const std::string& path);

} // namespace quillmark
