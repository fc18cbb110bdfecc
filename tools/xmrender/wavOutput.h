#pragma once
// The output file of a rendering, written so that a failure never damages what stands at the
// output path: the WAV file is written into a new file beside it (path + ".xmrender-part" and
// a number), which replaces the output in one rename once it is complete. A failure removes
// only that new file. An output that is a device or a pipe (/dev/null, say) is written
// directly, since it cannot be replaced and holds nothing to lose; a directory is refused.

#include <fstream>
#include <string>

namespace xmrender {

class WavOutput {
public:
    WavOutput() = default;
    // Removes the new file unless commit succeeded.
    ~WavOutput();
    WavOutput(const WavOutput&) = delete;
    WavOutput& operator=(const WavOutput&) = delete;

    // Prepares writing to path. False when path is a directory, when an existing file there
    // cannot be written, or when the new file cannot be created.
    bool open(const std::string& path);

    std::ostream& stream() { return out_; }

    // Closes the file and puts it in place. False when a write, the close or the rename failed;
    // the new file is then removed and the output path left as it was.
    bool commit();

private:
    std::string path_;
    std::string partPath_; // empty when the output is written directly
    std::ofstream out_;
    bool created_ = false;
    bool committed_ = false;
};

} // namespace xmrender
