// End-to-end tests of what makes a run one step: the lock over the game that a second run
// finds taken, the journal that the next run resolves after an import was killed between its
// renames, and the outputs that are written whole, never over a game file and never into a
// pipe.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "builders/scriptBuilder.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"

namespace textio_test {

using namespace testing_support;
namespace {

namespace fs = std::filesystem;
using builders::GameDirBuilder;

// Games with empty script lists, so that the listing and the voice lists run too.
GameDirBuilder gameOf(const std::string& gameText, const std::string& resourceText)
{
    GameDirBuilder game = GameDirBuilder().textBlock({gameText}).textResource(1, {resourceText});
    game.gameFileTail(builders::emptyRoutineList());
    builders::setTablesResources(game, {});
    return game;
}

const GameDirBuilder oldGame = gameOf("a", "c");
const GameDirBuilder newGame = gameOf("b", "d");

void writeEditedTexts(const fs::path& root)
{
    writeFileText(root / "out/GAMEPC.TXT", "b\n");
    writeFileText(root / "out/SIMON.TXT", "d\n");
}

// The lock another run holds on the game directory, as flock on the directory itself.
class HeldLock {
public:
    HeldLock(const fs::path& gameDir, int operation)
        : fd_(::open(gameDir.c_str(), O_RDONLY | O_DIRECTORY))
    {
        EXPECT_EQ(::flock(fd_, operation | LOCK_NB), 0);
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

TEST(OneStepRun, ARunThatFindsTheGameLockedIsRefusedAtOnceAndChangesNothing)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "the Windows program locks quillmark.lock; its test runs under Wine";
    }
    struct Case {
        std::string name;
        int held; // what the other run holds
        std::vector<std::string> args;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"ImportBesideAnImport", LOCK_EX, {"-i"}, true},
        {"PoImportBesideAnImport", LOCK_EX, {"-iP"}, true},
        {"ExportBesideAnImport", LOCK_EX, {"-o"}, true},
        {"PoExportBesideAnImport", LOCK_EX, {"-oP"}, true},
        {"ListingBesideAnImport", LOCK_EX, {"-s"}, true},
        {"VoiceListsBesideAnImport", LOCK_EX, {"-vV"}, true},
        {"ImportBesideAnExport", LOCK_SH, {"-i"}, true},
        {"ExportBesideAnExport", LOCK_SH, {"-o"}, false},
        {"ListingBesideAnExport", LOCK_SH, {"-s"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), oldGame);
        writeEditedTexts(dir.path());
        const Snapshot before = snapshot(dir.path());
        HeldLock other(dir / "game", c.held);

        const ProgramResult result = runQuillmark(dir.path(), c.args);

        if (c.refused) {
            EXPECT_EQ(result.err, "ERROR: The game in game is being changed by another run\n");
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(snapshot(dir.path()), before);
        } else {
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.exitStatus, 0);
        }
    }
}

// The game as an import leaves it when it is killed after its first rename: the new game file
// beside the old archive, each old file's contents under a second name, the archive's finished
// copy, and the journal that names them.
void writeKilledImport(const fs::path& game)
{
    oldGame.write(game);
    writeFileBytes(game / "GAMEPC~~tmp01", oldGame.gameFileBytes());
    writeFileBytes(game / "GAMEPC", newGame.gameFileBytes());
    fs::create_hard_link(game / "SIMON.GME", game / "SIMON.GME~~tmp01");
    writeFileBytes(game / "SIMON.GME~~tmp00", newGame.archiveBytes());
    std::string journal = "Quillmark journal 1\n";
    for (const std::string name : {"GAMEPC", "GAMEPC~~tmp01", "GAMEPC~~tmp00", "SIMON.GME",
                                   "SIMON.GME~~tmp01", "SIMON.GME~~tmp00"}) {
        const std::string path = fs::absolute(game / name).string();
        journal += std::to_string(path.size()) + " " + path + "\n";
    }
    writeFileText(game / "quillmark.journal", journal + "end\n");
}

TEST(OneStepRun, TheNextRunOfAnyFunctionPutsBackAnImportKilledBetweenItsRenames)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "the journal is written here with this system's paths";
    }
    const std::string putBack =
        "An import into game was cut short; its files are put back as they were\n";
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-o"}, {"-oP"}, {"-s"}, {"-i"}}) {
        SCOPED_TRACE(args[0]);
        TempDir dir;
        writeKilledImport(dir / "game");
        fs::create_directories(dir / "out");
        writeEditedTexts(dir.path());

        const ProgramResult result = runQuillmark(dir.path(), args);

        EXPECT_EQ(result.out.substr(0, banner.size() + putBack.size()), banner + putBack);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitStatus, 0);
        const GameDirBuilder& expected = args[0] == "-i" ? newGame : oldGame;
        EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"), expected.gameFileBytes());
        EXPECT_EQ(readFileBytes(dir / "game/SIMON.GME"), expected.archiveBytes());
        EXPECT_EQ(entryNames(dir / "game"),
                  (std::vector<std::string>{"GAMEPC", "SIMON.GME", "STRIPPED.TXT"}));
        if (args[0] == "-o") {
            EXPECT_EQ(readFileText(dir / "out/GAMEPC.TXT"), "a\n")
                << "the export reads the old game";
        }
    }
}

