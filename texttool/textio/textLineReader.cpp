/*
 * Turns a stream of text lines into game strings and, when a line fails, tells the reason from the
 * stream's state bits. readLine reads, settles the CR LF case and only then judges the stream: a
 * bit still set sends it to failLine, which throws. After a line that is too long,
 * skipRestOfLongLine lets the caller go on with the next one.
 */
#include "texttool/textio/textLineReader.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "texttool/base/detailedError.h"
#include "texttool/base/messages.h"

namespace quillmark {

namespace {

// With -w a string of the full 1023 characters is exported as 1023 characters and "\r\n",
// one more than the line buffer holds. When the read stopped there, the line end may still
// follow: it is taken, so such a line reads back as the string it came from.
void takeCrLfAfterFullLine(std::istream& text)
{
    // A stream with failbit set gives no characters, so the state is cleared before the peek. The
    // bit is set again when no CR LF follows, for failLine to report.
    text.clear();
    if (text.peek() != '\r') {
        text.setstate(std::ios::failbit);
        return;
    }
    text.get();
    if (text.get() != '\n') {
        text.setstate(std::ios::failbit);
    }
}

} // namespace

TextLineReader::TextLineReader(std::istream& text, std::string path, std::string name,
                               bool crLfLineEnds)
    : text_(text), path_(std::move(path)), name_(std::move(name)), crLfLineEnds_(crLfLineEnds)
{
}

std::size_t TextLineReader::readLine(StringBuffer& buffer,
                                     const std::function<std::uint64_t()>& linesNeeded)
{
    std::size_t length = readTextLine(text_, buffer);
    if (crLfLineEnds_) {
        const bool stoppedAtFullBuffer =
            length == stringBufferSize - 1 && text_.fail() && !text_.bad();
        if (stoppedAtFullBuffer && !text_.eof()) {
            takeCrLfAfterFullLine(text_);
        } else if (length > 0 && buffer[length - 1] == '\r') {
            // "abc" with a CR LF line end arrives with length 4, its CR last, and is returned with
            // length 3; the buffer keeps the CR.
            --length;
        }
    }
    if (text_.rdstate() != std::ios::goodbit) {
        failLine(length, linesNeeded);
    }
    if (!crLfLineEnds_ && length > 0 && buffer[length - 1] == '\r') {
        ++linesEndingInCr_;
    }
    ++linesRead_;
    return length;
}

void TextLineReader::failLine(std::size_t length, const std::function<std::uint64_t()>& linesNeeded)
{
    const auto lineNumber = static_cast<unsigned long long>(linesRead_ + 1);
    const char* path = path_.c_str();
    std::string detail;
    if (text_.bad()) {
        detail = formatMessage("%s, line %llu: cannot be read", path, lineNumber);
    } else if (text_.eof() && (length > 0 || !text_.fail())) {
        // Length 0 without failbit belongs here too: with -w a last line of a lone CR is cut to 0,
        // yet a character was read, so the line is unterminated, not missing.
        detail = formatMessage("%s, line %llu: the last line has no line end", path, lineNumber);
    } else if (text_.eof()) {
        detail =
            formatMessage("%s, line %llu: missing; the game needs %llu lines, the file has %llu",
                          path, lineNumber, static_cast<unsigned long long>(linesNeeded()),
                          static_cast<unsigned long long>(linesRead_));
    } else {
        detail = formatMessage("%s, line %llu: longer than 1023 characters", path, lineNumber);
    }
    throw DetailedError(formatMessage("Read error in %s", name_.c_str()), detail);
}

void TextLineReader::refuseCrLfWithoutW() const
{
    if (linesRead_ > 0 && linesEndingInCr_ == linesRead_) {
        throw std::runtime_error(
            formatMessage("%s has CR LF line ends: import it with -w", name_.c_str()));
    }
}

bool TextLineReader::skipRestOfLongLine()
{
    if (text_.bad() || text_.eof()) {
        return false;
    }
    // On a failed stream ignore() would skip nothing. It takes the line end as well; if the file
    // ends first, eofbit makes the result false and the line stays uncounted.
    text_.clear();
    text_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    if (!text_.good()) {
        return false;
    }
    ++linesRead_;
    return true;
}

} // namespace quillmark
