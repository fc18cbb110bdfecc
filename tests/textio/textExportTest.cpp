// End-to-end tests of "quillmark -o": the built program runs on game directories built in code,
// and its console output, exit status and every file in the temporary directory are compared
// byte for byte.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"

namespace textio_test {

using namespace testing_support;
namespace {

using builders::Game;
using builders::GameDirBuilder;
using builders::GameDirLayout;

// The first game's numbers, from which exportErrorCases() works out where to cut the archive's
// offset table.
const GameDirLayout& firstLayout = GameDirLayout::of(Game::first);
using testing_support::noSuchFile;
using testing_support::TempDir;

// One game and the two files its export must give, line ends included. Both files are expected in
// each case, so an empty text means an empty file and not a missing one. The builder's game picks
// the expected file names, but the program learns of it from args alone: a second-game case needs
// "-2" there too.
struct ExportCase {
    std::string name;
    GameDirBuilder game;
    std::vector<std::string> args;
    std::string gameText;     // expected game-text file
    std::string resourceText; // expected resource-text file
};

// A zero would end the string and a line feed would split its line, so both are left out. The
// other 254 bytes must come out unchanged as one line when no language is given.
std::string everyByteButLineFeed()
{
    std::string text;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\n') {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

std::vector<ExportCase> exportCases()
{
    const std::string allBytes = everyByteButLineFeed();
    // The longest string the export accepts; StringLongerThan1023 in exportErrorCases() has one
    // byte more and must fail.
    const std::string longest(1023, 'L');
    // In the German case 0x23 and 0x25 stand for national letters, so the characters # and % have
    // codes of their own: "*]" comes out as "#%". A literal is split where a letter after a hex
    // escape would be read as part of it. ResourcesFollowEachOtherInIndexOrder adds resources 29,
    // 1 and 3 and expects 1, 3, 29, with an empty line for the empty string of 3; resources 0 and
    // 400 hold no text and must not show up.
    return {
        {"GermanMapShowsNationalLetters",
         GameDirBuilder()
             .textBlock({"\x23\x24\x25",
                         "Gr\x3D\x2B"
                         "e",
                         "*]"})
             .textResource(1, {"\x2F\x3B\x3C"}),
         {"-o", "-l", "de"},
         "\xE4\xF6\xFC\n"
         "Gr\xFC\xDF"
         "e\n#%\n",
         "\xC4\xD6\xDC\n"},
        {"UpperCaseLanguageCodeSelectsTheSameMap",
         GameDirBuilder().textBlock({"\x23"}),
         {"-o", "-l", "DE"},
         "\xE4\n",
         ""},
        {"PortugueseMapShowsOTilde",
         GameDirBuilder().textBlock({"\x5C\x28"}),
         {"-o", "-l", "pt"},
         "\xD5\xC0\n",
         ""},
        {"EnglishCopiesEveryByte",
         GameDirBuilder().textBlock({allBytes}).textResource(2, {allBytes}),
         {"-o"},
         allBytes + "\n",
         allBytes + "\n"},
        {"UpperCaseLanguageCode",
         GameDirBuilder().textBlock({"\x23\x24"}),
         {"-o", "-l", "DE"},
         "\xE4\xF6\n",
         ""},
        {"CrLfLineEndsWithW",
         GameDirBuilder().textBlock({"abc", ""}).textResource(1, {"", "x"}),
         {"-o", "-w"},
         "abc\r\n\r\n",
         "\r\nx\r\n"},
        {"EmptyStringsAreEmptyLines",
         GameDirBuilder().textBlock({"", "", "a", ""}),
         {"-o"},
         "\n\na\n\n",
         ""},
        {"LineFeedInsideAStringSplitsTheLine",
         GameDirBuilder().textBlock({"one\ntwo"}),
         {"-o"},
         "one\ntwo\n",
         ""},
        {"NoStringsGiveEmptyFiles", GameDirBuilder(), {"-o"}, "", ""},
        {"StringCountWithTopBitSetCountsAsNone",
         GameDirBuilder().stringCount(0x80000000).textSize(0),
         {"-o"},
         "",
         ""},
        {"LongestStringIsWrittenWhole",
         GameDirBuilder().textBlock({longest}).textResource(4, {longest}),
         {"-o"},
         longest + "\n",
         longest + "\n"},
        {"ItemsAndRoutinesAfterTheBlockAreNotText",
         GameDirBuilder().textBlock({"a"}).gameFileTail({'x', 0, 'y', 0}),
         {"-o"},
         "a\n",
         ""},
        {"ResourcesFollowEachOtherInIndexOrder",
         GameDirBuilder()
             .textResource(29, {"last"})
             .textResource(1, {"first", "second"})
             .textResource(3, {""})
             .resource(0, {1, 2, 3})
             .resource(400, {'T', 'A', 'B', 0}),
         {"-o"},
         "",
         "first\nsecond\n\nlast\n"},
        {"SecondGameReadsTwentyResources",
         GameDirBuilder(Game::second)
             .textBlock({"zwei"})
             .textResource(1, {"a"})
             .textResource(20, {"t"})
             .resource(395, {9, 0, 9}),
         {"-o", "-2"},
         "zwei\n",
         "a\nt\n"},
    };
}

TEST(TextExport, WritesOneLinePerString)
{
    for (const ExportCase& c : exportCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), c.game);
        // The snapshot is taken before the run and just the two outputs are added to it, so a
        // changed game file or a leftover temporary file fails the comparison as well.
        Snapshot expected = snapshot(dir.path());
        expected["out/" + gameTextName(c.game.game())] = toBytes(c.gameText);
        expected["out/" + resourceTextName(c.game.game())] = toBytes(c.resourceText);

        const ProgramResult result = runQuillmark(dir.path(), c.args);

        EXPECT_EQ(result.out, banner);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(snapshot(dir.path()), expected);
    }
}

// A damaged game and what its export must report. The cases are all for the first game, since the
// test runs without "-2" and names GAMEPC.TXT itself.
struct ExportErrorCase {
    std::string name;
    GameDirBuilder game;
    std::string error; // the whole of standard error
    // The game-text file, when it was complete before the error; the file that meets the error
    // is never written.
    std::optional<std::string> gameText;
};

std::vector<ExportErrorCase> exportErrorCases()
{
    const int text3 = GameDirBuilder::textResourceIndex(Game::first, 3);
    // Sizes count the zero after each string: "ab" and "" take 3 + 1 = 4 bytes, so 5 is one too
    // large, and the tail puts real bytes behind the block so that the file does not simply end.
    // LastStringCutShort keeps the 20 bytes before the text, the 3 of "ok" and 2 of "cut". A count
    // of 0x7FFFFFFF is the largest without the top bit and is a read error, where 0x80000000
    // counts as none. The bad offset of resource 2 is reported for TEXT01, because a resource ends
    // where the next one starts.
    return {
        {"MissingGameFile", GameDirBuilder().withoutGameFile(),
         "ERROR: Can't open game/GAMEPC\n" + noSuchFile, std::nullopt},
        {"VersionStoredLittleEndian", GameDirBuilder().textBlock({"a"}).version(0x80000000),
         "ERROR: Wrong version of GAMEPC\n", std::nullopt},
        {"FileEndsInsideTheVersion", GameDirBuilder().truncateGameFile(6),
         "ERROR: Wrong version of GAMEPC\n", std::nullopt},
        {"FileEndsInsideTheHeader", GameDirBuilder().truncateGameFile(14),
         "ERROR: Read error in GAMEPC\n", std::nullopt},
        {"TextSizeOneTooLarge",
         GameDirBuilder().textBlock({"ab", ""}).textSize(5).gameFileTail({7, 7}),
         "ERROR: Bad text block in GAMEPC\n", std::nullopt},
        {"TextSizeOneTooSmall", GameDirBuilder().textBlock({"ab", "c"}).textSize(4),
         "ERROR: Bad text block in GAMEPC\n", std::nullopt},
        {"StringLongerThan1023", GameDirBuilder().textBlock({"ok", std::string(1024, 'x')}),
         "ERROR: Read error in GAMEPC\n", std::nullopt},
        {"LastStringCutShort",
         GameDirBuilder().textBlock({"ok", "cut"}).truncateGameFile(20 + 3 + 2),
         "ERROR: Read error in GAMEPC\n", std::nullopt},
        {"HugeStringCountOnAShortFile", GameDirBuilder().textBlock({"a"}).stringCount(0x7FFFFFFF),
         "ERROR: Read error in GAMEPC\n", std::nullopt},
        {"MissingArchive", GameDirBuilder().textBlock({"a"}).withoutArchive(),
         "ERROR: Can't open game/SIMON.GME\n" + noSuchFile, "a\n"},
        {"OffsetTableCutShort",
         GameDirBuilder().textBlock({"a"}).truncateArchive(
             GameDirLayout::offsetEntryAt(firstLayout.firstTextResource +
                                          firstLayout.textFileCount) +
             2),
         "ERROR: Read error in SIMON.GME\n", "a\n"},
        {"ExtraByteAfterTheLastStringOfAResource",
         GameDirBuilder()
             .textResource(1, {"one"})
             .resource(text3, {'a', 0, 'b', 0, 'x'})
             .textResource(4, {"four"}),
         "ERROR: Bad TEXT03 file\n", ""},
        {"ResourceEndsInsideAString",
         GameDirBuilder().textResource(1, {"one"}).resource(text3, {'a', 0, 'b'}),
         "ERROR: Bad TEXT03 file\n", ""},
        {"ResourceStartsBeyondTheArchive",
         GameDirBuilder()
             .textResource(2, {"two"})
             .archiveOffset(GameDirBuilder::textResourceIndex(Game::first, 2), 0x100000),
         "ERROR: Bad TEXT01 file\n", ""},
    };
}

TEST(TextExport, BadInputIsReportedAndTheGameIsUntouched)
{
    for (const ExportErrorCase& c : exportErrorCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), c.game);
        Snapshot expected = snapshot(dir.path());
        // This asks whether a text is given, not whether it is empty: "" expects an empty
        // GAMEPC.TXT, and nullopt expects no file at all.
        if (c.gameText) {
            expected["out/GAMEPC.TXT"] = toBytes(*c.gameText);
        }

