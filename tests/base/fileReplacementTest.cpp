/*
 * Rewrites small files in a scratch directory through a ReplacementSet and checks what is left on
 * disk after success and after failures. A TempFileRegistry hands out the name of a copy, the new
 * text goes into that copy, add() takes over the pair of streams, and commit() moves the copies
 * onto their targets. The set and the rewrites share one registry, so the tests can ask it which
 * copies are still registered. The order is fixed: reserve, write, add, then commit. The last test
 * covers replacementTarget(), which resolves links to the path of the real file.
 */
#include "texttool/base/fileReplacement.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/base/detailedError.h"

namespace quillmark {
namespace {

namespace fs = std::filesystem;
using testing_support::expectError;
using testing_support::readFileText;
using testing_support::TempDir;
using testing_support::writeFileText;

// One file being rewritten: the old file open for reading, its copy written with newText.
struct Rewrite {
    std::string target;
    std::string temp;
    std::ifstream in;
    std::ofstream out;

    // The old file is opened before the copy exists, and the copy's name comes from the registry,
    // so it is registered before the first byte is written. The streams stay open on return, and
    // newText may still sit in the buffer of out. Whoever calls this has to pass both streams to
    // add() before the copy can count as complete.
    Rewrite(TempFileRegistry& registry, std::string path, const std::string& newText)
        : target(std::move(path))
    {
        // From here on target has to be used, not path: path was moved from in the initializer.
        in.open(target, std::ios::binary);
        temp = registry.reserveTempName(target);
        out.open(temp, std::ios::binary);
        out << newText;
    }
};

// The mask 07777 drops the file type bits of st_mode and keeps the nine rwx bits plus setuid,
// setgid and sticky. The result of stat() is not checked. If it fails, the zeroed struct gives 0,
// which matches none of the modes tested below.
unsigned permissionBits(const std::string& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(ReplacementSet, CommitReplacesEveryFileAndLeavesNoCopy)
{
    TempDir dir;
    writeFileText(dir / "GAMEPC", "old game");
    writeFileText(dir / "SIMON.GME", "old archive");
    TempFileRegistry registry;
    ReplacementSet set(registry);
    Rewrite game(registry, (dir / "GAMEPC").string(), "new game");
    set.add(game.in, game.out, game.temp, game.target);
    Rewrite archive(registry, (dir / "SIMON.GME").string(), "new archive");
    set.add(archive.in, archive.out, archive.temp, archive.target);
    EXPECT_EQ(readFileText(dir / "GAMEPC"), "old game") << "nothing is replaced before the commit";
    set.commit();
    EXPECT_EQ(readFileText(dir / "GAMEPC"), "new game");
    EXPECT_EQ(readFileText(dir / "SIMON.GME"), "new archive");
    // The whole directory listing is compared, so a leftover copy or helper name would fail the
    // test even if both files had the right contents.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"GAMEPC", "SIMON.GME"}));
    EXPECT_TRUE(registry.registeredPaths().empty());
}

// A copy that has vanished after it was added makes its rename fail.
TEST(ReplacementSet, AFailedRenameLeavesEveryFileAsItWas)
{
    // The two cases differ in how far commit() gets. With secondFails, GAMEPC has already been
    // replaced when the rename of SIMON.GME fails, so it must be restored and the error says so.
    // If the first rename fails, nothing has been replaced yet and the error must not speak of
    // putting anything back.
    struct Case {
        std::string name;
        bool secondFails;
        std::string detail; // "" for an error without a second line
    };
    const std::vector<Case> cases = {
        {"SecondRenameFails", true, "{dir}/GAMEPC was put back as it was"},
        {"FirstRenameFails", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFileText(dir / "GAMEPC", "old game");
        writeFileText(dir / "SIMON.GME", "old archive");
        TempFileRegistry registry;
        ReplacementSet set(registry);
        Rewrite game(registry, (dir / "GAMEPC").string(), "new game");
        set.add(game.in, game.out, game.temp, game.target);
        Rewrite archive(registry, (dir / "SIMON.GME").string(), "new archive");
        set.add(archive.in, archive.out, archive.temp, archive.target);
        const Rewrite& failing = c.secondFails ? archive : game;
        // The copy is removed only after both add() calls, since add() itself reports a missing
        // copy. This way the loss shows up in the rename.
        fs::remove(failing.temp);
        const std::string message = "Cannot rename " + failing.temp + " to " + failing.target;
        std::string detail = c.detail;
        if (!detail.empty()) {
            // Swaps the five characters of "{dir}" for the scratch directory, whose path is known
            // only at run time.
            detail.replace(0, 5, dir.path().string());
        }
        // The second line starts with the system's reason ("No such file or directory").
        try {
            set.commit();
            ADD_FAILURE() << "the commit succeeded";
        } catch (const DetailedError& error) {
            EXPECT_EQ(error.what(), message);
            // The 2 stands for the "; " between the system's reason and the detail. Being strictly
            // longer proves that some reason text comes first, without fixing its wording. With no
            // detail expected, the text only has to be longer than two characters.
            EXPECT_GT(error.detail().size(), detail.size() + 2);
            if (detail.empty()) {
                EXPECT_EQ(error.detail().find("put back"), std::string::npos) << error.detail();
            } else {
                EXPECT_TRUE(error.detail().ends_with("; " + detail)) << error.detail();
            }
        }
        registry.cleanUp(); // what the program's exit does
        EXPECT_EQ(readFileText(dir / "GAMEPC"), "old game");
        EXPECT_EQ(readFileText(dir / "SIMON.GME"), "old archive");
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"GAMEPC", "SIMON.GME"}));
    }
}

// The copy disappears before add(). On POSIX systems an open stream can go on writing to a removed
// file without an error, so a successful close proves nothing about the name. The expected write
// error shows that add() notices the loss itself. The name stays registered afterwards, as nothing
// has released it.
TEST(ReplacementSet, ACopyThatVanishedIsAWriteErrorAndReplacesNothing)
{
    TempDir dir;
    writeFileText(dir / "GAMEPC", "old");
    TempFileRegistry registry;
    ReplacementSet set(registry);
    Rewrite game(registry, (dir / "GAMEPC").string(), "new");
    fs::remove(game.temp);
    expectError<std::runtime_error>([&] { set.add(game.in, game.out, game.temp, game.target); },
                                    "Write error in " + game.temp);
    EXPECT_EQ(registry.registeredPaths(), std::vector<std::string>{game.temp});
    EXPECT_EQ(readFileText(dir / "GAMEPC"), "old");
}

// Writes to /dev/full fail with "no space left", but only when the bytes reach the device. The
// short text fits in the stream's buffer, so the failure appears when add() has the buffer written
// out.
TEST(ReplacementSet, ACopyThatCannotBeFlushedReplacesNothing)
{
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "needs /dev/full";
    }
    TempDir dir;
    const std::string target = (dir / "GAMEPC").string();
    writeFileText(target, "old");
    TempFileRegistry registry;
    ReplacementSet set(registry);
    std::ifstream in(target, std::ios::binary);
    std::ofstream out("/dev/full", std::ios::binary);
    out << "buffered bytes that only the close tries to write";
    // Makes sure the stream has no error yet; otherwise the test could pass on an earlier failure
    // and prove nothing about the flush in add().
    ASSERT_TRUE(out.good());
    expectError<std::runtime_error>([&] { set.add(in, out, "/dev/full", target); },
                                    "Write error in /dev/full");
    EXPECT_EQ(readFileText(target), "old");
}

