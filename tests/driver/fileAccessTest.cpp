/*
 * Covers the stream layer of the driver: delimited reads, error checks, file operations, copies,
 * integers in either byte order, line ends and a guard that hands a borrowed stream back as it
 * was. Most tests use string streams, so that contents, flags and positions can be compared
 * exactly. The reads and copies report trouble through stream flags, and checkRead or checkWrite
 * turns those into exceptions. The line-end test changes settings shared by the whole program and
 * therefore resets them before and after.
 */
#include "texttool/driver/fileAccess.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/driver/options.h"

namespace quillmark {
namespace {

using testing_support::expectError;
using testing_support::TempDir;

constexpr std::ios::iostate good = std::ios::goodbit;
constexpr std::ios::iostate eof = std::ios::eofbit;
constexpr std::ios::iostate fail = std::ios::failbit;

std::streamoff bufferPosition(std::istream& in)
{
    // With tellg a failed stream would answer -1 and hide where an overlong text stopped.
    return in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
}

struct DelimitedCase {
    std::string name;
    std::string input;
    std::string expected;
    std::ios::iostate state;
    // Offset of the next unread byte: just past the delimiter if one was found, or at the first
    // character that did not fit.
    std::streamoff positionAfter;
};

// Taking the reader as a parameter holds both readers to the same checks. A case gets a fresh
// stream and buffer, so no flags or text carry over from the one before.
void runDelimitedCases(const std::vector<DelimitedCase>& cases,
                       const std::function<std::size_t(std::istream&, StringBuffer&)>& read)
{
    for (const DelimitedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        StringBuffer buffer;
        buffer.fill('?');
        std::size_t length = read(in, buffer);
        EXPECT_EQ(std::string(buffer.data()), c.expected); // always terminated
        EXPECT_EQ(length, c.expected.size());
        EXPECT_EQ(in.rdstate(), c.state);
        EXPECT_EQ(bufferPosition(in), c.positionAfter);
    }
}

TEST(DelimitedRead, TextLineRules)
{
    const std::string longest(1023, 'x');
    // A last line without a line feed sets eofbit alone, so a loop that tests fail() still
    // receives it. With nothing left to read failbit joins it and the loop ends.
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

TEST(DelimitedRead, CStringRules)
{
    const std::string longest(1023, 'x');
    // Here a zero byte is the delimiter and a line feed is kept: a, line feed, b and zero give a
    // text of length 3 and position 4.
    runDelimitedCases(
        {
            {"string then more", std::string("ab\0cd\0", 6), "ab", good, 3},
            {"line feed is an ordinary byte", std::string("a\nb\0", 4), "a\nb", good, 4},
            {"empty string", std::string("\0", 1), "", good, 1},
            {"1023 characters read whole", longest + std::string(1, '\0'), longest, good, 1024},
            {"1024 characters fail and stop", longest + "y" + std::string(1, '\0'), longest, fail, 1023},
            {"end of file after characters", "abc", "abc", eof, 3},
            {"end of file before any character", "", "", eof | fail, 0},
        },
        readCString);
}

TEST(DelimitedRead, FailedStreamLeavesBufferEmpty)
{
    std::istringstream in("abc\n");
    in.setstate(std::ios::failbit);
    StringBuffer buffer;
    buffer.fill('?');
    EXPECT_EQ(readTextLine(in, buffer), 0u);
    // A terminator at the front matters to callers that use the text before looking at the flags.
    EXPECT_EQ(buffer[0], '\0');
}

TEST(StreamChecks, AnyFlagIsAnError)
{
    for (std::ios::iostate state : {eof, fail, std::ios::badbit}) {
        SCOPED_TRACE(state);
        std::istringstream in("x");
        // With no exception mask set, setstate merely records the flag, so the exception can come
        // only from the check.
        in.setstate(state);
        expectError<std::runtime_error>([&] { checkRead(in, "GAMEPC"); }, "Read error in GAMEPC");
        std::ostringstream out;
        out.setstate(state);
        expectError<std::runtime_error>([&] { checkWrite(out, "GAMEPC.TXT"); },
                                        "Write error in GAMEPC.TXT");
    }
    std::istringstream in("x");
    std::ostringstream out;
    EXPECT_NO_THROW(checkRead(in, "GAMEPC"));
    EXPECT_NO_THROW(checkWrite(out, "GAMEPC.TXT"));
}

TEST(FileOperations, FailuresNameThePath)
{
    TempDir dir;
    const std::string missing = (dir / "missing").string();
    const std::string inMissingDir = (dir / "nodir" / "out.txt").string();
    std::ifstream in;
    // A failed open sets failbit and throws nothing by default, so the helper has to test for it
    // and throw.
    expectError<std::runtime_error>([&] { openForReading(in, missing); }, "Can't open " + missing);
    std::ofstream out;
    expectError<std::runtime_error>([&] { openForWriting(out, inMissingDir); },
                                    "Can't write to " + inMissingDir);
    expectError<std::runtime_error>([&] { removeFile(missing); }, "Cannot remove " + missing);
    // A rename involves two paths and the message names both, since either could be the cause.
    const std::string target = (dir / "target").string();
    expectError<std::runtime_error>([&] { renameFile(missing, target); },
                                    "Cannot rename " + missing + " to " + target);
}

TEST(FileOperations, WriteTruncatesAndRenameMoves)
{
    TempDir dir;
    const std::string from = (dir / "a").string();
    const std::string to = (dir / "b").string();
    // Twelve characters against three: text left over from the old file would show at the end.
    testing_support::writeFileText(from, "old contents");
    std::ofstream out;
    openForWriting(out, from);
    out << "new";
    out.close();
    renameFile(from, to);
    // With b alone in the directory, the file was moved and not copied.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"b"});
    EXPECT_EQ(testing_support::readFileText(to), "new");
    removeFile(to);
    EXPECT_TRUE(dir.entries().empty());
}

TEST(StreamLength, KeepsTheReadPosition)
{
    std::istringstream in("0123456789");
    in.seekg(3);
    // The length is that of the whole stream, 10, and not the 7 characters still unread.
    EXPECT_EQ(streamLength(in), 10);
    EXPECT_EQ(in.get(), '3');
}

TEST(CopyBytes, CopiesAcrossPiecesAndNothingForNonPositiveCounts)
{
    std::string source(5000, '\0');
    for (std::size_t i = 0; i < source.size(); ++i) {
        // The cast keeps the low byte: at i = 37 the product 259 becomes 3.
        source[i] = static_cast<char>(i * 7);
    }
    std::istringstream in(source);
    in.seekg(10);
    std::ostringstream out;
    EXPECT_EQ(copyBytes(4500, out, in), 4500);
    // Offsets 10 to 4509 must arrive unchanged, wherever the copy splits them.
    EXPECT_EQ(out.str(), source.substr(10, 4500));
    EXPECT_TRUE(out.good());

    for (std::int64_t count : {0, -5}) {
        SCOPED_TRACE(count);
        std::istringstream quiet("abc");
        std::ostringstream nothing;
        EXPECT_EQ(copyBytes(count, nothing, quiet), 0);
        EXPECT_EQ(nothing.str(), "");
        // The source was not read at all, so the caller can go on from the same place.
        EXPECT_EQ(quiet.tellg(), 0);
        EXPECT_TRUE(nothing.good());
    }
}

TEST(CopyBytes, ShortSourceMarksTheCopyFailed)
{
    std::istringstream in("abcd");
    std::ostringstream out;
    // The return value is the number of bytes really copied, 4, and not the 3000 asked for.
    EXPECT_EQ(copyBytes(3000, out, in), 4);
    EXPECT_EQ(out.str(), "abcd");
    expectError<std::runtime_error>([&] { checkWrite(out, "GAMEPC~~tmp00"); },
                                    "Write error in GAMEPC~~tmp00");
}

TEST(FixedWidthReaders, ByteOrders)
{
    // AB and CD have their top bit set. Bytes must be widened as unsigned, or the sign of CD would
    // spread over AB.
    std::istringstream in(std::string("\x12\x34\x56\x78\x12\x34\x56\x78\xAB\xCD", 10));
    EXPECT_EQ(readBigEndian32(in), 0x12345678u);
    EXPECT_EQ(readLittleEndian32(in), 0x78563412u);
    EXPECT_EQ(readBigEndian16(in), 0xABCDu);
    // The reads took 4 + 4 + 2 bytes, exactly what was there, and none looked past the end, so not
    // even eofbit is set.
    EXPECT_TRUE(in.good());

    std::istringstream shortIn(std::string("\x12\x34", 2));
    // The two missing bytes count as zero and those present keep their high places. The value
    // looks plausible, so a caller has to look at the flags.
    EXPECT_EQ(readBigEndian32(shortIn), 0x12340000u);
    EXPECT_TRUE(shortIn.fail());

    std::ostringstream out;
    writeBigEndian32(out, 0x01020304u);
    writeLittleEndian32(out, 0x01020304u);
    EXPECT_EQ(out.str(), std::string("\x01\x02\x03\x04\x04\x03\x02\x01", 8));
}

TEST(WriteTextLine, EndsWithTheConfiguredLineEnd)
{
    // The line end is a program-wide setting, so an earlier test could have changed it.
    resetSettings();
    std::ostringstream plain;
    writeTextLine(plain, "abc");
    EXPECT_EQ(plain.str(), "abc\n");

    const char* argv[] = {"quillmark", "-w", nullptr};
    // The count of 2 leaves out the closing null pointer, as argc does in main.
    parseOptions(2, argv);
    std::ostringstream crLf;
    writeTextLine(crLf, "abc");
    writeTextLine(crLf, "");
    EXPECT_EQ(crLf.str(), "abc\r\n\r\n");
    // Otherwise -w would stay in force for later tests in the same process.
    resetSettings();
}

TEST(BorrowedStream, RestoresPositionFlagsAndExceptionMask)
{
    std::istringstream in("0123456789");
    // Under this mask the short read below would throw; the guard has to suspend it while the
    // stream is borrowed.
    in.exceptions(std::ios::failbit | std::ios::badbit);
    in.seekg(5);
    {
        BorrowedStream borrowed(in);
        EXPECT_EQ(in.exceptions(), std::ios::goodbit);
        // Two bytes remain after offset 8, so a read of ten sets both eofbit and failbit.
        in.seekg(8);
        char bytes[10];
        EXPECT_NO_THROW(in.read(bytes, 10)); // runs past the end: flags only
        EXPECT_TRUE(in.fail());
    }
    // Order matters in the guard's destructor: setting a mask throws at once if a masked flag is
    // still up, and a seek does nothing on a failed stream. The flags must therefore be cleared
    // before the position and mask are restored.
    EXPECT_EQ(in.exceptions(), std::ios::failbit | std::ios::badbit);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.get(), '5');
}

TEST(BorrowedStream, KeepsAFailureThatWasThereBefore)
{
    std::istringstream in("0123456789");
    in.seekg(2);
    // Set after the seek, which would have no effect on a stream that has already failed.
    in.setstate(std::ios::failbit);
    {
        // The position has to be learned from a failed stream, where tellg would answer -1.
        BorrowedStream borrowed(in);
        in.clear();
        in.seekg(7);
    }
    // The borrower's clear() does not outlast the block: the owner finds the old failure again and
    // can still act on it.
    EXPECT_EQ(in.rdstate(), fail);
    in.clear();
    EXPECT_EQ(in.get(), '2');
}

} // namespace
} // namespace quillmark
