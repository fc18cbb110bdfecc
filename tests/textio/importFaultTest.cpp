// Fault injection for the import's rewrite of the game file and the archive. Each step of a
// rewrite is made to fail in turn with a fault that root cannot override:
//   - the copy cannot be created: the open-file limit leaves no descriptor for it;
//   - a write fails part way: the file-size limit stops the copy after a few bytes;
//   - the copy cannot be renamed over the old file: rename is wrapped at link time
//     (-Wl,--wrap=rename) and fails for one armed path.
// The old file must stay byte for byte whatever fails; an unfinished copy must go at exit, a
// finished one that could not be renamed must stay under its temporary name.

#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/support/testing.h"
#include "texttool/base/runSettings.h"
#include "texttool/base/tempFiles.h"
#include "texttool/textio/textImport.h"

namespace {

// The path for which the wrapped rename, or the wrapped open that creates a file, fails;
// empty when no fault is armed.
std::string failingRenamePath;
std::string failingCreatePath;
// Every rename the import made: its target and whether a file was there at that moment.
std::vector<std::pair<std::string, bool>> renames;

} // namespace

extern "C" {
int __real_rename(const char* from, const char* to);

int __wrap_rename(const char* from, const char* to)
{
    renames.emplace_back(to, std::filesystem::exists(to));
    if (!failingRenamePath.empty() && failingRenamePath == from) {
        errno = EXDEV;
        return -1;
    }
    return __real_rename(from, to);
}

int __real_open(const char* path, int flags, ...);

int __wrap_open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const bool nameless = (flags & O_TMPFILE) == O_TMPFILE;
    const mode_t mode =
        (flags & O_CREAT) != 0 || nameless ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
    va_end(arguments);
    // A copy is made without a name in its directory first, or created under its name.
    const std::string failing =
        nameless ? std::filesystem::path(failingCreatePath).parent_path().string()
                 : failingCreatePath;
    if (((flags & O_CREAT) != 0 || nameless) && !failingCreatePath.empty() && failing == path) {
        errno = ENOSPC;
        return -1;
    }
    return __real_open(path, flags, mode);
}
}

