// End-to-end tests of "quillmark -i": edited text files go back into game directories built in
// code; the rewritten game file and archive are compared byte for byte with the files the
// builder makes from the new strings, and every other file must stay as it was.

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"

namespace textio_test {

using namespace testing_support;
namespace {

namespace fs = std::filesystem;
using builders::Game;
using builders::GameDirBuilder;
using builders::GameDirLayout;

// Two archive cases below need the place of the offset entry that follows the last resource; they
// get it from resourceCount of this layout.
const GameDirLayout& firstLayout = GameDirLayout::of(Game::first);
using testing_support::noSuchFile;
using testing_support::TempDir;

// A game with resources before, between and after the TEXT resources, so that moved offsets
// show, and items and routines after the text block.
GameDirBuilder richGame(std::vector<std::string> gameStrings, std::vector<std::string> text1,
                        std::vector<std::string> text3, std::vector<std::string> text29)
{
    // The before and after games of a case both come from here and differ in their strings alone,
    // so the first word, the item count, the tail and the four plain resources must come through
    // an import unchanged. Only the offsets of what follows a longer or shorter text may differ.
    // The tail holds 0 and 0xFF bytes, so code that took it for zero-terminated text would not
    // copy it whole.
    return GameDirBuilder()
        .firstWord(0xDEADBEEF)
        .itemCount(7)
        .textBlock(std::move(gameStrings))
        .gameFileTail({0, 1, 2, 3, 0xFF, 0, 'r'})
        .resource(0, {'r', 'e', 's', '0'})
        .resource(364, {'b', 'e', 'f', 'o', 'r', 'e'})
        .textResource(1, text1)
        .textResource(3, text3)
        .textResource(29, text29)
        .resource(394, {'T', 'A', 'B', 'L', 'E', 'S', 0})
        .resource(423, {'l', 'a', 's', 't'});
}

// One import that must succeed. The test writes before to disk, puts the two texts into out/ and
// runs the program with args; after is not written, it just supplies the bytes to compare with.
// Both builders must be for the same game, because the text files are named by before and the
// compared files by after.
struct ImportCase {
    std::string name;
    GameDirBuilder before;
    std::string gameText;
    std::string resourceText;
    std::vector<std::string> args;
    GameDirBuilder after; // the game as the import must leave it
};

// The expected strings are spelled out in game codes, not computed through a character map, so a
// wrong map entry shows as a difference. In the German case the Windows-1252 bytes FC and DF (ü
// and ß) must become 3D and 2B, and E4, F6, FC become 23, 24, 3D. Some literals are split because
// a hex escape takes every hex digit after it: the "e" after \xDF would otherwise join the escape.
std::vector<ImportCase> importCases()
{
    // The longest line the import accepts. The error cases use 1024 characters, or 1023 and a
    // carriage return without -w, to go one over.
    const std::string longest(1023, 'L');
    // Added to the one string of TEXT03, which grows from 5 to 45 characters, so that TEXT29 and
    // the resources 394 and 423 must each start 40 bytes later.
    const std::string forty(40, '+');
    // With -w one carriage return goes from the end of each line: "\r\r\n" leaves the string "\r",
    // and 1023 characters followed by "\r\n" still fit. Lines are counted against the strings the
    // game holds, so surplus lines have no effect, and a string count of 0x80000000 asks for no
    // line at all. In the end-entry case entry 424 starts out as 5, and the import must replace it
    // with the value the builder computes.
    return {
        {"GermanLettersBecomeGameCodes",
         GameDirBuilder().textBlock({"x"}).textResource(1, {"y"}),
         "Gr\xFC\xDF"
         "e\n",
         "\xE4\xF6\xFC\n",
         {"-i", "-l", "de"},
         GameDirBuilder()
             .textBlock({"Gr\x3D\x2B"
                         "e"})
             .textResource(1, {"\x23\x24\x3D"})},
        {"HashAndPercentBecomeTheirGameCodes",
         GameDirBuilder().textBlock({"x"}),
         "#%*]\n",
         "",
         {"-i", "-l", "fr"},
         GameDirBuilder().textBlock({"\x2A\x5D\x2A\x5D"})},
        {"PortugueseOTildeAndBackslashBothBecome5C",
         GameDirBuilder().textBlock({"x"}),
         "\xD5\\\n",
         "",
         {"-i", "-l", "pt"},
         GameDirBuilder().textBlock({"\x5C\x5C"})},
        {"EnglishKeepsEveryByte",
         GameDirBuilder().textBlock({"x"}),
         "\x01\xE4\xFF\x7F\n",
         "",
         {"-i"},
         GameDirBuilder().textBlock({"\x01\xE4\xFF\x7F"})},
        {"WDropsOnlyAFinalCarriageReturn",
         GameDirBuilder().textBlock({"a", "b", "c", "d"}).textResource(2, {"e", "f"}),
         "abc\r\n\r\nxyz\n\r\r\n",
         "one\r\ntwo\n",
         {"-i", "-w"},
         GameDirBuilder().textBlock({"abc", "", "xyz", "\r"}).textResource(2, {"one", "two"})},
        {"WithoutWACarriageReturnOfSomeLinesStays",
         GameDirBuilder().textBlock({"a", "b"}).textResource(2, {"e", "f"}),
         "abc\r\nd\n",
         "\r\nx\n",
         {"-i"},
         GameDirBuilder().textBlock({"abc\r", "d"}).textResource(2, {"\r", "x"})},
        {"ExtraLinesAreIgnored",
         GameDirBuilder().textBlock({"a", "b"}).textResource(1, {"c"}),
         "1\n2\n3\n",
         "4\n5\n",
         {"-i"},
         GameDirBuilder().textBlock({"1", "2"}).textResource(1, {"4"})},
        {"LongestLineIsImportedWhole",
         GameDirBuilder().textBlock({"a"}).textResource(5, {"b"}),
         longest + "\n",
         longest + "\n",
         {"-i"},
         GameDirBuilder().textBlock({longest}).textResource(5, {longest})},
        {"WTakesTheLineEndAfterAFullLengthLine",
         GameDirBuilder().textBlock({"a", "b"}).textResource(5, {"c"}),
         longest + "\r\n" + "x\r\n",
         longest + "\r\n",
         {"-i", "-w"},
         GameDirBuilder().textBlock({longest, "x"}).textResource(5, {longest})},
        {"HeaderWordsItemsAndRoutinesStay",
         richGame({"old", "strings", ""}, {"t1"}, {"t3"}, {"t29"}),
         "new\n\nlonger string\n",
         "T1\nT3\nT29\n",
         {"-i"},
         richGame({"new", "", "longer string"}, {"T1"}, {"T3"}, {"T29"})},
        {"LongerTextMovesEveryLaterResource",
         richGame({"a"}, {"one", "two"}, {"short"}, {"end"}),
         "a\n",
         "one\ntwo\nshort" + forty + "\nend\n",
         {"-i"},
         richGame({"a"}, {"one", "two"}, {"short" + forty}, {"end"})},
        {"ShorterTextMovesEveryLaterResourceBack",
         richGame({"a"}, {"one", "two"}, {"a long string"}, {"end"}),
         "a\n",
         "\n\n\nX\n",
         {"-i"},
         richGame({"a"}, {"", ""}, {""}, {"X"})},
        {"StringCountWithTopBitSetTakesNoLines",
         GameDirBuilder().stringCount(0x80000000).textSize(0).gameFileTail({1, 2}),
         "ignored\n",
         "",
         {"-i"},
         GameDirBuilder().stringCount(0x80000000).textSize(0).gameFileTail({1, 2})},
        {"EndEntryBecomesTheArchiveLength",
         GameDirBuilder().textResource(1, {"a"}).archiveOffset(424, 5),
         "",
         "b\n",
         {"-i"},
         GameDirBuilder().textResource(1, {"b"})},
        {"SecondGame",
         GameDirBuilder(Game::second)
             .textBlock({"x"})
             .textResource(1, {"a"})
             .textResource(20, {"z"})
             .resource(395, {1, 2}),
         "zwei\n",
         "A\nZZ\n",
         {"-i", "-2"},
         GameDirBuilder(Game::second)
             .textBlock({"zwei"})
             .textResource(1, {"A"})
             .textResource(20, {"ZZ"})
             .resource(395, {1, 2})},
    };
}

// Writes both edited texts under the names the program looks for in out/, which depend on the
// game. Tests that compare snapshots call this before taking the first one, so the text files
// themselves are among the files that must not change.
void writeTextFiles(const fs::path& root, Game game, const std::string& gameText,
                    const std::string& resourceText)
{
    testing_support::writeFileText(root / "out" / gameTextName(game), gameText);
    testing_support::writeFileText(root / "out" / resourceTextName(game), resourceText);
}

// The expected state is the directory as it was just before the run with two entries exchanged, so
// a changed text file or a temporary copy left behind fails the comparison as surely as a wrong
// game file.
TEST(TextImport, RewritesTheGameFileAndTheArchive)
{
    // Each case gets its own directory, and the trace adds the case name to a failure, since the
    // expectations are the same lines for all cases.
    for (const ImportCase& c : importCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), c.before);
        writeTextFiles(dir.path(), c.before.game(), c.gameText, c.resourceText);
        // Must follow the writing of the text files and precede the run: taken earlier it would
        // lack the texts, taken later it would accept whatever the program did.
        Snapshot expected = snapshot(dir.path());
        const auto& layout = c.after.layout();
        // Assigning to a name the snapshot already holds replaces its bytes. The names come from
        // the layout, so the second game's case checks that game's own files.
        expected[std::string("game/") + layout.gameFileName] = c.after.gameFileBytes();
        expected[std::string("game/") + layout.archiveFileName] = c.after.archiveBytes();