        const ProgramResult result = runQuillmark(dir.path(), {"-o"});

        EXPECT_EQ(result.out, banner);
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), expected);
    }
}

TEST(TextExport, OutputThatCannotBeCreatedIsReported)
{
    struct Case {
        std::string name;
        std::string blocker; // a directory made where the output file should go
        std::string error;
        std::optional<std::string> gameText;
    };
    // Neither case expects a game text. When SIMON.TXT is blocked, GAMEPC.TXT must not appear
    // either, so an unusable output has to stop the run before the first file is put in place. A
    // missing archive is different: there the finished game text stays.
    const std::vector<Case> cases = {
        {"GameTextNameIsADirectory", "out/GAMEPC.TXT",
         "ERROR: Can't write to out/GAMEPC.TXT\n" + outputIsADirectory, std::nullopt},
        {"ResourceTextNameIsADirectory", "out/SIMON.TXT",
         "ERROR: Can't write to out/SIMON.TXT\n" + outputIsADirectory, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), GameDirBuilder().textBlock({"a"}));
        std::filesystem::create_directories(dir / c.blocker);
        // Taken after the blocking directory is made, so that the directory counts as expected and
        // must survive the run.
        Snapshot expected = snapshot(dir.path());
        if (c.gameText) {
            expected["out/GAMEPC.TXT"] = toBytes(*c.gameText);
        }

        const ProgramResult result = runQuillmark(dir.path(), {"-o"});

        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), expected);
    }
}

