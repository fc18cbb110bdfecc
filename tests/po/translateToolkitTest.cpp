// The exported PO files through translate-toolkit's converters, which keep no msgctxt: the
// references (#: GAMEPC:0x0004) are what tells entries of one source text apart there, so a
// CSV edit of each comes back to its own entry. Without translate-toolkit the test is skipped,
// except in CI (CI set), where it fails.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/po/poRun.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"

namespace po_test {

namespace {

using builders::GameDirBuilder;
using namespace testing_support;

ProgramResult runTool(const std::filesystem::path& dir, const std::string& tool,
                      const std::vector<std::string>& args)
{
    std::vector<std::string> all = {tool};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram("/usr/bin/env", all, dir);
}

// The CSV text with the empty target of the row whose location is location set to target.
std::string withTarget(std::string csv, const std::string& location, const std::string& target)
{
    const std::string row = "\"" + location + "\",\"Ja\",\"\"";
    const std::size_t at = csv.find(row);
    EXPECT_NE(at, std::string::npos) << location;
    csv.replace(at, row.size(), "\"" + location + "\",\"Ja\",\"" + target + "\"");
    return csv;
}

TEST(TranslateToolkit, ACsvRoundTripKeepsTheEditOfEachEntryOfOneSource)
{
    if (!haveProgram("po2csv") || !haveProgram("csv2po")) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << "translate-toolkit is not installed (scripts/install-deps.sh)";
        }
        GTEST_SKIP() << "translate-toolkit is not installed";
    }
    TempDir dir;
    prepareDirs(dir.path(),
                GameDirBuilder().textBlock({"Ja", "Nein", "Ja"}).textResource(1, {"Ja"}));
    ASSERT_EQ(runQuillmark(dir.path(), {"-oP"}).err, "");
    for (const std::string name : {"out/GAMEPC.po", "out/SIMON.po"}) {
        ASSERT_EQ(
            runTool(dir.path(), "po2csv", {"--progress=none", name, name + ".csv"}).exitStatus, 0);
    }
    writeFileText(
        dir / "out/GAMEPC.po.csv",
        withTarget(withTarget(readFileText(dir / "out/GAMEPC.po.csv"), "GAMEPC:0x0000", "Da"),
                   "GAMEPC:0x0002", "Aga"));
    writeFileText(dir / "out/SIMON.po.csv", withTarget(readFileText(dir / "out/SIMON.po.csv"),
                                                       "SIMON.GME:0x8000", "Konechno"));
    for (const std::string name : {"out/GAMEPC.po", "out/SIMON.po"}) {
        const ProgramResult back = runTool(
            dir.path(), "csv2po", {"--progress=none", "-t", name, name + ".csv", name + ".back"});
        ASSERT_EQ(back.exitStatus, 0) << back.err;
        std::filesystem::rename(dir / (name + ".back"), dir / name);
    }

    const ProgramResult imported = runQuillmark(dir.path(), {"-iP"});

    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(imported.out, banner + "3 strings translated, 1 kept, 0 fuzzy (kept)\n");
    EXPECT_EQ(readFileBytes(dir / "game/GAMEPC"),
              GameDirBuilder().textBlock({"Da", "Nein", "Aga"}).gameFileBytes());
    EXPECT_EQ(readFileBytes(dir / "game/SIMON.GME"), GameDirBuilder()
                                                         .textBlock({"Ja", "Nein", "Ja"})
                                                         .textResource(1, {"Konechno"})
                                                         .archiveBytes());
}

} // namespace

} // namespace po_test