        const ProgramResult result = runQuillmark(dir.path(), c.args);

        // A successful import prints the banner and nothing more, on either stream.
        EXPECT_EQ(result.out, banner);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(snapshot(dir.path()), expected);
    }
}

// One import that must fail. An absent text means that its file is not created, which differs from
// an empty text: an empty file exists and is reported for its missing lines.
struct ImportErrorCase {
    std::string name;
    GameDirBuilder game;
    std::optional<std::string> gameText;     // written to out/ when given
    std::optional<std::string> resourceText; // written to out/ when given
    // The whole of the error output, compared exactly, so a second error or a changed line number
    // fails the case.
    std::string error;
};

// Each damaged game starts from a copy of one good game and has one thing wrong, which ties the
// expected message to that one fault.
std::vector<ImportErrorCase> importErrorCases()
{
    const GameDirBuilder two =
        GameDirBuilder().textBlock({"a", "b"}).textResource(1, {"c", "d"}).textResource(2, {"e"});
    // The archive index of TEXT02. Cases that set this resource to 'e', 0, 'x' give it a second
    // string with no zero before the resource ends, which makes the old resource bad whatever the
    // text file holds.
    const int text2 = GameDirBuilder::textResourceIndex(Game::first, 2);
    // Without -w a carriage return counts as a character, so 1023 characters and "\r\n" are one
    // too long. The offset table is cut two bytes into the entry after the last resource. In the
    // TEXT01 case the resource's offset points at that same entry, which lies inside the table,
    // where no resource can start. A missing line is reported with the number of the first line
    // that is not there, beside the counts needed and found.
    return {
        {"GameTextOneLineShort", two, "A\n", "C\nD\nE\n",
         "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 2: missing; the game needs 2 lines, the file has 1\n"},
        {"GameTextLastLineWithoutLineEnd", two, "A\nB", "C\nD\nE\n",
         "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 2: the last line has no line end\n"},
        {"GameTextLineLongerThan1023", two, "A\n" + std::string(1024, 'x') + "\n", "C\nD\nE\n",
         "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 2: longer than 1023 characters\n"},
        {"FullLengthLineWithCarriageReturnWithoutW", two, std::string(1023, 'x') + "\r\nB\n",
         "C\nD\nE\n",
         "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 1: longer than 1023 characters\n"},
        {"GameTextMissing", two, std::nullopt, "C\nD\nE\n",
         "ERROR: Can't open out/GAMEPC.TXT\n" + noSuchFile},
        {"GameFileMissing", GameDirBuilder(two).withoutGameFile(), "A\nB\n", "C\nD\nE\n",
         "ERROR: Can't open game/GAMEPC\n" + noSuchFile},
        {"GameFileEmpty", GameDirBuilder(two).truncateGameFile(0), "A\nB\n", "C\nD\nE\n",
         "ERROR: GAMEPC is empty\n"},
        {"WrongVersion", GameDirBuilder(two).version(0x81), "A\nB\n", "C\nD\nE\n",
         "ERROR: Wrong version of GAMEPC\n"},
        {"HeaderCutShort", GameDirBuilder(two).truncateGameFile(18), "A\nB\n", "C\nD\nE\n",
         "ERROR: Read error in GAMEPC\n"},
        {"OldTextSizeTooLarge", GameDirBuilder(two).textSize(5).gameFileTail({1, 2, 3}), "A\nB\n",
         "C\nD\nE\n", "ERROR: Bad text block in GAMEPC\n"},
        {"OldTextSizeTooSmall", GameDirBuilder(two).textSize(3).gameFileTail({1, 2, 3}), "A\nB\n",
         "C\nD\nE\n", "ERROR: Bad text block in GAMEPC\n"},
        {"OldTextBlockCutShort", GameDirBuilder(two).truncateGameFile(21), "A\nB\n", "C\nD\nE\n",
         "ERROR: Read error in GAMEPC\n"},
        {"ResourceTextOneLineShort", two, "A\nB\n", "C\nD\n",
         "ERROR: Read error in SIMON.TXT\n  out/SIMON.TXT, line 3: missing; the game needs 3 lines, the file has 2\n"},
        {"ResourceTextLastLineWithoutLineEnd", two, "A\nB\n", "C\nD\nE",
         "ERROR: Read error in SIMON.TXT\n  out/SIMON.TXT, line 3: the last line has no line end\n"},
        {"ResourceTextEmpty", two, "A\nB\n", "",
         "ERROR: Read error in SIMON.TXT\n  out/SIMON.TXT, line 1: missing; the game needs 3 lines, the file has 0\n"},
        {"ResourceTextMissing", two, "A\nB\n", std::nullopt,
         "ERROR: Can't open out/SIMON.TXT\n" + noSuchFile},
        {"ArchiveMissing", GameDirBuilder(two).withoutArchive(), "A\nB\n", "C\nD\nE\n",
         "ERROR: Can't open game/SIMON.GME\n" + noSuchFile},
        {"ArchiveEmpty", GameDirBuilder(two).truncateArchive(0), "A\nB\n", "C\nD\nE\n",
         "ERROR: SIMON.GME is empty\n"},
        {"OffsetTableCutShort",
         GameDirBuilder(two).truncateArchive(
             GameDirLayout::offsetEntryAt(firstLayout.resourceCount) + 2),
         "A\nB\n", "C\nD\nE\n", "ERROR: Read error in SIMON.GME\n"},
        {"OldResourceStringsOverrunTheirEnd", GameDirBuilder(two).resource(text2, {'e', 0, 'x'}),
         "A\nB\n", "C\nD\nE\nF\n", "ERROR: Bad TEXT02 file\n"},
        // The game's own files are checked before the text files.
        {"ResourceTextRunsOutWhereTheOldResourceIsCut",
         GameDirBuilder(two).resource(text2, {'e', 0, 'x'}), "A\nB\n", "C\nD\nE\n",
         "ERROR: Bad TEXT02 file\n"},
        {"FirstResourceStartsInsideTheOffsetTable",
         GameDirBuilder(two).archiveOffset(
             GameDirBuilder::textResourceIndex(Game::first, 1),
             static_cast<std::uint32_t>(GameDirLayout::offsetEntryAt(firstLayout.resourceCount))),
         "A\nB\n", "C\nD\nE\n", "ERROR: Bad TEXT01 file\n"},
        {"SecondGameResourceTextShort",
         GameDirBuilder(Game::second).textBlock({"a"}).textResource(20, {"x", "y"}), "A\n", "X\n",
         "ERROR: Read error in SIMON2.TXT\n  out/SIMON2.TXT, line 2: missing; the game needs 2 lines, the file has 1\n"},
    };
}

