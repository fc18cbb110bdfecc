// Export followed by an import without edits gives the game back: the game file byte for
// byte, the archive byte for byte except its end entry, which becomes the archive's length.
// Also runs the sample-game writer and exports what it wrote.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"
#include "tools/samplegame/sampleGame.h"

namespace textio_test {

using namespace testing_support;
namespace {

using builders::Game;
using builders::GameDirBuilder;
using testing_support::TempDir;

// Every byte but the line feed and the zero, so that no string splits or ends a line early,
// and a 0x0D that is not at the end of a line.
std::string awkwardBytes()
{
    std::string text;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end. It yields 254 bytes, 0x01 to 0xFF without 0x0A; 0x0D is followed by 0x0E, so it stays
    // inside its line.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\n') {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

// The index resourceCount is one past the last resource, so the entry changed here marks the end
// of the archive and belongs to no resource. An import that copied the old table would keep
// 0x12345678 and fail the comparison with what withEndEntry() builds.
GameDirBuilder withDamagedEndEntry(GameDirBuilder game)
{
    return game.archiveOffset(game.layout().resourceCount, 0x12345678);
}

Bytes withEndEntry(Bytes archive, int resourceCount, std::uint32_t value)
{
    // The offset table starts at byte 0 with four bytes an entry, so entry n is at n * 4. The
    // value goes in lowest byte first: 0x00012345 becomes 45 23 01 00. The archive must already
    // reach past this entry, as nothing here makes it longer.
    const std::size_t at = static_cast<std::size_t>(resourceCount) * 4;
    for (int i = 0; i < 4; ++i) {
        archive[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return archive;
}

TEST(TextRoundTrip, ExportThenImportGivesTheGameBack)
{
    struct Case {
        std::string name;
        GameDirBuilder game;
        std::vector<std::string> args; // used for both runs
    };
    const std::string awkward = awkwardBytes();
    const std::vector<Case> cases = {
        {"SampleFirstGame", samplegame::buildSampleGame(Game::first), {"-l", "en"}},
        {"SampleFirstGameCrLf", samplegame::buildSampleGame(Game::first), {"-l", "en", "-w"}},
        {"SampleSecondGame", samplegame::buildSampleGame(Game::second), {"-l", "en", "-2"}},
        {"SampleSecondGameCrLf",
         samplegame::buildSampleGame(Game::second),
         {"-l", "en", "-2", "-w"}},
        {"SampleFirstGameGerman", samplegame::buildSampleGame(Game::first), {"-l", "de"}},
        {"EveryByteFirstGame",
         withDamagedEndEntry(GameDirBuilder()
                                 .textBlock({awkward, "", awkward})
                                 .textResource(7, {awkward, ""})
                                 .resource(0, {1})),
         {"-l", "en"}},
        {"EveryByteSecondGameCrLf",
         withDamagedEndEntry(
             GameDirBuilder(Game::second).textBlock({awkward}).textResource(20, {"", awkward})),
         {"-l", "en", "-w", "-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), c.game);
        const auto& layout = c.game.layout();
        const std::string gamePath = std::string("game/") + layout.gameFileName;
        const std::string archivePath = std::string("game/") + layout.archiveFileName;
        Snapshot expected = snapshot(dir.path());

        std::vector<std::string> exportArgs = c.args;
        exportArgs.push_back("-o");
        const ProgramResult exported = runQuillmark(dir.path(), exportArgs);
        // Without a good export there is nothing to import, so ASSERT ends the whole test here,
        // later cases included.
        ASSERT_EQ(exported.err, "");
        expected = snapshot(dir.path()); // now with the two text files
        // These bytes come from the builder and not from the disk, so an archive that the export
        // had altered would still be noticed in the comparison below.
        const Bytes archive = c.game.archiveBytes();
        expected[archivePath] =
            withEndEntry(archive, layout.resourceCount, static_cast<std::uint32_t>(archive.size()));

        std::vector<std::string> importArgs = c.args;
        importArgs.push_back("-i");
        const ProgramResult imported = runQuillmark(dir.path(), importArgs);

        EXPECT_EQ(imported.out, banner);
        EXPECT_EQ(imported.err, "");
        EXPECT_EQ(imported.exitStatus, 0);
        EXPECT_EQ(snapshot(dir.path()), expected);
        // The expected snapshot was taken after the export and would hide a game file changed by
        // it; the builder's bytes do not.
        EXPECT_EQ(testing_support::readFileBytes(dir / gamePath), c.game.gameFileBytes());
    }
}

TEST(SampleGame, WritesTheGameItBuildsForEitherGame)
{
    for (Game game : {Game::first, Game::second}) {
        SCOPED_TRACE(game == Game::first ? "first" : "second");
        TempDir dir;
        std::vector<std::string> args = {"sample"};
        if (game == Game::second) {
            args.push_back("-2");
        }
        const ProgramResult result = testing_support::runProgram(SAMPLEGAME_PATH, args, dir.path());
        ASSERT_EQ(result.exitStatus, 0);

        const GameDirBuilder sample = samplegame::buildSampleGame(game);
        const auto& layout = sample.layout();
        // Listing the temporary directory shows that the program made the directory it was given
        // and left nothing beside it.
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"sample"});
        EXPECT_EQ(testing_support::readFileBytes(dir / "sample" / layout.gameFileName),
                  sample.gameFileBytes());
        EXPECT_EQ(testing_support::readFileBytes(dir / "sample" / layout.archiveFileName),
                  sample.archiveBytes());
        EXPECT_EQ(testing_support::readFileBytes(dir / "sample" / layout.textIndexFileName),
                  sample.textIndexBytes());
    }
}

TEST(SampleGame, WithoutAnOutputDirectoryPrintsItsUsage)
{
    TempDir dir;
    // The empty argument list leaves out OUTDIR, which must end in status 2 before any directory
    // is made.
    const ProgramResult result = testing_support::runProgram(SAMPLEGAME_PATH, {}, dir.path());
    EXPECT_EQ(result.err, "usage: samplegame OUTDIR [-2]\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(dir.entries().empty());
}

// The demo's own command: the sample's German texts come out in the Windows Western code page.
TEST(SampleGame, GermanExportShowsTheNationalLetters)
{
    TempDir dir;
    prepareDirs(dir.path(), samplegame::buildSampleGame(Game::first));

    const ProgramResult result = runQuillmark(dir.path(), {"-o", "-l", "de"});

    ASSERT_EQ(result.err, "");
    // The literals are split after \xDF because a hex escape takes in all the hex digits that
    // follow it, and the letter e is one of them.
    const std::string gameStart = "Zauberstab\nSchl\xFCssel\n\nGr\xF6\xDF"
                                  "e\nGr\xFC\xDF"
                                  "e aus dem M\xE4rchenwald!\n";
    const std::string resourceStart =
        "Hallo, ich bin Simon.\nWo bin ich?\n\nTsch\xFC\xDF!\nDer Zwerg";
    // Just the start of each file is compared, so later strings of the sample may change;
    // resourceStart even stops inside a line. substr() returns what there is, so a file that is
    // too short fails the comparison and does not throw.
    EXPECT_EQ(testing_support::readFileText(dir / "out/GAMEPC.TXT").substr(0, gameStart.size()),
              gameStart);
    EXPECT_EQ(testing_support::readFileText(dir / "out/SIMON.TXT").substr(0, resourceStart.size()),
              resourceStart);
}

} // namespace
} // namespace textio_test