// A disk that takes no more bytes: the export fails with the system's reason and leaves the
// files of an earlier export as they were, neither cut nor emptied. A device at an output's
// name, such as /dev/full, is refused before anything is written.
TEST(TextExport, WriteFailureLeavesTheEarlierFilesAsTheyWere)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "a file-size limit is set through a POSIX shell";
    }
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"a"}).textResource(1, {"b"}));
    writeFileText(dir / "out/GAMEPC.TXT", "earlier\n");
    writeFileText(dir / "out/SIMON.TXT", "earlier too\n");
    const Snapshot before = snapshot(dir.path());

    const ProgramResult result =
        runQuillmarkUnableToWrite(dir.path(), {"-o", "-p", "game", "-d", "out"});

    EXPECT_EQ(result.out, banner);
    EXPECT_EQ(result.err, "ERROR: Write error in GAMEPC.TXT\n  File too large\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), before);

    // create_symlink() fails on a name that exists, while rename() replaces it, so the link is
    // made under a spare name and moved over the earlier SIMON.TXT.
    std::filesystem::create_symlink("/dev/full", dir / "out/SIMON.TXT.full");
    std::filesystem::rename(dir / "out/SIMON.TXT.full", dir / "out/SIMON.TXT");
    const Snapshot linked = snapshot(dir.path());
    // This run has no size limit, so the link at SIMON.TXT alone must stop it. The snapshot still
    // holds the earlier GAMEPC.TXT, which shows that the outputs are checked before the first one
    // is replaced.
    const ProgramResult device = runQuillmark(dir.path(), {"-o"});
    EXPECT_EQ(device.err, "ERROR: out/SIMON.TXT is not a regular file\n");
    EXPECT_EQ(snapshot(dir.path()), linked);
}

TEST(TextExport, MissingOutputDirectoryIsReported)
{
    TempDir dir;
    // The game is written directly, without prepareDirs(), so that there is no out directory. The
    // last check shows that the run does not create one.
    GameDirBuilder().textBlock({"a"}).write(dir / "game");

    const ProgramResult result = runQuillmark(dir.path(), {"-o"});

    EXPECT_EQ(result.err, "ERROR: Can't write to out/GAMEPC.TXT\n" + noSuchFile);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"game"});
}

TEST(TextExport, BackslashesInPathsBecomeSlashes)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"a"}).textResource(1, {"b"}));

    // The doubled backslashes are C++ escapes; the program gets .\game and .\out. On POSIX a
    // backslash is an ordinary character in a file name, so without the change to slashes neither
    // directory would be found.
    const ProgramResult result =
        runQuillmarkIn(dir.path(), {"-o", "-p", ".\\game", "-d", ".\\out"});

    EXPECT_EQ(result.err, "");
    EXPECT_EQ(testing_support::readFileText(dir / "out/GAMEPC.TXT"), "a\n");
    EXPECT_EQ(testing_support::readFileText(dir / "out/SIMON.TXT"), "b\n");
}

} // namespace
} // namespace textio_test