// After a failure before the replacement both files are byte-identical to before and no
// temporary copy remains.
TEST(TextImport, BadInputLosesNothing)
{
    // The damaged game is written out as it is, and the snapshot includes the damage: an import
    // that fails must not repair or shorten anything either.
    for (const ImportErrorCase& c : importErrorCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), c.game);
        // The builder knows which game it makes; that decides both the names of the text files and
        // whether -2 is passed.
        const Game game = c.game.game();
        if (c.gameText) {
            testing_support::writeFileText(dir / "out" / gameTextName(game), *c.gameText);
        }
        if (c.resourceText) {
            testing_support::writeFileText(dir / "out" / resourceTextName(game), *c.resourceText);
        }
        // Also when only the archive's text is wrong, the game file stays as it was.
        const Snapshot expected = snapshot(dir.path());

        // No -l and no -w, so the bytes of the text are taken as they are, and the errors concern
        // lines and files rather than characters.
        std::vector<std::string> args = {"-i"};
        if (game == Game::second) {
            args.push_back("-2");
        }
        const ProgramResult result = runQuillmark(dir.path(), args);

        // The banner is still printed to standard output before a failure; the errors go to
        // standard error alone.
        EXPECT_EQ(result.out, banner);
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), expected);
    }
}

// In a file of thousands of lines the second error line says which one to look at.
TEST(TextImport, ErrorDeepInALongFileNamesItsLine)
{
    // The game is built while all strings are still "text". The long string is put in afterwards,
    // so it exists in the edited file and not in the game.
    std::vector<std::string> strings(3000, "text");
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock(strings));
    strings[2499] = std::string(1024, 'x');
    // The resource text may be empty because this game has no TEXT resource and so needs no lines
    // from it.
    writeTextFiles(dir.path(), Game::first, linesOf(strings), "");
    const Snapshot before = snapshot(dir.path());

    const ProgramResult result = runQuillmark(dir.path(), {"-i"});

    EXPECT_EQ(
        result.err,
        "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 2500: longer than 1023 characters\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), before);
}

