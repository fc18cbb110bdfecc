// End-to-end tests of what "quillmark" promises about the game's own files beyond their
// contents: files that are not regular files are refused before anything is read or written,
// wrong options are refused before anything is touched, and an import keeps a file's
// permission bits and a symbolic link to it.

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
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

const GameDirBuilder smallGame = GameDirBuilder().textBlock({"a"}).textResource(1, {"c"});
const GameDirBuilder importedGame = GameDirBuilder().textBlock({"b"}).textResource(1, {"d"});

void writeEditedTexts(const fs::path& root)
{
    writeFileText(root / "out/GAMEPC.TXT", "b\n");
    writeFileText(root / "out/SIMON.TXT", "d\n");
}

enum class Kind { directory, namedPipe };

void makeIrregular(const fs::path& path, Kind kind)
{
    fs::remove(path);
    if (kind == Kind::directory) {
        fs::create_directory(path);
    } else {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
}

// A named pipe has no length, so the import once wrote a game file that ended after its text
// block and reported success; a pipe would also block the program until someone wrote to it.
TEST(GameFilesKept, AGameDataFileThatIsNotARegularFileIsRefused)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "named pipes are POSIX";
    }
    struct Case {
        std::string name;
        std::string file;
        Kind kind;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"ImportGameFilePipe", "GAMEPC", Kind::namedPipe, {"-i"}},
        {"ImportArchivePipe", "SIMON.GME", Kind::namedPipe, {"-i"}},
        {"ImportArchiveDirectory", "SIMON.GME", Kind::directory, {"-i"}},
        {"ExportGameFilePipe", "GAMEPC", Kind::namedPipe, {"-o"}},
        {"ExportArchiveDirectory", "SIMON.GME", Kind::directory, {"-o"}},
        {"ScriptsTextIndexPipe", "STRIPPED.TXT", Kind::namedPipe, {"-s"}},
        {"ScriptsGameFileDirectory", "GAMEPC", Kind::directory, {"-v"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), smallGame);
        writeEditedTexts(dir.path());
        // A snapshot reads every file, so it is taken without the pipe.
        fs::remove(dir / "game" / c.file);
        Snapshot before = snapshot(dir.path());
        makeIrregular(dir / "game" / c.file, c.kind);

        const ProgramResult result = runQuillmark(dir.path(), c.args);

        EXPECT_EQ(result.err, "ERROR: game/" + c.file + " is not a regular file\n");
        EXPECT_EQ(result.exitStatus, 1);
        fs::remove_all(dir / "game" / c.file);
        Snapshot after = snapshot(dir.path());
        if (c.args[0] == "-o") {
            // The game-text file is created once the game file is known good.
            after.erase("out/GAMEPC.TXT");
            before.erase("out/GAMEPC.TXT");
            after.erase("out/SIMON.TXT");
            before.erase("out/SIMON.TXT");
        }
        EXPECT_EQ(after, before);
    }
}

TEST(GameFilesKept, WrongOptionsAreRefusedBeforeAnythingIsTouched)
{
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"EmptyGameDirectory",
         {"-i", "-d", "out", "-p", ""},
         "ERROR: -p needs a directory, not an empty path\n"},
        {"EmptyOutputDirectory",
         {"-o", "-p", "game", "-d", ""},
         "ERROR: -d needs a directory, not an empty path\n"},
        {"UnknownLanguage",
         {"-i", "-p", "game", "-d", "out", "-l", "ge"},
         "ERROR: Unknown language ge: use en, de, es, fr, it or pt\n"},
        {"OneLetterLanguage",
         {"-o", "-p", "game", "-d", "out", "-l", "d"},
         "ERROR: Unknown language d: use en, de, es, fr, it or pt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), smallGame);
        writeEditedTexts(dir.path());
        const Snapshot before = snapshot(dir.path());

        const ProgramResult result = runQuillmarkIn(dir.path(), c.args);

        EXPECT_EQ(result.out, banner);
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// A file saved with CR LF line ends and imported without -w would end every string of the game
// in a CR.
TEST(GameFilesKept, CrLfTextWithoutWIsRefused)
{
    struct Case {
        std::string name;
        std::string gameText;
        std::string resourceText;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"GameText", "b\r\n", "d\n", "ERROR: GAMEPC.TXT has CR LF line ends: import it with -w\n"},
        {"ResourceText", "b\n", "d\r\n",
         "ERROR: SIMON.TXT has CR LF line ends: import it with -w\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepareDirs(dir.path(), smallGame);
        writeFileText(dir / "out/GAMEPC.TXT", c.gameText);
        writeFileText(dir / "out/SIMON.TXT", c.resourceText);
        const Snapshot before = snapshot(dir.path());

        const ProgramResult result = runQuillmark(dir.path(), {"-i"});

        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

unsigned permissionBits(const fs::path& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(GameFilesKept, TheImportKeepsPermissionBitsAndSymbolicLinks)
{
    if (quillmarkIsWindowsProgram) {
        GTEST_SKIP() << "POSIX permission bits and links";
    }
    TempDir dir;
    prepareDirs(dir.path(), smallGame);
    writeEditedTexts(dir.path());
    fs::create_directory(dir / "store");
    fs::rename(dir / "game/GAMEPC", dir / "store/GAMEPC.v1");
    fs::create_symlink("../store/GAMEPC.v1", dir / "game/GAMEPC");
    chmod((dir / "store/GAMEPC.v1").c_str(), 0640);
    chmod((dir / "game/SIMON.GME").c_str(), 0600);

    const ProgramResult result = runQuillmark(dir.path(), {"-i"});

    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "game/GAMEPC"));
    EXPECT_EQ(fs::read_symlink(dir / "game/GAMEPC"), "../store/GAMEPC.v1");
    EXPECT_EQ(readFileBytes(dir / "store/GAMEPC.v1"), importedGame.gameFileBytes());
    EXPECT_EQ(readFileBytes(dir / "game/SIMON.GME"), importedGame.archiveBytes());
    EXPECT_EQ(permissionBits(dir / "store/GAMEPC.v1"), 0640u);
    EXPECT_EQ(permissionBits(dir / "game/SIMON.GME"), 0600u);
    EXPECT_EQ(snapshot(dir / "store").size(), 1u) << "no copy left beside the link's target";
}

} // namespace
} // namespace textio_test
