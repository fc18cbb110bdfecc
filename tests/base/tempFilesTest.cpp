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

void createTempCopies(const std::string& path, unsigned count)
{
    for (unsigned n = 0; n < count; ++n) {
        writeFileText(path + formatMessage("~~tmp%.2X", n), "");
    }
}

TEST(ReserveTempName, TakesTheFirstFreeCandidate)
{
    struct Case {
        std::string name;
        unsigned existing;
        std::string suffix;
    };
    const std::vector<Case> cases = {
        {"none exist", 0, "~~tmp00"},
        {"two exist", 2, "~~tmp02"},
        {"eleventh is upper-case hex", 10, "~~tmp0A"},
        {"last candidate", 255, "~~tmpFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = (dir / "GAMEPC").string();
        createTempCopies(path, c.existing);
        TempFileRegistry registry;
        EXPECT_EQ(registry.reserveTempName(path), path + c.suffix);
        EXPECT_EQ(registry.registeredPaths(), std::vector<std::string>{path + c.suffix});
    }
}

TEST(ReserveTempName, FailsWhenAll256CandidatesExist)
{
    TempDir dir;
    const std::string path = (dir / "SIMON.GME").string();
    createTempCopies(path, 256);
    TempFileRegistry registry;
    expectError<std::runtime_error>([&] { registry.reserveTempName(path); },
                                    "Cannot find a free name for a temporary copy of " + path);
    EXPECT_TRUE(registry.registeredPaths().empty());
}

TEST(ReleaseTempName, RemovesOnlyTheFirstEqualEntry)
{
    TempDir dir;
    const std::string path = (dir / "GAMEPC").string();
    TempFileRegistry registry;
    // Nothing is created between the calls, so both return the same candidate.
    const std::string first = registry.reserveTempName(path);
    const std::string second = registry.reserveTempName(path);
    ASSERT_EQ(first, second);
    registry.releaseTempName(path + "~~tmp01"); // not registered: ignored
    EXPECT_EQ(registry.registeredPaths().size(), 2u);
    registry.releaseTempName(first);
    EXPECT_EQ(registry.registeredPaths(), std::vector<std::string>{first});
}

struct Rewrite {
    TempDir dir;
    std::string target = (dir / "GAMEPC").string();
    TempFileRegistry registry;
    std::string temp;
    std::ifstream in;
    std::ofstream out;

    Rewrite()
    {
        writeFileText(target, "old");
        in.open(target, std::ios::binary);
        temp = registry.reserveTempName(target);
        out.open(temp, std::ios::binary);
        out << "new";
    }
};

TEST(ReplaceFile, CommitsTheCopy)
{
    Rewrite rewrite;
    rewrite.registry.replaceFile(rewrite.in, rewrite.out, rewrite.temp, rewrite.target);
    EXPECT_EQ(rewrite.dir.entries(), std::vector<std::string>{"GAMEPC"});
    EXPECT_EQ(readFileText(rewrite.target), "new");
    EXPECT_TRUE(rewrite.registry.registeredPaths().empty());
}

TEST(ReplaceFile, FailedRenameKeepsTheOldFileAndTheFinishedCopy)
{
    TempDir dir;
    // A file cannot be renamed over a directory with something in it.
    const std::string target = (dir / "GAMEPC").string();
    std::filesystem::create_directory(target);
    writeFileText(dir / "GAMEPC" / "inside", "x");
    TempFileRegistry registry;
    std::ifstream in;
    const std::string temp = registry.reserveTempName(target);
    std::ofstream out(temp, std::ios::binary);
    out << "new";
    expectError<std::runtime_error>([&] { registry.replaceFile(in, out, temp, target); },
                                    "Cannot rename " + temp + " to " + target);
    EXPECT_TRUE(registry.registeredPaths().empty());
    registry.cleanUp();
    EXPECT_EQ(readFileText(temp), "new");
    EXPECT_EQ(readFileText(dir / "GAMEPC" / "inside"), "x");
}

TEST(ReplaceFile, CopyThatVanishedIsAWriteErrorAndReplacesNothing)
{
    Rewrite rewrite;
    std::filesystem::remove(rewrite.temp);
    expectError<std::runtime_error>(
        [&] { rewrite.registry.replaceFile(rewrite.in, rewrite.out, rewrite.temp, rewrite.target); },
        "Write error in " + rewrite.temp);
    EXPECT_EQ(rewrite.registry.registeredPaths(), std::vector<std::string>{rewrite.temp});
    EXPECT_EQ(readFileText(rewrite.target), "old");
}

TEST(ReserveTempName, RefusesNamesLongerThan1023Characters)
{
    TempDir dir;
    TempFileRegistry registry;
    // 1020 characters: the file's own path fits, its copies' names would not.
    const std::string path = dir.path().string() + "/" + std::string(1019 - dir.path().string().size(), 'g');
    ASSERT_EQ(path.size(), 1020u);
    expectError<std::runtime_error>([&] { registry.reserveTempName(path); },
                                    "Path longer than 1023 characters: " + path.substr(0, 40) + "...");
    EXPECT_TRUE(registry.registeredPaths().empty());
}

TEST(ReplaceFile, CopyThatCannotBeFlushedReplacesNothing)
{
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "needs /dev/full";
    }
    TempDir dir;
    const std::string target = (dir / "GAMEPC").string();
    writeFileText(target, "old");
    TempFileRegistry registry;
    std::ifstream in(target, std::ios::binary);
    std::ofstream out("/dev/full", std::ios::binary);
    out << "buffered bytes that only the close tries to write";
    ASSERT_TRUE(out.good());
    expectError<std::runtime_error>([&] { registry.replaceFile(in, out, "/dev/full", target); },
                                    "Write error in /dev/full");
    EXPECT_EQ(readFileText(target), "old");
}

TEST(CleanUp, DeletesRegisteredCopiesAndSkipsMissingOnes)
{
    TempDir dir;
    const std::string path = (dir / "GAMEPC").string();
    TempFileRegistry registry;
    const std::string made = registry.reserveTempName(path);
    writeFileText(made, "unfinished");
    registry.reserveTempName((dir / "SIMON.GME").string()); // its copy was never created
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
    std::filesystem::create_directory(stuck);
    writeFileText(dir / "GAMEPC~~tmp00" / "inside", "x");
    const std::string second = registry.reserveTempName(path);
    writeFileText(second, "unfinished");
    const std::string err = testing_support::captureStderr([&] { registry.cleanUp(); });
    EXPECT_EQ(err, "Cannot remove " + stuck + "\n");
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_TRUE(registry.registeredPaths().empty());
}

TEST(CleanUp, RunsWhenTheRegistryEnds)
{
    TempDir dir;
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
