#pragma once
// Reads the lines of an edited text file for the import, one game string per line, and says
// where a line fails: translators edit files of thousands of lines.

#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "texttool/base/stringReads.h"

namespace quillmark {

class TextLineReader {
public:
    // Reads from text, which must outlive the reader. name is the bare file name of the
    // message, path the file's full path for the detail line. With CR LF line ends a final
    // "\r" is the rest of a "\r\n" line end and is dropped; any other final character is part
    // of the string, so a file saved with "\n" line ends loses nothing.
    TextLineReader(std::istream& text, std::string path, std::string name, bool crLfLineEnds);

    // Reads the next line into buffer and returns the length of the game string it stands for,
    // untranslated. A line that cannot be taken throws a DetailedError "Read error in %s" with
    // the name, whose detail names the path, the line number and the fault: the file ends
    // before it (with linesNeeded(), the number of lines the game needs), it is longer than
    // 1023 characters, or it is the last line and has no line end.
    std::size_t readLine(StringBuffer& buffer, const std::function<std::uint64_t()>& linesNeeded);

    // Lines taken so far.
    std::uint64_t linesRead() const { return linesRead_; }

    // Throws "%s has CR LF line ends: import it with -w" with the name when every line taken
    // so far, at least one, ended in "\r" and the reader was made without CR LF line ends:
    // such a file was saved for Windows, and importing it would end every string in a CR.
    void refuseCrLfWithoutW() const;

    // After a line longer than 1023 characters: skips the rest of it, so that the next line can
    // be read, and counts it. False when the file ends, or cannot be read, before its line end.
    bool skipRestOfLongLine();

private:
    [[noreturn]] void failLine(std::size_t length,
                               const std::function<std::uint64_t()>& linesNeeded);

    std::istream& text_;
    std::string path_;
    std::string name_;
    bool crLfLineEnds_;
    std::uint64_t linesRead_ = 0;
    std::uint64_t linesEndingInCr_ = 0;
};

} // namespace quillmark
