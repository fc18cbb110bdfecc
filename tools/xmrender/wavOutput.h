#pragma once
// The output file of a rendering, written so that a failure never damages what stands at the
// output path: the WAV file is written into a new file beside the file the path names (its
// path + ".xmrender-part" and a number), which replaces it in one rename once it is complete,
// with its permission bits and owner. A symbolic link at the path is written through and kept.
// A failure removes only the new file. /dev/null is written directly; a directory, a named pipe
// or another device is refused.
//
// The new file is locked while it is written, as Quillmark locks its temporary copies, so a
// later rendering removes the part files of killed ones (no lock held) and keeps those of
// renderings still going.

#include <fstream>
#include <string>

#include "texttool/base/tempCopyLock.h"

namespace xmrender {

class WavOutput {
public:
    WavOutput() = default;
    // Removes the new file unless commit succeeded.
    ~WavOutput();
    WavOutput(const WavOutput&) = delete;
    WavOutput& operator=(const WavOutput&) = delete;

    // Prepares writing to path. False when path is refused, when an existing file there cannot
    // be written, or when the new file cannot be created.
    bool open(const std::string& path);

    std::ostream& stream() { return out_; }

    // Closes the file and puts it in place. False when a write, the close or the rename failed;
    // the new file is then removed and the output path left as it was.
    bool commit();

private:
    std::string target_;   // the file that is replaced
    std::string partPath_; // empty when the output is written directly
    std::ofstream out_;
    quillmark::TempCopyLock lock_;
    bool created_ = false;
    bool committed_ = false;
};

} // namespace xmrender