// An output that is one of the game's own files under another name would be written over it;
// before, a hard link truncated the game file to nothing.
TEST(OneStepRun, AnOutputThatIsAGameFileIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        std::string name;
        std::string output;
        std::string gameFile;
        bool symbolic;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"ListingHardLinkedToTheGameFile", "SCRIPTS.TXT", "GAMEPC", false, {"-s"}},
        {"ResourceTextLinkedToTheArchive", "SIMON.TXT", "SIMON.GME", true, {"-o"}},
        {"PoFileLinkedToTheTextIndex", "SIMON.po", "STRIPPED.TXT", true, {"-oP"}},
        {"VoiceListHardLinkedToTheArchive", "TXT2WAV.TXT", "SIMON.GME", false, {"-vV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.symbolic && quillmarkIsWindowsProgram) {
            continue;
        }
        TempDir dir;
        prepareDirs(dir.path(), oldGame);
        if (c.symbolic) {
            fs::create_symlink(fs::absolute(dir / "game" / c.gameFile), dir / "out" / c.output);
        } else {
            fs::create_hard_link(dir / "game" / c.gameFile, dir / "out" / c.output);
        }
        const Snapshot before = snapshot(dir.path());

        const ProgramResult result = runQuillmark(dir.path(), c.args);

        EXPECT_EQ(result.err,
                  "ERROR: out/" + c.output + " is the same file as game/" + c.gameFile + "\n");
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// A named pipe blocks an ordinary open until a writer comes, and /dev/zero reads for ever; both
// are refused at once, as inputs and as outputs. /dev/null takes an output and throws it away.
TEST(OneStepRun, PipesAndDevicesAreRefusedAtOnceButDevNullTakesAnOutput)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "named pipes and /dev are POSIX";
    }
    struct Case {
        std::string name;
        std::string file; // under out/
        std::string what; // "pipe", or the device the file links to
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"TextToImportIsAPipe",
         "GAMEPC.TXT",
         "pipe",
         {"-i"},
         "ERROR: out/GAMEPC.TXT is not a regular file\n"},
        {"PoToImportIsAPipe",
         "SIMON.po",
         "pipe",
         {"-iP"},
         "ERROR: out/SIMON.po is not a regular file\n"},
        {"PoToImportIsDevZero",
         "GAMEPC.po",
         "/dev/zero",
         {"-iP"},
         "ERROR: out/GAMEPC.po is not a regular file\n"},
        {"ExportIntoAPipe",
         "SIMON.TXT",
         "pipe",
         {"-o"},
         "ERROR: out/SIMON.TXT is not a regular file\n"},
        {"ListingIntoAPipe",
         "SCRIPTS.TXT",
         "pipe",
         {"-s"},
         "ERROR: out/SCRIPTS.TXT is not a regular file\n"},
        {"ListingIntoDevNull", "SCRIPTS.TXT", "/dev/null", {"-s"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), oldGame);
        writeFileText(dir / "out/GAMEPC.po", "");
        writeFileText(dir / "out/SIMON.po", "");
        writeEditedTexts(dir.path());
        fs::remove(dir / "out" / c.file);
        const Snapshot before = snapshot(dir.path());
        if (c.what == "pipe") {
            ASSERT_EQ(::mkfifo((dir / "out" / c.file).c_str(), 0644), 0);
        } else {
            fs::create_symlink(c.what, dir / "out" / c.file);
        }

        const ProgramResult result = runQuillmark(dir.path(), c.args);

        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitStatus, c.err.empty() ? 0 : 1);
        fs::remove(dir / "out" / c.file);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// An output that is a symbolic link is written through it, and the new file keeps the old
// one's permission bits, as the import does with the game's files.
TEST(OneStepRun, AnOutputIsReplacedAtItsLinksTargetWithItsModeKept)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "links and permission bits are POSIX";
    }
    TempDir dir;
    prepareDirs(dir.path(), oldGame);
    fs::create_directories(dir / "team");
    writeFileText(dir / "team/GAMEPC.TXT", "old\n");
    ::chmod((dir / "team/GAMEPC.TXT").c_str(), 0600);
    fs::create_symlink("../team/GAMEPC.TXT", dir / "out/GAMEPC.TXT");

    const ProgramResult result = runQuillmark(dir.path(), {"-o"});

    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "out/GAMEPC.TXT"));
    EXPECT_EQ(readFileText(dir / "team/GAMEPC.TXT"), "a\n");
    struct stat status {};
    ASSERT_EQ(::stat((dir / "team/GAMEPC.TXT").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(entryNames(dir / "team"), std::vector<std::string>{"GAMEPC.TXT"});
}

} // namespace
} // namespace textio_test
