#pragma once
// The files a function writes for the user (exported texts and PO files, the script listing,
// the voice lists) are written whole: into a temporary copy beside the file (NAME~~tmpXX, as
// the import's copies), which replaces the file in one rename only once it is complete and on
// disk. A run that fails or is killed part way leaves every earlier file as it was.
//
// A symbolic link at the path is written through: its target is replaced and the link kept.
// The new file keeps the old one's permission bits and owner, or takes the usual mode of a new
// file. /dev/null (or a link to it) is written directly, so that an output can be thrown away.

#include <fstream>
#include <string>
#include <vector>

namespace quillmark {

class OutputFile {
public:
    // Refuses what stands at path (see refuseUnsafeOutput), then reserves the copy and opens
    // stream() on it. name is the file's bare name, for the errors of writing it.
    OutputFile(const std::string& path, std::string name);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& stream() { return out_; }

    // Closes the copy and puts it in place. Throws "Write error in %s" with the name (the
    // system's reason as the second line) when the copy cannot be completed, and "Cannot rename
    // " + copy + " to " + path with the reason when it cannot replace the file; the file is
    // then as it was. An output that is never committed is deleted with the temporary copies.
    void commit();

private:
    std::string target_; // the file that is replaced
    std::string copy_;   // empty when written directly
    std::string name_;
    std::ofstream out_;
};

// Throws unless path may be written: a directory is "Can't write to %s" with "is a directory",
// any other file that is not regular "%s is not a regular file" (a named pipe or a device,
// /dev/null excepted), and a file that is one of gameFiles under another name (a hard or
// symbolic link) "%s is the same file as %s" with the game file's path.
void refuseUnsafeOutput(const std::string& path, const std::vector<std::string>& gameFiles = {});

} // namespace quillmark