namespace textio_test {
namespace {

namespace fs = std::filesystem;
using builders::GameDirBuilder;
using testing_support::Bytes;
using testing_support::readFileBytes;
using testing_support::TempDir;
using testing_support::writeFileText;

enum class Target { gameFile, archive };
enum class Fault { createCopy, writePartWay, renameCopy };

// Copies of about 20 kB by default, so that a write limit of 1000 bytes stops them while
// they are written. A game file copy whose pieces all stay below 1 kB waits in the stream's
// buffer and first reaches the disk when it is closed, so a limit of 100 bytes stops it there.
constexpr std::size_t bigTail = 20000;
constexpr std::size_t smallTail = 600;
constexpr rlim_t writeLimit = 1000;
constexpr rlim_t closeLimit = 100;

GameDirBuilder gameWith(const std::string& gameString, const std::string& resourceString,
                        std::size_t tail)
{
    GameDirBuilder game;
    game.firstWord(7)
        .textBlock({gameString, "zwei"})
        .gameFileTail(Bytes(tail, 0xA5))
        .resource(0, {'r', '0'})
        .textResource(1, {resourceString, ""})
        .resource(game.layout().resourceCount - 1, Bytes(tail, 0x5A));
    return game;
}

GameDirBuilder oldGame(std::size_t tail = bigTail)
{
    return gameWith("eins", "Hallo", tail);
}

// What the edited text files below make of oldGame().
GameDirBuilder newGame(std::size_t tail = bigTail)
{
    return gameWith("EINS, edited", "Hallo, edited", tail);
}

// The settings the program's start-up makes for "-i -p dir -d dir".
quillmark::RunSettings importSettings(const fs::path& dir)
{
    return quillmark::makeRunSettings(quillmark::Game::first, dir.string(), dir.string(), false,
                                      "en");
}

// Lowers a soft resource limit for its lifetime.
class SoftLimit {
public:
    SoftLimit(int resource, rlim_t limit) : resource_(resource)
    {
        getrlimit(resource_, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        if (setrlimit(resource_, &lowered) != 0) {
            throw std::runtime_error("setrlimit failed");
        }
    }
    ~SoftLimit() { setrlimit(resource_, &saved_); }
    SoftLimit(const SoftLimit&) = delete;
    SoftLimit& operator=(const SoftLimit&) = delete;

private:
    int resource_;
    rlimit saved_{};
};

// Runs step with fault in place and returns the message of the error it throws ("" if none).
std::string runWithFault(Fault fault, rlim_t sizeLimit, const std::function<void()>& step,
                         const std::string& tempPath)
{
    // The error is looked at only once the limits are lifted: the sanitizers check the type of
    // an object they meet for the first time through a pipe, which needs two descriptors.
    std::exception_ptr failure;
    auto run = [&] {
        try {
            step();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    switch (fault) {
    case Fault::createCopy: {
        failingCreatePath = tempPath;
        run();
        failingCreatePath.clear();
        break;
    }
    case Fault::writePartWay: {
        // Writing past the limit fails with EFBIG instead of raising SIGXFSZ.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        {
            SoftLimit size(RLIMIT_FSIZE, sizeLimit);
            run();
        }
        std::signal(SIGXFSZ, previous);
        break;
    }
    case Fault::renameCopy:
        failingRenamePath = tempPath;
        run();
        failingRenamePath.clear();
        break;
    }
    if (!failure) {
        return "";
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    }
}

struct Case {
    std::string name;
    Target target;
    Fault fault;
    std::string message; // "{tmp}" and "{path}" stand for the copy's and the file's paths
    bool committed;      // whether the copy was finished when the failure came
    std::size_t tail = bigTail;
    rlim_t sizeLimit = writeLimit; // for Fault::writePartWay
};

std::string expand(std::string text, const std::string& tempPath, const std::string& path)
{
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{tmp}", tempPath},
                                     std::pair<std::string, std::string>{"{path}", path}}) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key)) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

TEST(ImportFault, EveryStepOfTheRewriteKeepsTheDataItPromises)
{
    const std::vector<Case> cases = {
        {"GameFileCopyNotCreated", Target::gameFile, Fault::createCopy, "Can't write to {tmp}",
         false},
        {"GameFileWriteFailsPartWay", Target::gameFile, Fault::writePartWay, "Write error in {tmp}",
         false},
        {"GameFileWriteFailsAtClose", Target::gameFile, Fault::writePartWay, "Write error in {tmp}",
         false, smallTail, closeLimit},
        {"GameFileCopyNotRenamed", Target::gameFile, Fault::renameCopy,
         "Cannot rename {tmp} to {path}", true},
        {"ArchiveCopyNotCreated", Target::archive, Fault::createCopy, "Can't write to {tmp}",
         false},
        {"ArchiveWriteFailsPartWay", Target::archive, Fault::writePartWay, "Write error in {tmp}",
         false},
        {"ArchiveCopyNotRenamed", Target::archive, Fault::renameCopy,
         "Cannot rename {tmp} to {path}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        oldGame(c.tail).write(dir.path());
        writeFileText(dir / "GAMEPC.TXT", "EINS, edited\nzwei\n");
        writeFileText(dir / "SIMON.TXT", "Hallo, edited\n\n");
        const quillmark::RunSettings settings = importSettings(dir.path());

        const bool archive = c.target == Target::archive;
        const fs::path target = dir / (archive ? "SIMON.GME" : "GAMEPC");
        const std::string tempPath = target.string() + "~~tmp00";
        const Bytes oldBytes = readFileBytes(target);
        const Bytes newBytes =
            archive ? newGame(c.tail).archiveBytes() : newGame(c.tail).gameFileBytes();
        if (archive) {
            // The game file is imported first and stays imported whatever the archive meets.
            quillmark::importGameTexts(settings);
        }
        const auto importStep =
            archive ? quillmark::importResourceTexts : quillmark::importGameTexts;
        const auto step = [&] { importStep(settings); };

        const std::string message = runWithFault(c.fault, c.sizeLimit, step, tempPath);
        EXPECT_EQ(message, expand(c.message, tempPath, target.string()));
        quillmark::tempFileRegistry().cleanUp(); // what the program's exit does

        EXPECT_EQ(readFileBytes(target), oldBytes);
        if (c.committed) {
            ASSERT_TRUE(fs::exists(tempPath));
            EXPECT_EQ(readFileBytes(tempPath), newBytes) << "the finished copy holds the new data";
        } else {
            EXPECT_FALSE(fs::exists(tempPath)) << "the unfinished copy is deleted at exit";
        }
        if (archive) {
            EXPECT_EQ(readFileBytes(dir / "GAMEPC"), newGame(c.tail).gameFileBytes());
        } else {
            EXPECT_EQ(readFileBytes(dir / "SIMON.GME"), oldGame(c.tail).archiveBytes());
        }
        EXPECT_TRUE(quillmark::tempFileRegistry().registeredPaths().empty());
    }
}

// Temporary names that a running import holds are skipped, or, when all are held, the import
// is refused; the leftovers of ended runs are deleted first.
TEST(ImportFault, TemporaryNamesInUseAreSkippedAndLeftoversDeleted)
{
    struct NameCase {
        std::string name;
        int inUse; // GAMEPC~~tmp00 up to this count are held by a running import
        std::string message;
    };
    const std::vector<NameCase> cases = {
        {"TwoInUse", 2, ""},
        {"AllInUse", 256, "Cannot find a free name for a temporary copy of {path}"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        oldGame().write(dir.path());
        writeFileText(dir / "GAMEPC.TXT", "EINS, edited\nzwei\n");
        const quillmark::RunSettings settings = importSettings(dir.path());
        const fs::path target = dir / "GAMEPC";
        quillmark::TempFileRegistry running;
        for (int n = 0; n < c.inUse; ++n) {
            running.reserveTempName(target.string());
        }
        if (c.inUse < 256) {
            writeFileText(target.string() + "~~tmpFF", "left by a killed run");
        }

        std::string message;
        try {
            quillmark::importGameTexts(settings);
        } catch (const std::exception& error) {
            message = error.what();
        }
        quillmark::tempFileRegistry().cleanUp();

        EXPECT_EQ(message, expand(c.message, "", target.string()));
        EXPECT_EQ(readFileBytes(target),
                  c.message.empty() ? newGame().gameFileBytes() : oldGame().gameFileBytes());
        EXPECT_EQ(dir.entries().size(), 4u + static_cast<std::size_t>(c.inUse))
            << "no copy left behind";
    }
}

// The same import without a fault, so that the expectations above are known to be the
// import's own result. Each file is replaced by one rename over it, never removed first, so
// a file exists under its name at every moment.
TEST(ImportFault, WithoutAFaultBothFilesAreReplacedInOneStepEach)
{
    TempDir dir;
    oldGame().write(dir.path());
    writeFileText(dir / "GAMEPC.TXT", "EINS, edited\nzwei\n");
    writeFileText(dir / "SIMON.TXT", "Hallo, edited\n\n");
    const quillmark::RunSettings settings = importSettings(dir.path());

    renames.clear();
    quillmark::importGameTexts(settings);
    quillmark::importResourceTexts(settings);

    using Rename = std::pair<std::string, bool>;
    EXPECT_EQ(renames, (std::vector<Rename>{{settings.gameFilePath, true},
                                            {settings.archiveFilePath, true}}));
    EXPECT_EQ(readFileBytes(dir / "GAMEPC"), newGame().gameFileBytes());
    EXPECT_EQ(readFileBytes(dir / "SIMON.GME"), newGame().archiveBytes());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"GAMEPC", "GAMEPC.TXT", "SIMON.GME",
                                                       "SIMON.TXT", "STRIPPED.TXT"}));
}

} // namespace
} // namespace textio_test