// Notepad saves UTF-8 unless told otherwise; imported as bytes, every national letter would
// reach the game as two wrong characters.
TEST(TextImport, TextFilesSavedAsUtf8AreRefused)
{
    // The first of two lines that each refusal prints. The cases add the second, which names the
    // line and says what gave the encoding away.
    const std::string refusedGame =
        "ERROR: GAMEPC.TXT is saved as UTF-8: save it as ANSI (Windows-1252) or in the "
        "code page of the game's letters\n";
    const std::string refusedResources =
        "ERROR: SIMON.TXT is saved as UTF-8: save it as ANSI (Windows-1252) or in "
        "the code page of the game's letters\n";
    // The err field holds all lines of the error output in order; where more than one problem is
    // expected it ends with their count.
    struct Case {
        std::string name;
        std::string gameText;
        std::string resourceText;
        std::string err;
    };
    // In UTF-8 C3 BC is ü, C3 9F is ß, and D0 94 D0 B0 are two Cyrillic letters. The third case
    // has 1020 + 4 = 1024 bytes but 1022 letters: the limit counts bytes, so the line is reported
    // as too long and the encoding as well. In the last case the refusal of the first file must
    // not keep the second from being read. A single problem gets no count line.
    const std::vector<Case> cases = {
        {"ByteOrderMark",
         "\xEF\xBB\xBF"
         "abc\nd\n",
         "e\n", refusedGame + "  out/GAMEPC.TXT, line 1: starts with the UTF-8 byte-order mark\n"},
        {"LettersOfTwoBytes",
         "abc\nGr\xC3\xBC\xC3\x9F"
         "e\n",
         "e\n",
         refusedGame +
             "  out/GAMEPC.TXT, line 2: a letter is written in two or more bytes (UTF-8)\n"},
        {"LongerThanTheLineAllows", "a\n" + std::string(1020, 'x') + "\xC3\xBC\xC3\xBC\n", "e\n",
         "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 2: longer than 1023 characters\n" +
             refusedGame +
             "  out/GAMEPC.TXT, line 2: a letter is written in two or more bytes (UTF-8)\n"
             "ERROR: 2 problems; nothing was written\n"},
        {"BothFiles",
         "\xEF\xBB\xBF"
         "a\nb\n",
         "\xD0\x94\xD0\xB0\n",
         refusedGame + "  out/GAMEPC.TXT, line 1: starts with the UTF-8 byte-order mark\n" +
             refusedResources +
             "  out/SIMON.TXT, line 1: a letter is written in two or more bytes (UTF-8)\n"
             "ERROR: 2 problems; nothing was written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), GameDirBuilder().textBlock({"a", "b"}).textResource(1, {"c"}));
        writeTextFiles(dir.path(), Game::first, c.gameText, c.resourceText);
        const Snapshot before = snapshot(dir.path());

        // With the German map chosen, C3 BC could also be read as the two Windows-1252 characters
        // Ã and ¼, so the refusal has to come from the byte pattern and not from a character that
        // the map lacks.
        const ProgramResult result = runQuillmark(dir.path(), {"-i", "-l", "de"});

        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// 8-bit text is imported byte for byte, also where it happens to hold UTF-8 that the game
// already holds.
TEST(TextImport, EightBitTextAndTheGamesOwnBytesAreNotTakenForUtf8)
{
    // A game that already holds such bytes shows that they are its own data, so finding them in
    // the text is no sign of an editor's encoding.
    TempDir dir;
    // Windows 1251 Cyrillic, and a string the game holds as the bytes of UTF-8 ü.
    prepareDirs(dir.path(), GameDirBuilder()
                                .textBlock({"x", "Gr\xC3\xBC"})
                                .textResource(1, {"\xEF\xBB\xBF"
                                                  "c"}));
    // CA EB FE F7 is not valid UTF-8, since CA would need a byte from 80 to BF after it. The
    // second line repeats the game's own string. The resource text starts with EF BB BF, but so
    // does the string that TEXT01 holds.
    writeTextFiles(dir.path(), Game::first, "\xCA\xEB\xFE\xF7\nGr\xC3\xBC\n",
                   "\xEF\xBB\xBF"
                   "c\n");

    const ProgramResult result = runQuillmark(dir.path(), {"-i"});

    EXPECT_EQ(result.err, "");
    // The first string is new and the second is as before, both with their bytes unchanged.
    EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"),
              GameDirBuilder().textBlock({"\xCA\xEB\xFE\xF7", "Gr\xC3\xBC"}).gameFileBytes());
}

// Three hundred bad lines take one run: every problem of both files, then their count.
TEST(TextImport, EveryProblemOfBothFilesIsListed)
{
    // Seven characters over the limit of 1023.
    const std::string tooLong(1030, 'x');
    TempDir dir;
    prepareDirs(dir.path(),
                GameDirBuilder().textBlock({"a", "b", "c", "d"}).textResource(1, {"e", "f"}));
    writeTextFiles(dir.path(), Game::first, tooLong + "\nB\n" + tooLong + "\n" + tooLong + "\n",
                   "E\n");
    const Snapshot before = snapshot(dir.path());

    const ProgramResult result = runQuillmark(dir.path(), {"-i"});

    // Problems come in file order, game text first, then by line. The last line counts 3 + 1 = 4;
    // if reading stopped at the first bad line or the first bad file, the list would be shorter.
    EXPECT_EQ(
        result.err,
        "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 1: longer than 1023 characters\n"
        "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 3: longer than 1023 characters\n"
        "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 4: longer than 1023 characters\n"
        "ERROR: Read error in SIMON.TXT\n  out/SIMON.TXT, line 2: missing; the game needs 2 lines, "
        "the file has 1\n"
        "ERROR: 4 problems; nothing was written\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), before);
}

// -n reads both files as the import would and writes nothing: it names the characters that
// the game will show as others (the German map's game code of "@" shows "î").
TEST(TextImport, CheckNamesWhatTheGameShowsDifferentlyAndWritesNothing)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"a", "b"}).textResource(1, {"c"}));
    writeTextFiles(dir.path(), Game::first, "a@b $@\nb\n", "\xFC*\n");
    const Snapshot before = snapshot(dir.path());

    // -in is -i and -n in one argument. The map matters here: the codes of @, $ and * belong to
    // other characters in the German game.
    const ProgramResult checked = runQuillmark(dir.path(), {"-in", "-l", "de"});

    // Each character is named once per line, in order of first appearance, though @ stands there
    // twice. The ü is not named because the map has a code for it. The report itself is in UTF-8:
    // C3 AE is î and C3 B6 is ö.
    EXPECT_EQ(checked.out,
              banner + "out/GAMEPC.TXT, line 1: the game shows @ as \xC3\xAE, $ as \xC3\xB6\n"
                       "out/SIMON.TXT, line 1: the game shows * as #\n"
                       "No problems found: 2 of 3 strings change; nothing was written\n");
    EXPECT_EQ(checked.err, "");
    EXPECT_EQ(checked.exitStatus, 0);
    EXPECT_EQ(snapshot(dir.path()), before);

    // Now the game text is a line short, and the check must fail with the message and exit status
    // that the import gives.
    writeTextFiles(dir.path(), Game::first, "a\n", "c\n");
    // Taken anew, because the text files have just been overwritten and the first snapshot no
    // longer matches them.
    const Snapshot short_ = snapshot(dir.path());
    const ProgramResult refused = runQuillmark(dir.path(), {"-in"});
    EXPECT_EQ(refused.out, banner);
    EXPECT_EQ(
        refused.err,
        "ERROR: Read error in GAMEPC.TXT\n  out/GAMEPC.TXT, line 2: missing; the game needs 2 "
        "lines, the file has 1\n");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), short_);
}

