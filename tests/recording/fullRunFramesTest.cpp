// The full run: all seven pages and page 0 again, each growing, shown, sliding out and reset,
// recorded once (by this program's --record-full-run, the CTest fixture
// lumivane_full_run_record) and read by every test here; each test records only the variant
// it compares with it. Run through underXvfb.sh, as the short frame tests are.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/recording/recordedRun.h"

namespace {

using scene_testing::FrameImage;
using scene_testing::Pixel;
using scene_testing::Recording;
using testing_support::TempDir;

// The swarm is hidden across a slide-out and a reset and shown again while a page grows.
// Space is pressed in the frame in which each page has grown, so page k slides out in frames
// 181 + 290 k to 290 + 290 k.
std::vector<std::string> fullRunArguments()
{
    std::vector<std::string> args{"--frames", "2220",  "--press", "250:s",  "--press", "300:s",
                                  "--press",  "700:m", "--press", "1000:s", "--press", "1400:s"};
    for (int k = 0; k < 7; ++k)
        args.insert(args.end(), {"--press", std::to_string(180 + 290 * k) + ":space"});
    return args;
}

bool slidingOut(int frame)
{
    const int inCycle = frame % 290;
    return frame < 290 * 7 && (inCycle > 180 || (inCycle == 0 && frame > 0));
}

// Every frame of the first page cycle (growing, shown, sliding out, reset, the next page
// growing) and every fourth frame after it: enough to see all seven pages and their
// pictures, while the run's frames stay a few hundred megabytes.
std::vector<int> fullRunFrames()
{
    std::vector<int> frames;
    for (int k = 0; k < 2220; ++k) {
        if (k <= 520 || k % 4 == 0)
            frames.push_back(k);
    }
    return frames;
}

std::string keepList(const std::vector<int>& frames)
{
    std::string list;
    for (const int k : frames)
        list += (list.empty() ? "" : ",") + std::to_string(k);
    return list;
}

std::vector<std::string> fullRunRecordingArguments(const std::vector<std::string>& extra)
{
    std::vector<std::string> args = fullRunArguments();
    args.insert(args.end(), {"--keep", keepList(fullRunFrames())});
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

Recording fullRun(const std::vector<std::string>& extra)
{
    return Recording(scene_testing::readShippedPageFile(), fullRunRecordingArguments(extra));
}

const std::filesystem::path sharedRun = FULL_RUN_DIR;
const std::filesystem::path sharedRunComplete = sharedRun / "complete";

// The recording the fixture made; a failure when there is none (the tests are run without
// the fixture).
Recording sharedFullRun()
{
    EXPECT_TRUE(std::filesystem::exists(sharedRunComplete))
        << "no full run in " << sharedRun
        << ": the CTest fixture lumivane_full_run_record records it";
    return Recording(sharedRun);
}

int recordSharedFullRun()
{
    std::error_code ignored;
    std::filesystem::remove_all(sharedRun, ignored);
    std::filesystem::create_directories(sharedRun);
    const auto result = scene_testing::recordInto(sharedRun, scene_testing::readShippedPageFile(),
                                                  fullRunRecordingArguments({}));
    if (result.exitStatus != 0) {
        std::fprintf(stderr, "the full run failed (exit %d): %s\n", result.exitStatus,
                     result.err.c_str());
        return 1;
    }
    testing_support::writeFileText(sharedRunComplete, "");
    return 0;
}

std::uint64_t pixelHash(const FrameImage& image)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a, 64 bits
    for (const Pixel& p : image.pixels) {
        for (const std::uint8_t byte : {p.r, p.g, p.b}) {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

std::string hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The pixels of the known frames belong to one renderer: llvmpipe of Mesa 22.3.6 on LLVM
// 15.0.6, as Debian 12 packages them. What the machine has, as dpkg names it.
std::string rendererPackages()
{
    const TempDir dir;
    const auto info = testing_support::runProgram(
        "/usr/bin/dpkg-query", {"-W", "-f=${Version}\\n", "libgl1-mesa-dri", "libllvm15"},
        dir.path());
    return info.exitStatus == 0 ? info.out : "";
}

bool knownRenderer(const std::string& packages)
{
    return packages.rfind("22.3.6-", 0) == 0 && packages.find("\n1:15.0.6-") != std::string::npos;
}

TEST(FullRunFrames, EveryFrameIsAsTheArrayPathFirstDrewIt)
{
    // FRAME_HASHES_OUT=FILE writes the hashes of the frames instead of checking them: how the
    // known hashes are made, once, whenever frames change on purpose.
    const char* writeTo = std::getenv("FRAME_HASHES_OUT");
    const std::string packages = rendererPackages();
    if (writeTo == nullptr && !knownRenderer(packages)) {
        // A CI machine that lost the renderer must not drop the pixel check without a word.
        const char* ci = std::getenv("CI");
        const std::string why = "the known frames are llvmpipe's of Mesa 22.3.6 on LLVM 15.0.6; "
                                "the packages here are: " +
                                packages;
        if (ci != nullptr && *ci != '\0')
            FAIL() << why;
        GTEST_SKIP() << why;
    }
    const Recording run = sharedFullRun();
    std::string hashes;
    for (const int k : fullRunFrames())
        hashes += std::to_string(k) + " " + hex(pixelHash(run.frame(k))) + "\n";
    if (writeTo != nullptr) {
        testing_support::writeFileText(writeTo, hashes);
        return;
    }
    const std::string known = testing_support::readFileText(KNOWN_FRAME_HASHES);
    std::istringstream expected(known);
    std::istringstream drawn(hashes);
    int compared = 0;
    int different = 0;
    for (std::string want, got; std::getline(expected, want) && std::getline(drawn, got);) {
        ++compared;
        if (got != want && ++different <= 10)
            ADD_FAILURE() << "frame hash " << got << ", known " << want;
    }
    EXPECT_EQ(compared, static_cast<int>(fullRunFrames().size()));
    EXPECT_EQ(different, 0);
}

TEST(FullRunFrames, OneTextureUnitDrawsWhatTwoDo)
{
    // Two units: the cloth and its text in one pass wherever the cloth does not fold; one
    // unit: always two passes, as OpenGL 1.1 offers.
    const Recording two = sharedFullRun();
    setenv("LUMIVANE_SINGLE_TEXTURE", "1", 1);
    const Recording one = fullRun({});
    unsetenv("LUMIVANE_SINGLE_TEXTURE");
    for (const int k : fullRunFrames()) {
        int largest = 0;
        ASSERT_EQ(scene_testing::countDifferent(two.frame(k), one.frame(k), &largest), 0)
            << "frame " << k << ", largest difference " << largest;
    }
}

// The frames of the full run in which the swarm is hidden (S at 250 and 1000, again at 300
// and 1400), with a frame to spare at each end.
bool swarmHidden(int frame)
{
    return (frame > 251 && frame < 300) || (frame > 1001 && frame < 1400);
}

TEST(FullRunFrames, FastAndPlainPathsDrawTheSamePixelsUntilTheClothSlidesOut)
{
    // The plain path hands llvmpipe its points in immediate mode, the fast path in arrays, and
    // the driver cuts them into batches of its own. A batch with a point outside the view goes
    // through the clipping stage, the others straight to triangle set-up, and the two cut a
    // quad into triangles differently; OpenGL leaves that cut to the driver, and it shows only
    // in the cells whose points do not lie in one plane (the crease of the flapped lower left
    // corner). So while the cloth slides out across the bottom of the view the paths may part
    // there, by a few levels in a few hundred pixels. The fast path's swarm is one batch in
    // clip coordinates that the plain path's matrices would give, rounded apart now and then:
    // a sphere's pixel may differ by one level, no more. In every other frame, and wherever
    // the swarm is hidden, the paths agree byte for byte.
    const Recording fast = sharedFullRun();
    const Recording plain = fullRun({"--immediate"});
    int differentFrames = 0;
    for (const int k : fullRunFrames()) {
        int largest = 0;
        const int different =
            scene_testing::countDifferent(fast.frame(k), plain.frame(k), &largest);
        differentFrames += different > 0 ? 1 : 0;
        if (slidingOut(k)) {
            EXPECT_LE(different, 400) << "frame " << k;
            EXPECT_LE(largest, 32) << "frame " << k;
        } else if (swarmHidden(k)) {
            EXPECT_EQ(different, 0) << "frame " << k << ", largest difference " << largest;
        } else {
            EXPECT_LE(largest, 1) << "frame " << k << ", " << different << " pixels differ";
            EXPECT_LE(different, 20) << "frame " << k;
        }
    }
    EXPECT_LT(differentFrames, 60);
}

} // namespace

// --record-full-run records the run the tests share (into FULL_RUN_DIR) and ends; otherwise
// the tests run.
int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--record-full-run")
        return recordSharedFullRun();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
