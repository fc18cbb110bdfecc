/*
 * Reserves, releases and cleans up temporary copies through TempFileRegistry and checks the names
 * and files that result. A copy is named after its file plus "~~tmp" and two hex digits, which
 * gives 256 candidates. Two registries in one test stand for two runs of the program: what one
 * holds, the other must leave alone. Reserving registers a name, releasing drops it, and
 * cleanUp(), which also runs when a registry ends, deletes what is still registered.
 */
#include "texttool/base/tempFiles.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/base/messages.h"

namespace quillmark {
namespace {

using testing_support::expectError;
using testing_support::readFileText;
using testing_support::TempDir;
using testing_support::writeFileText;

// Builds the name a test expects for candidate n: 10 gives the path followed by "~~tmp0A".
std::string tempName(const std::string& path, unsigned n)
{
    return path + formatMessage("~~tmp%.2X", n);
}

// Copies of a run that is still going: created and locked by a registry of their own.
void createCopiesInUse(TempFileRegistry& other, const std::string& path, unsigned count)
{
    // The returned names can be dropped, since the registry keeps them and deletes the files when
    // it ends.
    for (unsigned n = 0; n < count; ++n) {
        other.reserveTempName(path);
    }
}

// With inUse copies held, candidates 0 to inUse - 1 are taken and the next number is the answer:
// 255 held copies leave only FF.
TEST(ReserveTempName, TakesTheFirstCandidateNoRunningCopyHolds)
{
    struct Case {
        std::string name;
        unsigned inUse;
        std::string suffix;
    };
    const std::vector<Case> cases = {
        {"none exist", 0, "~~tmp00"},
        {"two in use", 2, "~~tmp02"},
        {"eleventh is upper-case hex", 10, "~~tmp0A"},
        {"last candidate", 255, "~~tmpFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = (dir / "GAMEPC").string();
        // Declared after dir and so destroyed before it: the copies are deleted while their
        // directory still exists.
        TempFileRegistry running;
        createCopiesInUse(running, path, c.inUse);
        TempFileRegistry registry;
        EXPECT_EQ(registry.reserveTempName(path), path + c.suffix);
        EXPECT_EQ(registry.registeredPaths(), std::vector<std::string>{path + c.suffix});
        EXPECT_TRUE(std::filesystem::is_regular_file(path + c.suffix))
            << "the copy is created at once";
    }
}

TEST(ReserveTempName, FailsWhenAll256CandidatesAreInUse)
{
    TempDir dir;
    const std::string path = (dir / "SIMON.GME").string();
    TempFileRegistry running;
    createCopiesInUse(running, path, 256);
    TempFileRegistry registry;
    expectError<std::runtime_error>([&] { registry.reserveTempName(path); },
                                    "Cannot find a free name for a temporary copy of " + path);
    // A failed reservation must leave no entry behind, or cleanUp() could later delete a copy that
    // belongs to the other run.
    EXPECT_TRUE(registry.registeredPaths().empty());
}

// The copies of a killed run hold no lock: the next reservation deletes them, every one of
// the 256 names, but never a copy that a running run holds, nor anything that is not a
// regular file.
TEST(ReserveTempName, RemovesTheLeftoversOfEndedRunsOnly)
{
    TempDir dir;
    const std::string path = (dir / "GAMEPC").string();
    TempFileRegistry running;
    const std::string inUse = running.reserveTempName(path);
    // 1 is the name about to be handed out, 7 lies beyond it and 255 is the last candidate. That 7
    // and 255 vanish too shows that the sweep does not stop at the first free name.
    for (unsigned n : {1u, 7u, 255u}) {
        writeFileText(tempName(path, n), "left by a killed run");
    }
    std::filesystem::create_directory(tempName(path, 3));
    // GAMEPC itself is never created here, so the link dangles. The check below uses is_symlink(),
    // which looks at the link itself, whereas exists() would follow it and answer false.
    std::filesystem::create_symlink("GAMEPC", tempName(path, 4));

    TempFileRegistry registry;
    EXPECT_EQ(registry.reserveTempName(path), tempName(path, 1));
    EXPECT_EQ(inUse, tempName(path, 0));
    EXPECT_TRUE(std::filesystem::exists(inUse));
    EXPECT_TRUE(std::filesystem::is_directory(tempName(path, 3)));
    EXPECT_TRUE(std::filesystem::is_symlink(tempName(path, 4)));
    EXPECT_FALSE(std::filesystem::exists(tempName(path, 7)));
    EXPECT_FALSE(std::filesystem::exists(tempName(path, 255)));
}

// The parent directory does not exist, so no candidate could be created. The error names ~~tmp00,
// the first one, instead of claiming that the 256 names are in use.
TEST(ReserveTempName, AnUnwritableDirectoryIsAWriteError)
{
    TempDir dir;
    const std::string path = (dir / "missing" / "GAMEPC").string();
    TempFileRegistry registry;
    expectError<std::runtime_error>([&] { registry.reserveTempName(path); },
                                    "Can't write to " + path + "~~tmp00");
    EXPECT_TRUE(registry.registeredPaths().empty());
}

TEST(ReleaseTempName, RemovesOnlyTheFirstEqualEntryAndGivesUpItsLock)
{
    TempDir dir;
    const std::string path = (dir / "GAMEPC").string();
    TempFileRegistry registry;
    const std::string first = registry.reserveTempName(path);
    // The registry respects its own copies as well: a second reservation for the same path moves
    // on to 01.
    const std::string second = registry.reserveTempName(path);
    EXPECT_EQ(second, path + "~~tmp01");
    registry.releaseTempName(path + "~~tmp02"); // not registered: ignored
    EXPECT_EQ(registry.registeredPaths().size(), 2u);
    registry.releaseTempName(first);
    EXPECT_EQ(registry.registeredPaths(), std::vector<std::string>{second});
    // Released, the file is no copy in use any more: the next reservation clears it away.
    TempFileRegistry next;
    EXPECT_EQ(next.reserveTempName(path), first);
}

TEST(ReserveLinkTo, KeepsTheOldContentsUnderASecondName)
{
    TempDir dir;
    const std::string path = (dir / "GAMEPC").string();
    writeFileText(path, "old");
    TempFileRegistry registry;
    const std::string keeper = registry.reserveLinkTo(path);
    ASSERT_EQ(keeper, path + "~~tmp00");
    // The new text goes to another file that is then renamed onto path. Writing into path directly
    // would also change the old contents if both names led to the same file; the rename only gives
    // the name path to a different file.
    writeFileText(path + "new", "new");
    std::filesystem::rename(path + "new", path);
    EXPECT_EQ(readFileText(keeper), "old");
    registry.cleanUp();
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"GAMEPC"});
}

TEST(ReserveTempName, RefusesNamesLongerThan1023Characters)
{
    TempDir dir;
    TempFileRegistry registry;
    // 1020 characters: the file's own path fits, its copies' names would not.
    const std::string path =
        dir.path().string() + "/" + std::string(1019 - dir.path().string().size(), 'g');
    ASSERT_EQ(path.size(), 1020u);
    expectError<std::runtime_error>([&] { registry.reserveTempName(path); },
                                    "Path longer than 1023 characters: " + path.substr(0, 40) +
                                        "...");
    EXPECT_TRUE(registry.registeredPaths().empty());
}

TEST(CleanUp, DeletesRegisteredCopiesAndSkipsMissingOnes)
{
    TempDir dir;
    const std::string path = (dir / "GAMEPC").string();
    TempFileRegistry registry;
    const std::string made = registry.reserveTempName(path);
    writeFileText(made, "unfinished");
    const std::string gone = registry.reserveTempName((dir / "SIMON.GME").string());
    // A copy that no longer exists is the normal state after a successful rename, so cleanUp()
    // must drop its entry without a message.
    std::filesystem::remove(gone); // as if it had been renamed away
    const std::string err = testing_support::captureStderr([&] { registry.cleanUp(); });
    EXPECT_EQ(err, "");
    EXPECT_TRUE(dir.entries().empty());
    EXPECT_TRUE(registry.registeredPaths().empty());
}

TEST(CleanUp, NamesWhatItCannotDeleteAndGoesOn)
{
    TempDir dir;
    const std::string path = (dir / "GAMEPC").string();
    TempFileRegistry registry;
    const std::string stuck = registry.reserveTempName(path);
    std::filesystem::remove(stuck);
    // A directory with a file in it takes the place of the copy, because it cannot be deleted like
    // a file. This forces the failure without relying on permissions, which would not stop a
    // superuser.
    std::filesystem::create_directory(stuck);
    writeFileText(dir / "GAMEPC~~tmp00" / "inside", "x");
    // The directory occupies 00, so this copy gets another name. It is registered after the stuck
    // one and shows that cleanUp() continues past the failure.
    const std::string second = registry.reserveTempName(path);
    writeFileText(second, "unfinished");
    const std::string err = testing_support::captureStderr([&] { registry.cleanUp(); });
    EXPECT_EQ(err, "Cannot remove " + stuck + "\n");
    EXPECT_FALSE(std::filesystem::exists(second));
    // The entry that could not be deleted is dropped too, so the registry's end does not report it
    // a second time.
    EXPECT_TRUE(registry.registeredPaths().empty());
}

TEST(CleanUp, RunsWhenTheRegistryEnds)
{
    TempDir dir;
    // Lives outside the inner block, as the name is needed after the registry has been destroyed.
    std::string made;
    {
        TempFileRegistry registry;
        made = registry.reserveTempName((dir / "GAMEPC").string());
        writeFileText(made, "unfinished");
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

} // namespace
} // namespace quillmark