// After 1023 characters a carriage return is accepted under -w just when a line feed follows it
// directly. Each case breaks this in another way.
TEST(TextImport, WithWAFullLengthLineMustEndInCrLf)
{
    struct Case {
        std::string name;
        std::string gameText;
        std::string detail;
    };
    const std::string full(1023, 'x');
    const std::string tooLong = "  out/GAMEPC.TXT, line 1: longer than 1023 characters\n";
    // In the first case the carriage return is followed by B, so it counts as character 1024. In
    // the second the file ends right after it: the line is not too long, it lacks its end. The
    // last two have 1025 and 1024 characters before the line end, so dropping the carriage return
    // does not bring them within the limit.
    const std::vector<Case> cases = {
        {"CarriageReturnWithoutLineFeed", full + "\rB\r\n", tooLong},
        {"FileEndsAfterTheCarriageReturn", full + "\r",
         "  out/GAMEPC.TXT, line 1: the last line has no line end\n"},
        {"LineOneCharacterTooLong", full + "yz\r\n", tooLong},
        {"LineTooLongWithLineFeedOnly", full + "y\n", tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), GameDirBuilder().textBlock({"a"}));
        writeTextFiles(dir.path(), Game::first, c.gameText, "");
        const Snapshot before = snapshot(dir.path());

        const ProgramResult result = runQuillmark(dir.path(), {"-i", "-w"});

        // The first line is the same for all cases, so the cases hold only the second.
        EXPECT_EQ(result.err, "ERROR: Read error in GAMEPC.TXT\n" + c.detail);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

TEST(TextImport, GameTextThatIsADirectoryIsRefused)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"a"}));
    // A directory can be opened for reading on Linux and fails only when it is read, so the
    // message has to come from a check of the file type.
    fs::create_directories(dir / "out/GAMEPC.TXT");
    // The other text is present, so the directory is the one thing wrong and the error output has
    // a single line.
    testing_support::writeFileText(dir / "out/SIMON.TXT", "");
    const Snapshot before = snapshot(dir.path());

    const ProgramResult result = runQuillmark(dir.path(), {"-i"});

    EXPECT_EQ(result.err, "ERROR: out/GAMEPC.TXT is not a regular file\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), before);
}

