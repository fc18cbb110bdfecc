/*
 * Feeds string streams to readTextLine() and readCString() and compares text, length, stream state
 * and position after the read. Both run through the same table runner and differ in the byte that
 * ends a string: a line feed or a zero byte. Their shared limit is 1023 characters plus the
 * terminator. The last test covers the writing side, where the caller chooses the line end.
 */
#include "texttool/base/stringReads.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace quillmark {
namespace {

constexpr std::ios::iostate good = std::ios::goodbit;
constexpr std::ios::iostate eof = std::ios::eofbit;
constexpr std::ios::iostate fail = std::ios::failbit;

// Asks the stream's buffer directly, since tellg() returns -1 once the stream has failed, and the
// failing cases need the position too. An offset of 0 from the current place reports it without
// moving it.
std::streamoff bufferPosition(std::istream& in)
{
    return in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
}

struct DelimitedCase {
    std::string name;
    std::string input;
    std::string expected;
    std::ios::iostate state;
    std::streamoff positionAfter;
};

void runDelimitedCases(const std::vector<DelimitedCase>& cases,
                       const std::function<std::size_t(std::istream&, StringBuffer&)>& read)
{
    for (const DelimitedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        StringBuffer buffer;
        // Filling the buffer with a visible character exposes a read that forgets the terminator:
        // the comparison would then run on into question marks.
        buffer.fill('?');
        std::size_t length = read(in, buffer);
        EXPECT_EQ(std::string(buffer.data()), c.expected); // always terminated
        // The length is that of the text up to its first zero byte, not the number of bytes taken
        // from the stream. For "a", zero, "b", line feed it is 1, although the position moves to
        // 4.
        EXPECT_EQ(length, c.expected.size());
        EXPECT_EQ(in.rdstate(), c.state);
        EXPECT_EQ(bufferPosition(in), c.positionAfter);
    }
}

// A position after success includes the line feed, so "abc" ends at 4. At 1024 characters the read
// fails after 1023 and leaves the "y" unread. End of input after some characters sets only eofbit,
// so a last line without a line end still counts as read; with no characters at all, failbit is
// set as well.
TEST(DelimitedRead, TextLineRules)
{
    const std::string longest(1023, 'x');
    runDelimitedCases(
        {
            {"line then more", "abc\nxyz", "abc", good, 4},
            {"carriage return stays", "ab\r\n", "ab\r", good, 4},
            {"empty line", "\nabc", "", good, 1},
            {"1023 characters read whole", longest + "\n", longest, good, 1024},
            {"1024 characters fail and stop", longest + "y\n", longest, fail, 1023},
            {"end of file after characters", "abc", "abc", eof, 3},
            {"1023 characters then end of file", longest, longest, eof, 1023},
            {"end of file before any character", "", "", eof | fail, 0},
            {"zero byte ends the text", std::string("a\0b\n", 4), "a", good, 4},
        },
        readTextLine);
}

// Inputs with zero bytes are built with an explicit length, because a std::string made from a bare
// literal would stop at the first zero.
TEST(DelimitedRead, CStringRules)
{
    const std::string longest(1023, 'x');
    runDelimitedCases(
        {
            {"string then more", std::string("ab\0cd\0", 6), "ab", good, 3},
            {"line feed is an ordinary byte", std::string("a\nb\0", 4), "a\nb", good, 4},
            {"empty string", std::string("\0", 1), "", good, 1},
            {"1023 characters read whole", longest + std::string(1, '\0'), longest, good, 1024},
            {"1024 characters fail and stop", longest + "y" + std::string(1, '\0'), longest, fail,
             1023},
            {"end of file after characters", "abc", "abc", eof, 3},
            {"end of file before any character", "", "", eof | fail, 0},
        },
        readCString);
}

// A caller that ignores the stream state must not find the text of an earlier read in the buffer,
// so even a read that cannot start writes the terminator.
TEST(DelimitedRead, FailedStreamLeavesBufferEmpty)
{
    std::istringstream in("abc\n");
    in.setstate(std::ios::failbit);
    StringBuffer buffer;
    buffer.fill('?');
    EXPECT_EQ(readTextLine(in, buffer), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

TEST(WriteTextLine, EndsWithTheGivenLineEnd)
{
    std::ostringstream plain;
    writeTextLine(plain, "abc", "\n");
    EXPECT_EQ(plain.str(), "abc\n");

    std::ostringstream crLf;
    writeTextLine(crLf, "abc", "\r\n");
    // An empty line still gets its line end, which is why the result ends in two pairs.
    writeTextLine(crLf, "", "\r\n");
    EXPECT_EQ(crLf.str(), "abc\r\n\r\n");
}

} // namespace
} // namespace quillmark
