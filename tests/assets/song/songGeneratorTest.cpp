/*
 * Runs the song generator as a separate program and judges it by its exit status, its output
 * streams and the files it leaves. Every run works in its own temporary directory, so relative
 * output names land there. The committed module is the reference for the full song and for the
 * layout of a song with selected channels.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace {

using namespace testing_support;

const std::filesystem::path songgenerator = SONGGENERATOR_PATH;
const std::filesystem::path committedSong = COMMITTED_SONG_PATH;

// The output has to be the same byte for byte on every run, so anything variable in the generator,
// such as a time stamp, would break this test.
TEST(SongGenerator, WritesExactlyTheCommittedModule)
{
    TempDir dir;
    const ProgramResult result = runProgram(songgenerator, {"song.xm"}, dir.path());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const Bytes written = readFileBytes(dir / "song.xm");
    const Bytes committed = readFileBytes(committedSong);
    ASSERT_EQ(written.size(), committed.size());
    EXPECT_TRUE(written == committed)
        << "the generator no longer writes intro/assets/song/XMFILE.xm; "
           "regenerate it and listen to the change";
}

TEST(SongGenerator, ChannelSelectionLeavesTheOtherChannelsSilentButKeepsTheLayout)
{
    TempDir dir;
    ASSERT_EQ(runProgram(songgenerator, {"bass.xm", "--channels", "10"}, dir.path()).exitStatus, 0);
    const Bytes bass = readFileBytes(dir / "bass.xm");
    const Bytes full = readFileBytes(committedSong);
    EXPECT_LT(bass.size(), full.size());
    // 336 bytes are the 60 bytes before the XM header size field and the 276 bytes that header
    // spans, its 256-byte order table included.
    EXPECT_TRUE(
        std::equal(full.begin(), full.begin() + 336, bass.begin())); // the header and the orders
}

TEST(SongGenerator, WrongCommandLinesAreRefusedAndWriteNothing)
{
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{}, "Usage: songgenerator OUT.xm [--channels LIST]\n"},
        {{"a.xm", "b.xm"}, "Usage: songgenerator OUT.xm [--channels LIST]\n"},
        {{"a.xm", "--channels", "16"},
         "songgenerator: --channels needs channel numbers 0..15 separated by commas\n"},
        {{"a.xm", "--channels", "1,,2"},
         "songgenerator: --channels needs channel numbers 0..15 separated by commas\n"},
        {{"a.xm", "--channels", "-1"},
         "songgenerator: --channels needs channel numbers 0..15 separated by commas\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        // A fresh directory for each case, so that a file left by one cannot be blamed on another.
        TempDir dir;
        const ProgramResult result = runProgram(songgenerator, c.args, dir.path());
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_TRUE(dir.entries().empty());
    }
}

// The directory part of the name does not exist, so opening the file fails; the message repeats
// the path as given on the command line.
TEST(SongGenerator, UnwritableOutputIsAnError)
{
    TempDir dir;
    const ProgramResult result = runProgram(songgenerator, {"missing/song.xm"}, dir.path());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "songgenerator: XmWriter: can't write missing/song.xm\n");
}

} // namespace
