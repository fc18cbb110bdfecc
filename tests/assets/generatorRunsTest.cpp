/*
 * Runs the asset generators as separate programs and compares what they write with the committed
 * files. generators() lists those whose path macro the build defines, and both tests go through
 * that list with a fresh temporary directory for each program. The first covers a correct run, the
 * second the error exits.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace {

using namespace testing_support;

const std::filesystem::path assetDir = INTRO_ASSET_DIR;
const std::string fontFile = INTRO_ASSET_FONT;

struct Generator {
    std::string program;
    // The program wants the font file's path as a second argument, after the output directory.
    bool takesFont;
    std::vector<std::string> outputs; // paths under intro/assets
};

std::vector<Generator> generators()
{
    std::vector<Generator> list;
#ifdef MAKEPAGEFILE_PATH
    list.push_back({MAKEPAGEFILE_PATH, false, {"simon.txt"}});
#endif
#ifdef MAKEFONT_PATH
    list.push_back({MAKEFONT_PATH, true, {"pictures/DATA_FONT.tga"}});
#endif
#ifdef MAKECLOTH_PATH
    list.push_back({MAKECLOTH_PATH, false, {"pictures/DATA_BACK.tga"}});
#endif
#ifdef MAKEBACKDROP_PATH
    list.push_back({MAKEBACKDROP_PATH, true, {"pictures/DATA_LOGO.tga"}});
#endif
#ifdef MAKEPAGEPICTURES_PATH
    list.push_back({MAKEPAGEPICTURES_PATH,
                    false,
                    {"pictures/DATA_1.tga", "pictures/DATA_3.tga", "pictures/DATA_2.tga"}});
#endif
#ifdef MAKEICON_PATH
    list.push_back({MAKEICON_PATH, false, {"pictures/TEST_ICON.tga", "pictures/TEST_ICON.ico"}});
#endif
    return list;
}

// Generators write straight into the directory they are given, so "pictures/DATA_1.tga" is looked
// for there as "DATA_1.tga".
std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

TEST(GeneratorRuns, EachGeneratorWritesExactlyTheCommittedFiles)
{
    for (const Generator& generator : generators()) {
        SCOPED_TRACE(generator.program);
        // Counts as a failure, not a skip, but the remaining generators still run.
        if (generator.takesFont && !std::filesystem::exists(fontFile)) {
            ADD_FAILURE() << "font file missing: " << fontFile;
            continue;
        }
        TempDir dir;
        std::vector<std::string> args = {dir.path().string()};
        if (generator.takesFont) {
            args.push_back(fontFile);
        }
        const ProgramResult result = runProgram(generator.program, args, dir.path());
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");

        std::vector<std::string> expectedNames;
        for (const std::string& output : generator.outputs) {
            SCOPED_TRACE(output);
            expectedNames.push_back(fileName(output));
            // EXPECT_TRUE on the comparison keeps a mismatch from printing both files' bytes.
            EXPECT_TRUE(readFileBytes(dir / fileName(output)) == readFileBytes(assetDir / output))
                << "the committed file differs from a fresh run of its generator";
        }
        // The comparison depends on order, and the page pictures are listed as 1, 3, 2. It also
        // fails on any extra file left behind.
        std::sort(expectedNames.begin(), expectedNames.end());
        EXPECT_EQ(dir.entries(), expectedNames);
    }
}

TEST(GeneratorRuns, WrongCommandLineOrMissingFontIsAnError)
{
    for (const Generator& generator : generators()) {
        SCOPED_TRACE(generator.program);
        TempDir dir;
        // Status 2 stands for a wrong command line, status 1 for a run that could not read the
        // font or write its output.
        const ProgramResult noArgs = runProgram(generator.program, {}, dir.path());
        EXPECT_EQ(noArgs.exitStatus, 2);
        EXPECT_NE(noArgs.err.find("usage: "), std::string::npos);
        if (generator.takesFont) {
            const ProgramResult noFont = runProgram(
                generator.program, {dir.path().string(), (dir / "none.ttf").string()}, dir.path());
            EXPECT_EQ(noFont.exitStatus, 1);
            EXPECT_NE(noFont.err.find("none.ttf"), std::string::npos) << noFont.err;
        }
        // A directory that does not exist must be reported, not created.
        std::vector<std::string> missingDir = {(dir / "missing").string()};
        if (generator.takesFont) {
            missingDir.push_back(fontFile);
        }
        const ProgramResult noDir = runProgram(generator.program, missingDir, dir.path());
        EXPECT_EQ(noDir.exitStatus, 1);
        EXPECT_NE(noDir.err.find("can't write"), std::string::npos) << noDir.err;
        // Covers all the failed runs above: none may leave a file or directory behind.
        EXPECT_TRUE(dir.entries().empty());
    }
}

} // namespace