// The copy is created as a new file with its own mode, so the old bits have to be carried over on
// purpose. The modes all let the owner read, which Rewrite needs to open the old file. 0444 also
// shows that a read-only target can be replaced, because a rename needs write permission on the
// directory and not on the file.
TEST(ReplacementSet, TheNewFileKeepsTheOldPermissionBits)
{
    for (unsigned mode : {0600u, 0640u, 0444u, 0755u}) {
        // The trace prints the mode in decimal, so 0640 shows up as 416.
        SCOPED_TRACE(mode);
        TempDir dir;
        const std::string target = (dir / "GAMEPC").string();
        writeFileText(target, "old");
        fs::permissions(target, static_cast<fs::perms>(mode));
        TempFileRegistry registry;
        ReplacementSet set(registry);
        Rewrite game(registry, target, "new");
        set.add(game.in, game.out, game.temp, game.target);
        set.commit();
        EXPECT_EQ(readFileText(target), "new");
        EXPECT_EQ(permissionBits(target), mode);
    }
}

TEST(ReplacementTarget, FollowsEveryLinkToTheFileItself)
{
    TempDir dir;
    fs::create_directory(dir / "store");
    writeFileText(dir / "store" / "GAMEPC.real", "x");
    // A relative link is resolved from the directory that holds the link. The chain is GAMEPC to
    // store/middle to store/GAMEPC.real, so resolving the second step from the outer directory
    // would miss the file.
    fs::create_symlink("GAMEPC.real", dir / "store" / "middle");
    fs::create_symlink("store/middle", dir / "GAMEPC");
    EXPECT_EQ(replacementTarget((dir / "GAMEPC").string()),
              (dir / "store" / "GAMEPC.real").string());
    EXPECT_EQ(replacementTarget((dir / "store" / "GAMEPC.real").string()),
              (dir / "store" / "GAMEPC.real").string());
    // A path that does not exist comes back unchanged instead of raising an error.
    EXPECT_EQ(replacementTarget((dir / "none").string()), (dir / "none").string());
}

} // namespace
} // namespace quillmark