// Copies that a running import holds: created and locked by this test's process.
class CopiesInUse {
public:
    // Paths that cannot be created or locked are left out without an error; a test that depends on
    // all of them must compare count() with the number it asked for.
    explicit CopiesInUse(const std::vector<fs::path>& paths)
    {
        for (const fs::path& path : paths) {
            // O_EXCL makes the call fail if the file exists, so each lock is on a file made here.
            // O_CLOEXEC keeps the descriptor out of the quillmark process that the test starts.
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            // LOCK_NB returns at once if another process holds the lock, so the test cannot hang
            // here. The lock lasts as long as the descriptor stays open, which is why it is kept.
            if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
                fds_.push_back(fd);
            }
        }
    }
    // Closing the descriptors gives up the locks; the files stay on disk.
    ~CopiesInUse()
    {
        for (int fd : fds_) {
            close(fd);
        }
    }
    // A copy would close the same descriptors a second time, and by then their numbers could
    // belong to other files.
    CopiesInUse(const CopiesInUse&) = delete;
    CopiesInUse& operator=(const CopiesInUse&) = delete;
    std::size_t count() const { return fds_.size(); }

private:
    std::vector<int> fds_;
};

// Builds the name the program gives its copies: GAMEPC with n = 10 becomes GAMEPC~~tmp0A. n must
// be from 0 to 255, as the names have two upper-case hex digits.
fs::path tempCopyName(const fs::path& file, int n)
{
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%.2X", n);
    return file.string() + "~~tmp" + suffix;
}

