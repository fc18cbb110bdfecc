#include "texttool/base/fileHelpers.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace quillmark {
namespace {

using testing_support::expectError;
using testing_support::TempDir;

constexpr std::ios::iostate eof = std::ios::eofbit;
constexpr std::ios::iostate fail = std::ios::failbit;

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
    openForWriting(out, from);
    out << "new";
    out.close();
    renameFile(from, to);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"b"});
    EXPECT_EQ(testing_support::readFileText(to), "new");
    removeFile(to);
    EXPECT_TRUE(dir.entries().empty());
}

TEST(StreamLength, KeepsTheReadPosition)
{
    std::istringstream in("0123456789");
    in.seekg(3);
    EXPECT_EQ(streamLength(in), 10);
    EXPECT_EQ(in.get(), '3');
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
    EXPECT_EQ(copyBytes(4500, out, in), 4500);
    EXPECT_EQ(out.str(), source.substr(10, 4500));
    EXPECT_TRUE(out.good());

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
