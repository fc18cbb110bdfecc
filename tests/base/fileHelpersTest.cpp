/*
 * Checks the helpers that open, check, measure, copy, rename and remove files, and above all how
 * they report failure. The helpers throw errors that name the file, and for failed system calls a
 * SystemFailure also carries the system's reason in detail. String streams stand in for files
 * where only the stream state matters; real files in a temporary directory, a pipe and device
 * files serve for the rest. The devices and the pipe tie these tests to a Linux system.
 */
#include "texttool/base/fileHelpers.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "texttool/base/detailedError.h"

#include "tests/support/testing.h"

namespace quillmark {
namespace {

using testing_support::expectError;
using testing_support::TempDir;

constexpr std::ios::iostate eof = std::ios::eofbit;
constexpr std::ios::iostate fail = std::ios::failbit;

// End of file alone counts as an error too, although a stream with only that flag still tests as
// true. Code that reads up to the end on purpose must not call checkRead afterwards.
TEST(StreamChecks, AnyFlagIsAnError)
{
    for (std::ios::iostate state : {eof, fail, std::ios::badbit}) {
        SCOPED_TRACE(state);
        std::istringstream in("x");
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
    // A missing file would simply be created when opened for writing, so the failure needs a
    // missing directory.
    const std::string inMissingDir = (dir / "nodir" / "out.txt").string();
    std::ifstream in;
    expectError<std::runtime_error>([&] { openForReading(in, missing); }, "Can't open " + missing);
    std::ofstream out;
    expectError<std::runtime_error>([&] { openForWriting(out, inMissingDir); },
                                    "Can't write to " + inMissingDir);
    expectError<std::runtime_error>([&] { removeFile(missing); }, "Cannot remove " + missing);
    const std::string target = (dir / "target").string();
    expectError<std::runtime_error>([&] { renameFile(missing, target); },
                                    "Cannot rename " + missing + " to " + target);
}

TEST(FileOperations, WriteTruncatesAndRenameMoves)
{
    TempDir dir;
    const std::string from = (dir / "a").string();
    const std::string to = (dir / "b").string();
    testing_support::writeFileText(from, "old contents");
    std::ofstream out;
    // Without truncation the file would end up as "new contents", since only the first three
    // characters are overwritten.
    openForWriting(out, from);
    out << "new";
    // Closing flushes the text; the file is then complete before it is renamed and read back.
    out.close();
    renameFile(from, to);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"b"});
    EXPECT_EQ(testing_support::readFileText(to), "new");
    removeFile(to);
    EXPECT_TRUE(dir.entries().empty());
}

// Finding the length means going to the end of the stream, so the helper has to return to where
// the caller was.
TEST(StreamLength, KeepsTheReadPosition)
{
    std::istringstream in("0123456789");
    in.seekg(3);
    EXPECT_EQ(streamLength(in), 10);
    EXPECT_EQ(in.get(), '3');
}

// A stream over a pipe, or one whose position query the system refuses, answers -1 without
// any state flag: that answer must never become a length or an offset.
class PositionlessBuffer : public std::stringbuf {
public:
    // The buffer has bytes to read, so its streams are in a good state and only the position is
    // refused.
    PositionlessBuffer() : std::stringbuf("some bytes") {}

protected:
    pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override
    {
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type, std::ios::openmode) override { return pos_type(off_type(-1)); }
};

TEST(Positions, AFailedPositionQueryIsAReadOrWriteError)
{
    PositionlessBuffer buffer;
    std::istream in(&buffer);
    expectError<std::runtime_error>([&] { readPosition(in, "GAMEPC"); }, "Read error in GAMEPC");
    expectError<std::runtime_error>([&] { goodReadPosition(in, "GAMEPC"); },
                                    "Read error in GAMEPC");
    expectError<std::runtime_error>([&] { checkedStreamLength(in, "GAMEPC"); },
                                    "Read error in GAMEPC");
    std::ostream out(&buffer);
    expectError<std::runtime_error>([&] { writePosition(out, "GAMEPC~~tmp00"); },
                                    "Write error in GAMEPC~~tmp00");

    std::istringstream ended("");
    // Reading past the end sets the end and fail flags. For such a stream goodReadPosition returns
    // -1 quietly, while a good stream without a position makes it throw, as above; a loop can thus
    // tell the end of its input from a real error.
    ended.get();
    EXPECT_EQ(goodReadPosition(ended, "GAMEPC"), -1)
        << "a stream that left its good state ends a loop";
    std::istringstream good("abc");
    good.get();
    EXPECT_EQ(readPosition(good, "GAMEPC"), 1);
    EXPECT_EQ(checkedStreamLength(good, "GAMEPC"), 3);
}

// Each would block an ordinary open or read for ever (a pipe without a writer) or read as an
// endless or empty file (a device).
TEST(FileOperations, OnlyRegularFilesAreOpenedForReading)
{
    TempDir dir;
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string zeroLink = (dir / "zero.po").string();
    // The link has an ordinary name and lies in an ordinary directory, so the check must look at
    // what it points to.
    std::filesystem::create_symlink("/dev/zero", zeroLink);
    for (const std::string& path :
         {dir.path().string(), pipe, zeroLink, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        std::ifstream in;
        expectError<std::runtime_error>([&] { openForReading(in, path); },
                                        path + " is not a regular file");
        // A refused file must not stay open in the caller's stream.
        EXPECT_FALSE(in.is_open());
    }
    testing_support::writeFileText(dir / "GAMEPC", "x");
    std::ifstream in;
    openForReading(in, (dir / "GAMEPC").string());
    EXPECT_EQ(in.get(), 'x');
}

// The second line of an error is the system's own reason, read where the call failed.
TEST(FileOperations, OpenFailuresGiveTheSystemsReason)
{
    TempDir dir;
    std::ifstream in;
    try {
        openForReading(in, (dir / "missing").string());
        // Reached only if nothing was thrown; without it a helper that silently succeeds would
        // pass the test.
        FAIL() << "no error";
    } catch (const SystemFailure& error) {
        EXPECT_EQ(error.detail(), "No such file or directory");
    }
    std::ofstream out;
    try {
        openForWriting(out, (dir / "nodir" / "out.txt").string());
        FAIL() << "no error";
    } catch (const SystemFailure& error) {
        EXPECT_EQ(error.detail(), "No such file or directory");
    }
}

// A full disk: the write fails in the system, and its reason comes with the error.
TEST(FileOperations, AWriteErrorGivesTheSystemsReason)
{
    std::ofstream out;
    // This device opens normally and refuses every write for lack of space. It also shows that the
    // rule about regular files applies to reading only.
    openForWriting(out, "/dev/full");
    // More than a stream buffer usually holds, so the system sees a write, and refuses it, before
    // the file is closed. The reason still has to reach the error thrown at the close.
    out << std::string(100000, 'x');
    try {
        // The name is only for the message, which is why it may differ from the path that was
        // opened.
        closeAfterWriting(out, "SIMON.po");
        FAIL() << "no error";
    } catch (const SystemFailure& error) {
        EXPECT_STREQ(error.what(), "Write error in SIMON.po");
        EXPECT_EQ(error.detail(), "No space left on device");
    }
}

TEST(CopyBytes, CopiesAcrossPiecesAndNothingForNonPositiveCounts)
{
    std::string source(5000, '\0');
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<char>(i * 7);
    }
    std::istringstream in(source);
    in.seekg(10);
    std::ostringstream out;
    // The copy starts at the current read position, 10, and stops at 4510, with 490 bytes still
    // unread: the count decides, not the end of the source.
    EXPECT_EQ(copyBytes(4500, out, in), 4500);
    EXPECT_EQ(out.str(), source.substr(10, 4500));
    EXPECT_TRUE(out.good());

    // A count of zero or less must leave both streams alone. Taken as an unsigned size, -5 would
    // become an enormous count.
    for (std::int64_t count : {0, -5}) {
        SCOPED_TRACE(count);
        std::istringstream quiet("abc");
        std::ostringstream nothing;
        EXPECT_EQ(copyBytes(count, nothing, quiet), 0);
        EXPECT_EQ(nothing.str(), "");
        EXPECT_EQ(quiet.tellg(), 0);
        EXPECT_TRUE(nothing.good());
    }
}

// The result is the number of bytes really copied, 4 of 3000, and the output stream is marked as
// failed. A caller that ignores the result still gets the error from its usual checkWrite on the
// output.
TEST(CopyBytes, ShortSourceMarksTheCopyFailed)
{
    std::istringstream in("abcd");
    std::ostringstream out;
    EXPECT_EQ(copyBytes(3000, out, in), 4);
    EXPECT_EQ(out.str(), "abcd");
    expectError<std::runtime_error>([&] { checkWrite(out, "GAMEPC~~tmp00"); },
                                    "Write error in GAMEPC~~tmp00");
}

} // namespace
} // namespace quillmark