// Takes every name that a copy can have and holds a lock on each, so the program can neither use
// one nor clear one away as a leftover.
TEST(TextImport, NoFreeTemporaryNameIsReported)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "the copies are locked with flock";
    }
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"a"}));
    writeTextFiles(dir.path(), Game::first, "b\n", "");
    std::vector<fs::path> names;
    // 00 to FF, the whole range of the two digits.
    for (int n = 0; n < 256; ++n) {
        names.push_back(tempCopyName(dir / "game/GAMEPC", n));
    }
    const CopiesInUse inUse(names);
    // Stops here if a single copy is missing or unlocked: the program would then find a free name,
    // and the import would succeed for a reason that has nothing to do with it.
    ASSERT_EQ(inUse.count(), 256u);
    // Contains the 256 empty copies too, so the run may not delete any of them.
    const Snapshot before = snapshot(dir.path());

    const ProgramResult result = runQuillmark(dir.path(), {"-i"});

    EXPECT_EQ(result.err, "ERROR: Cannot find a free name for a temporary copy of game/GAMEPC\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(snapshot(dir.path()), before);
}

// The copies of killed imports hold no lock: the next import deletes them all, whatever their
// number, but keeps the copies of a run still going and anything that is not a regular file.
TEST(TextImport, LeftoversOfEndedRunsAreRemovedAndCopiesInUseKept)
{
    TempDir dir;
    prepareDirs(dir.path(), GameDirBuilder().textBlock({"a"}).textResource(1, {"c"}));
    writeTextFiles(dir.path(), Game::first, "b\n", "d\n");
    // The numbers have gaps and reach the last one, so a clean-up that stops at the first unused
    // number would leave 80 and FF behind.
    for (int n : {0, 1, 2, 3, 0x80, 0xFF}) {
        testing_support::writeFileText(tempCopyName(dir / "game/GAMEPC", n),
                                       "left by a killed run");
    }
    testing_support::writeFileText(tempCopyName(dir / "game/SIMON.GME", 0), "left by a killed run");
    // Has the name of a copy but is a directory, and an empty one, which a plain remove call would
    // delete.
    fs::create_directories(tempCopyName(dir / "game/SIMON.GME", 1));
    // Holds the lock on copy 02 until the end of the test, thus during the whole run. For the
    // Windows program the list is empty, and the expected names below leave out that copy.
    const CopiesInUse inUse(quillmarkIsWindowsProgram
                                ? std::vector<fs::path>{}
                                : std::vector<fs::path>{tempCopyName(dir / "game/SIMON.GME", 2)});

    const ProgramResult result = runQuillmark(dir.path(), {"-i"});

    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
    // The game file and the archive are each compared with a builder that was given just the
    // strings for that file.
    EXPECT_EQ(testing_support::readFileBytes(dir / "game/GAMEPC"),
              GameDirBuilder().textBlock({"b"}).gameFileBytes());
    EXPECT_EQ(testing_support::readFileBytes(dir / "game/SIMON.GME"),
              GameDirBuilder().textResource(1, {"d"}).archiveBytes());
    // In sorted order, to match the sorted listing below. The copies that this import made itself
    // are absent, since a finished import has renamed them over the old files.
    std::vector<std::string> expected = {"GAMEPC", "SIMON.GME", "SIMON.GME~~tmp01", "STRIPPED.TXT"};
    if (!quillmarkIsWindowsProgram) {
        // Position 3 is between SIMON.GME~~tmp01 and STRIPPED.TXT, which keeps the list sorted.
        expected.insert(expected.begin() + 3, "SIMON.GME~~tmp02");
    }
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir / "game")) {
        entries.push_back(entry.path().filename().string());
    }
    // directory_iterator gives the entries in no defined order.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, expected);
}

