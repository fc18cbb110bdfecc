// Damaged game data stops the analysis with one error line and exit status 1; SCRIPTS.TXT keeps
// the complete lines written before the failing instruction, and no voice list is written.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/scriptBuilder.h"
#include "tests/scripts/analysisRun.h"

namespace testing_support {
namespace {

using testing_support::noSuchFile;

// The shared texts with an empty routine list in the game file.
GameDirBuilder gameWithEmptyRoutines(Game game)
{
    GameDirBuilder builder = gameWithTexts(game);
    // An intact list after the texts means that a test adding one fault gets the error of that
    // fault and no other.
    builder.gameFileTail(emptyRoutineList());
    return builder;
}

// Puts line into routine 12, which the messages name in hexadecimal as 0xC.
GameDirBuilder gameWithLine(Game game, Bytes line)
{
    GameDirBuilder builder = gameWithEmptyRoutines(game);
    // This tail takes the place of the empty list. It starts at 0x20 and the line's first opcode
    // follows six bytes later, at 0x26.
    builder.gameFileTail(RoutineListBuilder().routine(12).line(std::move(line)).bytes());
    return builder;
}

struct ErrorCase {
    std::string name;
    GameDirBuilder game;
    std::vector<std::string> args;
    std::string error; // the message after "ERROR: "
};

// Runs the cases one by one and expects the same outcome from each: one error line, status 1,
// output that stops before " Done.", and none of the three files.
void checkErrors(const std::vector<ErrorCase>& cases)
{
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisRun run = runAnalysis(c.game, c.args);
        EXPECT_EQ(run.result.err, "ERROR: " + c.error + "\n");
        EXPECT_EQ(run.result.out, failedRunOutput);
        EXPECT_EQ(run.result.exitStatus, 1);
        // The three members are empty when a file was not written, so this also covers cases where
        // a valid instruction came before the failing one.
        EXPECT_FALSE(run.scripts.has_value()) << "a listing is written whole or not at all";
        EXPECT_FALSE(run.wav2txt.has_value());
        EXPECT_FALSE(run.txt2wav.has_value());
    }
}

const std::string doneLine = "Sub_12 {\n    done()\n";

TEST(ScriptErrors, OpcodesWithoutNameOrLayout)
{
    // Second game: 530 offset entries (2120 bytes), TEXT01 11 bytes, TEXT02 6, TABLES01 to 04
    // two bytes each, so TABLES05 starts at 2145 and its first opcode sits at 2151 = 0x867.
    GameDirBuilder inTables = gameWithEmptyRoutines(Game::second);
    setTablesResources(inTables,
                       {{5, RoutineListBuilder().routine(31).line(instruction(254)).bytes()}});

    // The address in a message is that of the failing opcode. The first opcode is at 0x26 and done
    // takes one byte, so the one after it is at 0x27. Opcode 188 counts as a condition in either
    // game, and its message has no address. The last case asks for no listing and still fails, so
    // the routines are parsed for the voice list too.
    checkErrors({
        {"unknown call opcode",
         gameWithLine(Game::first, concat({instruction(69), instruction(3)})),
         {"-s"},
         "0x00000027: Parse error in routine 0xC"},
        {"189 in the first game",
         gameWithLine(Game::first, concat({instruction(69), instruction(189)})),
         {"-s"},
         "0x00000027: Parse error in routine 0xC"},
        {"188 in the first game has no layout",
         gameWithLine(Game::first, concat({instruction(69), instruction(188)})),
         {"-s"},
         "Parse error in routine 0xC"},
        {"unknown opcode in a TABLES resource",
         inTables,
         {"-2", "-s"},
         "0x00000867: Parse error in routine 0x1F"},
        {"unknown opcode without listing",
         gameWithLine(Game::first, instruction(72)),
         {"-V"},
         "0x00000026: Parse error in routine 0xC"},
    });
}

TEST(ScriptErrors, TablesResourcesMustEndAtTheNextOffset)
{
    const GameDirLayout& layout = GameDirLayout::of(Game::first);
    // TABLES resources are numbered from 1, so the eighth lies seven entries after the first.
    const int nextResource = layout.firstTablesResource + 7; // where TABLES08 starts
    const Bytes routine = RoutineListBuilder().routine(4).line(instruction(69)).bytes();
    const std::string listed = "Sub_4 {\t// TABLES07\n    done()\n    -BREAK-\n}\n\n";

    GameDirBuilder spareByte = gameWithEmptyRoutines(Game::first);
    // Here the data itself has one byte more than the list, while the offsets match the data.
    setTablesResources(spareByte, {{7, concat({routine, {0}})}});

    GameDirBuilder builtOffsets = gameWithEmptyRoutines(Game::first);
    setTablesResources(builtOffsets, {{7, routine}});
    // The archive begins with its offsets, four bytes each with the lowest byte first, so entry n
    // is at byte 4n. An offset of 2145, or 0x861, is stored as 61 08 00 00. Each byte is widened
    // to 32 bits before it is shifted.
    const std::uint32_t tables08 = [&] {
        Bytes archive = builtOffsets.archiveBytes();
        std::size_t at = 4 * static_cast<std::size_t>(nextResource);
        return std::uint32_t{archive[at]} | std::uint32_t{archive[at + 1]} << 8 |
               std::uint32_t{archive[at + 2]} << 16 | std::uint32_t{archive[at + 3]} << 24;
    }();
    // Both variants start as copies of the same builder, so each differs from it in one offset.
    // Moving the start of TABLES08 up by one makes TABLES07 a byte longer than its list; moving it
    // down makes it a byte shorter.
    GameDirBuilder endsEarly = builtOffsets;
    endsEarly.archiveOffset(nextResource, tables08 + 1);
    GameDirBuilder endsLate = builtOffsets;
    endsLate.archiveOffset(nextResource, tables08 - 1);

    checkErrors({
        {"a spare byte after the list", spareByte, {"-s"}, "Parse error in TABLES07"},
        {"list ends one byte early", endsEarly, {"-s"}, "Parse error in TABLES07"},
        {"list ends one byte late", endsLate, {"-s"}, "Parse error in TABLES07"},
    });
}

TEST(ScriptErrors, InvalidItemProperty)
{
    auto withInvalidItem = [](Game game) {
        GameDirBuilder builder = gameWithEmptyRoutines(game);
        // The valid group property in front means that the reader must get past it correctly to
        // meet type 3 as the next type.
        Bytes item = ItemBuilder().groupProperty(0x5).rawProperty({0x00, 0x03}).bytes();
        // Items stand before the routine list in the tail, and the header has to announce them
        // through itemCount.
        builder.itemCount(1).gameFileTail(concat({item, emptyRoutineList()}));
        return builder;
    };
    checkErrors({
        {"first game", withInvalidItem(Game::first), {"-s"}, "Invalid item in GAMEPC"},
        {"second game", withInvalidItem(Game::second), {"-2", "-v"}, "Invalid item in GSPTR30"},
    });
}

TEST(ScriptErrors, BadStringIds)
{
    GameDirBuilder itemWithBadText = gameWithEmptyRoutines(Game::first);
    itemWithBadText.itemCount(1).gameFileTail(
        concat({ItemBuilder().textProperty(0x201, 0x8004, 17).bytes(), emptyRoutineList()}));

    // With an end number of 3, the valid TEXT ids are 0x8000 to 0x8002. So 0x8003 is the first bad
    // one and tests the exact limit, and 0x8004 lies beyond it. Id 5 has no high bit and means a
    // game file string, of which there are two; that message names the routine and the id.
    checkErrors({
        {"past the last TEXT string, first game",
         gameWithLine(Game::first, instruction(63, {textOperand(0x8004)})),
         {"-s"},
         "Bad string id"},
        {"at the last end number, second game",
         gameWithLine(Game::second, instruction(63, {textOperand(0x8003)})),
         {"-2s"},
         "Bad string id"},
        {"game file string past the count",
         gameWithLine(Game::first, instruction(63, {textOperand(5)})),
         {"-s"},
         "Bad string Id in func 0xC: 0x5"},
        {"voice paired with no text yet",
         gameWithLine(Game::first,
                      instruction(67, {varOperand(1), textlessOperand(0), voiceOperand(4)})),
         {"-v"},
         "Bad string id"},
        {"item text while collecting voices", itemWithBadText, {"-V"}, "Bad string id"},
    });
}

TEST(ScriptErrors, FilesEndingEarly)
{
    GameDirBuilder cutInRoutine =
        gameWithLine(Game::first, concat({instruction(69), instruction(62, {varOperand(1)})}));
    // The header takes 20 bytes, the strings 12, and the last 8 are the six bytes before the first
    // opcode, then done and print.
    cutInRoutine.truncateGameFile(20 + 12 + 8); // after the opcode of print, before its operand

    GameDirBuilder cutInItems = gameWithEmptyRoutines(Game::first);
    cutInItems.itemCount(2).gameFileTail(concat({ItemBuilder().bytes(), ItemBuilder().bytes()}));
    // An item without properties is 26 bytes long, so the second of the two ends after 10 bytes.
    cutInItems.truncateGameFile(20 + 12 + 26 + 10);

    GameDirBuilder textBlockTooLong = gameWithEmptyRoutines(Game::first);
    textBlockTooLong.textSize(5000);

    GameDirBuilder cutInTables = gameWithEmptyRoutines(Game::first);
    setTablesResources(cutInTables,
                       {{30, RoutineListBuilder().routine(8).line(instruction(69)).bytes()}});
    cutInTables.truncateArchive(cutInTables.archiveBytes().size() - 3);

    GameDirBuilder cutInOffsets = gameWithEmptyRoutines(Game::first);
    // The archive now ends after 400 four-byte entries, inside the offset table.
    cutInOffsets.truncateArchive(4 * 400);

    checkErrors({
        {"inside a routine", cutInRoutine, {"-s"}, "Read error in GAMEPC"},
        {"inside the items", cutInItems, {"-s"}, "Read error in GAMEPC"},
        {"text block past the end", textBlockTooLong, {"-s"}, "Read error in GAMEPC"},
        {"inside a TABLES resource", cutInTables, {"-s"}, "Read error in SIMON.GME"},
        {"inside the TABLES offsets", cutInOffsets, {"-s"}, "Read error in SIMON.GME"},
    });
}

TEST(ScriptErrors, WrongVersion)
{
    GameDirBuilder first = gameWithEmptyRoutines(Game::first);
    first.version(0x81);
    GameDirBuilder second = gameWithEmptyRoutines(Game::second);
    second.version(0x80000000);
    // The header is read as the export reads it: a file too short for the version has none.
    GameDirBuilder tooShort = gameWithEmptyRoutines(Game::first);
    // Six bytes don't hold the whole version, and the expected message is still the one for a
    // wrong version, not a read error.
    tooShort.truncateGameFile(6);
    checkErrors({
        {"first game", first, {"-s"}, "Wrong version of GAMEPC"},
        {"second game", second, {"-2", "-s"}, "Wrong version of GSPTR30"},
        {"cut inside the version", tooShort, {"-s"}, "Wrong version of GAMEPC"},
    });
}

TEST(ScriptErrors, DeepNestingIsBoundedButOrdinaryDepthIsNot)
{
    // Each condition indents every later line of its script line; a damaged line of many
    // conditions would make the listing grow with the square of its length.
    Bytes atLimit(1024, 77);
    // Opcode 77 is if1, which has no operands, so each byte of the line is one more nested
    // condition.
    AnalysisRun ok = runAnalysis(gameWithLine(Game::first, atLimit), {"-s"});
    EXPECT_EQ(ok.result.err, "");
    ASSERT_TRUE(ok.scripts.has_value());
    // The first condition is indented by four spaces and each further one by four more, so the
    // 1024th has 4096. No other line is indented that far before an if, so finding this text
    // proves that the deepest condition was listed.
    EXPECT_NE(ok.scripts->find(std::string(4 * 1024, ' ') + "if (if1()) {\n"), std::string::npos);

    // One byte more passes the limit. The run asks for the voice list alone, so the limit holds
    // without a listing as well.
    checkErrors({
        {"one condition too many",
         gameWithLine(Game::first, Bytes(1025, 77)),
         {"-V"},
         "Parse error in routine 0xC"},
    });
}

TEST(ScriptErrors, UnwritableOutputDirectory)
{
    TempDir dir;
    gameWithEmptyRoutines(Game::first).write(dir / "game");
    // This directory is not created, and the error must give the full path of the file along with
    // the system's reason.
    std::string missing = (dir / "missing").string();
    ProgramResult result =
        runQuillmarkIn(dir.path(), {"-s", "-p", (dir / "game").string(), "-d", missing});
    EXPECT_EQ(result.err, "ERROR: Can't write to " + missing + "/SCRIPTS.TXT\n" + noSuchFile);
    EXPECT_EQ(result.exitStatus, 1);
}

// A disk that takes no more bytes: each of the three files is checked, and a failed write
// ends the run with the error and the system's reason, not with " Done.", and no file.
TEST(ScriptErrors, WriteFailureOfAnOutputFileIsReported)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "a file-size limit is set through a POSIX shell";
    }
    struct Case {
        std::string file; // the first file written
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"SCRIPTS.TXT", {"-s"}},
        {"WAV2TXT.TXT", {"-v"}},
        {"TXT2WAV.TXT", {"-V"}},
        {"SCRIPTS.TXT", {"-s", "-v", "-V"}},
    };
    // With all three options the error names SCRIPTS.TXT, so the run ends at the first file that
    // fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        // An item that is the numbered source and one spoken text, so that every file gets lines.
        GameDirBuilder game = gameWithTexts(Game::first);
        game.itemCount(1).gameFileTail(concat({
            ItemBuilder().textProperty(0x301, 0, 40).bytes(),
            RoutineListBuilder()
                .routine(1)
                .line(instruction(67, {varOperand(1), textOperand(1), voiceOperand(4)}))
                .bytes(),
        }));
        game.write(dir / "game");
        // The directory must exist beforehand, so that the run fails while writing and not while
        // opening a file.
        std::filesystem::create_directories(dir / "out");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-p", "game", "-d", "out"});

        const ProgramResult result = runQuillmarkUnableToWrite(dir.path(), args);

        EXPECT_EQ(result.out, failedRunOutput);
        EXPECT_EQ(result.err, "ERROR: Write error in " + c.file + "\n  File too large\n");
        EXPECT_EQ(result.exitStatus, 1);
        // An empty directory rules out a partly written file and leftovers under other names too.
        EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
    }
}

} // namespace
} // namespace testing_support
