/*
 * Checks the reading and writing of the game file's header and text block on streams held in
 * memory. The sequential readers depend on their order: the version check consumes the first two
 * words, the counts follow from there, and the text block starts where the counts end. Looking up
 * a string by number instead finds the block itself and puts the stream back. Malformed input must
 * end in an exception whose text names the file as the caller gave it.
 */
#include "texttool/gamedata/gameFile.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/support/byteStreams.h"
#include "tests/support/testing.h"

namespace quillmark {
namespace {

using builders::appendBigEndian32;
using builders::Game;
using builders::GameDirBuilder;
using testing_support::Bytes;
using testing_support::expectError;
using testing_support::streamOf;

// Builds the five big-endian words of a header by hand, 20 bytes in all, without any strings
// behind them. The first word and the 7 are arbitrary; the tests vary the other three.
Bytes header(std::uint32_t version, std::uint32_t stringCount, std::uint32_t textSize)
{
    Bytes out;
    appendBigEndian32(out, 0x11223344);
    appendBigEndian32(out, version);
    appendBigEndian32(out, 7);
    appendBigEndian32(out, stringCount);
    appendBigEndian32(out, textSize);
    return out;
}

// Holds no state: each test makes its own bytes and stream.
class GameFile : public ::testing::Test {};

TEST_F(GameFile, VersionWordMustBe0x80)
{
    std::istringstream good = streamOf(header(0x80, 0, 0));
    // The check returns the word in front of the version, so a caller need not go back for it.
    EXPECT_EQ(checkGameFileVersion(good, "GAMEPC"), 0x11223344u);

    struct Case {
        std::string name;
        Bytes bytes;
    };
    // The version occupies bytes 4 to 7. Stored the other way round, 80 00 00 00 reads as
    // 0x80000000 and is refused.
    Bytes littleEndian = {0, 0, 0, 0, 0x80, 0, 0, 0};
    // Seven bytes leave the version one byte short. That is reported as a wrong version, not as a
    // read error.
    Bytes cutShort = {0, 0, 0, 0, 0, 0, 0};
    for (const Case& c : std::vector<Case>{{"stored little-endian", littleEndian},
                                           {"file ends inside the version", cutShort},
                                           {"empty file", {}}}) {
        SCOPED_TRACE(c.name);
        std::istringstream in = streamOf(c.bytes);
        expectError<std::runtime_error>([&] { checkGameFileVersion(in, "GAMEPC"); },
                                        "Wrong version of GAMEPC");
    }
}

TEST_F(GameFile, HeaderCutAfterTheVersionIsAReadError)
{
    Bytes bytes = header(0x80, 1, 1);
    // Fourteen bytes hold the first word, the version and the item count, then half of the string
    // count. The version check therefore passes and the failure belongs to the counts.
    bytes.resize(14);
    std::istringstream in = streamOf(bytes);
    checkGameFileVersion(in, "GAMEPC");
    expectError<std::runtime_error>([&] { readTextBlockCounts(in, "GAMEPC"); },
                                    "Read error in GAMEPC");
}

TEST_F(GameFile, TextBlockMustBeFilledExactly)
{
    struct Case {
        std::string name;
        GameDirBuilder game;
        std::vector<std::string> strings; // what readTextBlock hands out
        std::string error;                // empty: no error
    };
    const std::string tooLong(1024, 'x');
    // The size has to equal the strings with their terminators: "ab" and "" take 3 + 1 = 4 bytes,
    // so 5 is too big, and "ab" and "c" take 5, so 4 is too small. A count of 0x80000001 is
    // negative as a signed number and means no strings. The cut at byte 26 leaves 6 bytes after
    // the header, "abc" with its terminator and "de", so one string is delivered before the error.
    const std::vector<Case> cases = {
        {"no strings", GameDirBuilder().textBlock({}), {}, ""},
        {"two strings", GameDirBuilder().textBlock({"ab", ""}), {"ab", ""}, ""},
        {"size one too big",
         GameDirBuilder().textBlock({"ab", ""}).textSize(5),
         {"ab", ""},
         "Bad text block in GAMEPC"},
        {"size one too small",
         GameDirBuilder().textBlock({"ab", "c"}).textSize(4),
         {"ab", "c"},
         "Bad text block in GAMEPC"},
        {"top bit of the count set", GameDirBuilder().stringCount(0x80000001).textSize(0), {}, ""},
        {"file ends inside the block",
         GameDirBuilder().textBlock({"abc", "def"}).truncateGameFile(26),
         {"abc"},
         "Read error in GAMEPC"},
        {"string of 1024 characters",
         GameDirBuilder().textBlock({tooLong}),
         {},
         "Read error in GAMEPC"},
        {"huge count on a short file",
         GameDirBuilder().textBlock({"a"}).stringCount(0x7FFFFFFF),
         {"a"},
         "Read error in GAMEPC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in = streamOf(c.game.gameFileBytes());
        // Filled by the callback and compared even when the read throws, because strings are
        // handed out as they are read, before the size of the block can be judged. A caller has to
        // expect partial results in front of an error.
        std::vector<std::string> seen;
        auto read = [&] {
            checkGameFileVersion(in, "GAMEPC");
            TextBlockCounts counts = readTextBlockCounts(in, "GAMEPC");
            readTextBlock(in, counts, "GAMEPC", [&](std::string_view s) { seen.emplace_back(s); });
        };
        if (c.error.empty()) {
            EXPECT_NO_THROW(read());
        } else {
            expectError<std::runtime_error>(read, c.error);
        }
        EXPECT_EQ(seen, c.strings);
    }
}

TEST_F(GameFile, StringsInTextBlockTakesTheCountAsSigned)
{
    // The largest positive value, 0x7FFFFFFF, is kept as it is; from 0x80000000 on the sign bit is
    // set and the result is zero instead of a huge count.
    EXPECT_EQ(stringsInTextBlock(0), 0u);
    EXPECT_EQ(stringsInTextBlock(3), 3u);
    EXPECT_EQ(stringsInTextBlock(0x7FFFFFFF), 0x7FFFFFFFu);
    EXPECT_EQ(stringsInTextBlock(0x80000000), 0u);
    EXPECT_EQ(stringsInTextBlock(0xFFFFFFFF), 0u);
}

TEST_F(GameFile, StringByNumber)
{
    // The tail puts bytes behind the text block, so number 3 has to be stopped by the string count
    // and not by the end of the file.
    Bytes bytes =
        GameDirBuilder().textBlock({"first", "", "third"}).gameFileTail({1, 2, 3}).gameFileBytes();
    std::istringstream in = streamOf(bytes);
    EXPECT_EQ(readGameString(in, 0, 0, "GAMEPC"), "first");
    EXPECT_EQ(readGameString(in, 1, 0, "GAMEPC"), "");
    EXPECT_EQ(readGameString(in, 2, 0, "GAMEPC"), "third");
    // Valid numbers are 0 to 2. The third argument serves the message, where it and the string
    // number appear in hexadecimal.
    expectError<std::runtime_error>([&] { readGameString(in, 3, 0x1A, "GAMEPC"); },
                                    "Bad string Id in func 0x1A: 0x3");
}

TEST_F(GameFile, StringByNumberLeavesTheReaderWhereItWas)
{
    Bytes bytes =
        GameDirBuilder().textBlock({"first", "second"}).gameFileTail({0xAA, 0xBB}).gameFileBytes();
    std::istringstream in = streamOf(bytes);
    // With these exceptions on, a lookup that changes the caller's mask for its own reading has to
    // restore it, which is checked below together with the position.
    in.exceptions(std::ios::failbit | std::ios::badbit);
    const std::streamoff tail = static_cast<std::streamoff>(bytes.size()) - 2;
    in.seekg(tail);
    EXPECT_EQ(readGameString(in, 1, 0, "GAMEPC"), "second");
    EXPECT_EQ(in.tellg(), tail);
    EXPECT_EQ(in.exceptions(), std::ios::failbit | std::ios::badbit);
    EXPECT_EQ(in.get(), 0xAA);
}

TEST_F(GameFile, StringByNumberInACutFileIsAReadError)
{
    // The header takes 20 bytes and "first" with its terminator 6, so a cut at 28 leaves just "se"
    // of the second string.
    Bytes bytes =
        GameDirBuilder().textBlock({"first", "second"}).truncateGameFile(28).gameFileBytes();
    std::istringstream in = streamOf(bytes);
    expectError<std::runtime_error>([&] { readGameString(in, 1, 5, "GAMEPC"); },
                                    "Read error in GAMEPC");

    // The version word is valid here, and the data stops two bytes into the item count.
    std::istringstream tiny = streamOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0});
    expectError<std::runtime_error>([&] { readGameString(tiny, 0, 5, "GAMEPC"); },
                                    "Read error in GAMEPC");
}

TEST_F(GameFile, MessagesNameTheFileTheyAreGiven)
{
    // The name in the message comes from the argument. The reader has no way to learn it from a
    // stream.
    Bytes bytes = GameDirBuilder(Game::second).version(0x81).gameFileBytes();
    std::istringstream in = streamOf(bytes);
    expectError<std::runtime_error>([&] { checkGameFileVersion(in, "GSPTR30"); },
                                    "Wrong version of GSPTR30");
}

TEST_F(GameFile, HeaderWrittenIsTheHeaderRead)
{
    const Bytes bytes =
        GameDirBuilder().firstWord(0x01020304).itemCount(3).textBlock({"ab", "c"}).gameFileBytes();
    std::istringstream in = streamOf(bytes);
    const GameFileHeader header = readGameFileHeader(in, "GAMEPC");
    EXPECT_EQ(header.firstWord, 0x01020304u);
    EXPECT_EQ(header.counts.itemCount, 3u);
    EXPECT_EQ(header.counts.stringCount, 2u);
    EXPECT_EQ(header.counts.textSize, 5u);
    // The item table follows the text block: 20 bytes of header and 5 of text give 25.
    EXPECT_EQ(itemTableOffset(header.counts), 25);

    std::ostringstream out;
    writeGameFileHeader(out, header);
    // Comparing the raw bytes up to the text block also covers the version word, which the field
    // checks above leave out.
    EXPECT_EQ(out.str(), std::string(bytes.begin(), bytes.begin() + textBlockOffset));
}

} // namespace
} // namespace quillmark