// Sets or clears the immutable attribute, which stops even root from replacing the file.
// Returns false where the file system or the process's capabilities do not allow it.
bool setImmutable(const fs::path& path, bool on)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    // The present flags are read first and written back with the one bit changed, so the file's
    // other attributes survive. If reading fails nothing is written.
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

// The copy is renamed over the old file in one step: when that fails the old file stays as it
// was and the new data stays in the copy; a game file already replaced is put back.
TEST(TextImport, OldFileThatCannotBeReplacedKeepsTheNewDataInTheCopy)
{
    // The lockedFile path is relative to the test's directory and also appears word for word in
    // the error message.
    struct Case {
        std::string name;
        std::string lockedFile;
        Snapshot changes;   // files that differ from before the import
        std::string detail; // what the error's second line says after the system's reason
    };
    const GameDirBuilder game = GameDirBuilder().textBlock({"a"}).textResource(1, {"c"});
    const GameDirBuilder imported = GameDirBuilder().textBlock({"new"}).textResource(1, {"d"});
    // The game file is replaced first. If that fails, its copy stays and the archive is left
    // alone, with no archive copy remaining. If the archive fails, the game file has already been
    // replaced and must return to its old bytes, so the only difference left is the archive's
    // copy. Both copies get number 00 because the directory holds no others.
    const std::vector<Case> cases = {
        {"GameFile", "game/GAMEPC", {{"game/GAMEPC~~tmp00", imported.gameFileBytes()}}, ""},
        {"Archive",
         "game/SIMON.GME",
         {{"game/SIMON.GME~~tmp00", imported.archiveBytes()}},
         "game/GAMEPC was put back as it was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), game);
        writeTextFiles(dir.path(), Game::first, "new\n", "d\n");
        const fs::path locked = dir / c.lockedFile;
        // Comes after the directory is complete, as an immutable file can no longer be written.
        // Where it fails, the skip ends the whole test, and no file is left immutable.
        if (!setImmutable(locked, true)) {
            GTEST_SKIP() << "cannot make a file immutable here";
        }
        Snapshot expected = snapshot(dir.path());
        // Adds the copy as a new name; the locked file and everything else keep their old bytes in
        // expected.
        for (const auto& [name, bytes] : c.changes) {
            expected[name] = bytes;
        }

        const ProgramResult result = runQuillmark(dir.path(), {"-i"});
        const Snapshot after = snapshot(dir.path());
        // Cleared before the first expectation and after the snapshot: while the attribute is set,
        // the temporary directory cannot be deleted.
        setImmutable(locked, false);

        // The second line is the system's reason, in its words ("Operation not permitted" here,
        // "Access denied." under Wine).
        const std::string firstLine =
            "ERROR: Cannot rename " + c.lockedFile + "~~tmp00 to " + c.lockedFile + "\n";
        EXPECT_EQ(result.err.substr(0, firstLine.size()), firstLine);
        // substr throws if its start lies beyond the end, so the start is limited to the length of
        // the output. A message that is too short then gives an empty reason and a readable
        // failure.
        const std::string reason = result.err.substr(std::min(firstLine.size(), result.err.size()));
        // Exactly one line, indented by two spaces, with at least two characters of text: the one
        // line feed must be the last character. The length is tested first, so reason[2] exists
        // when it is read.
        EXPECT_TRUE(reason.size() > 4 && reason.starts_with("  ") && reason[2] != ' ' &&
                    reason.ends_with("\n") && reason.find('\n') == reason.size() - 1)
            << "second line: " << reason;
        // The archive case has to say that the game file was put back, after the system's reason
        // and a semicolon.
        if (!c.detail.empty()) {
            EXPECT_TRUE(reason.ends_with("; " + c.detail + "\n")) << "second line: " << reason;
        }
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(after, expected);
    }
}

} // namespace
} // namespace textio_test
