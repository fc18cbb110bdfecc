// The built lumivane recording frames under a 24-bit virtual X screen (each test runs on a
// fresh one, through underXvfb.sh), checked pixel by pixel against the scene's geometry.
// LUMIVANE_BINARY names the program. Frame counts stay small; the page cycle is the one long
// run here (the full run has a program of its own, fullRunFramesTest.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "intro/scene/logic/sceneAnimation.h"
#include "tests/recording/frameImage.h"
#include "tests/recording/recordedRun.h"
#include "tests/support/testing.h"

namespace {

using scene_testing::FrameImage;
using scene_testing::Pixel;
using scene_testing::WindowPoint;
using testing_support::TempDir;

constexpr std::uint32_t seed = scene_testing::recordingSeed;

using scene_testing::countDifferent;
using scene_testing::pageFile;
using scene_testing::Recording;

const std::string tildes(44, '~');

// The cloth as drawn in frame k: the pose and the wave grid the pure animation gives.
struct ClothFrame {
    scene::logic::FramePose pose;
    scene::logic::Grid grid;
};

ClothFrame clothOfFrame(int k)
{
    auto state = std::make_unique<scene::logic::IntroState>();
    scene::logic::SceneRandom random(seed);
    scene::logic::setUpSceneState(*state, random);
    for (int frame = 0; frame < k; ++frame)
        scene::logic::advanceScene(*state, random);
    ClothFrame cloth;
    cloth.pose = scene::logic::beginFrame(*state);
    cloth.grid = state->waveGrid;
    return cloth;
}

WindowPoint projectClothPoint(const ClothFrame& cloth, double x, double y, double z)
{
    const double angle = cloth.pose.tilt * M_PI / 180.0;
    const double s = cloth.pose.scale;
    const double lift = (cloth.pose.slide ? cloth.pose.slideOffset : 0.0) +
                        (cloth.pose.reset ? scene::logic::resetLift : 0.0);
    return scene_testing::projectEyePoint(s * (std::cos(angle) * x - std::sin(angle) * y),
                                          s * (std::sin(angle) * x + std::cos(angle) * y) + lift,
                                          s * z - 13.0);
}

WindowPoint projectGridPoint(const ClothFrame& cloth, const scene::logic::GridPoint& p)
{
    return projectClothPoint(cloth, p.x, p.y, p.z);
}

WindowPoint cellCentre(const ClothFrame& cloth, int i, int j)
{
    double x = 0.0;
    double y = 0.0;
    for (const auto& [di, dj] : {std::pair{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
        const WindowPoint corner = projectGridPoint(cloth, cloth.grid[i + di][j + dj]);
        x += corner.x / 4;
        y += corner.y / 4;
    }
    return {x, y};
}

const Pixel* pixelAt(const FrameImage& image, const WindowPoint& point)
{
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    return image.contains(x, y) ? &image.at(x, y) : nullptr;
}

// Points 1.5 cells beyond each border point of the cloth, in the cloth's own plane.
std::vector<WindowPoint> pointsAroundCloth(const ClothFrame& cloth)
{
    std::vector<WindowPoint> points;
    auto beyond = [&](const scene::logic::GridPoint& edge, const scene::logic::GridPoint& inner) {
        points.push_back(projectClothPoint(cloth, 2.5 * edge.x - 1.5 * inner.x,
                                           2.5 * edge.y - 1.5 * inner.y,
                                           2.5 * edge.z - 1.5 * inner.z));
    };
    for (int k = 2; k < scene::logic::gridSize - 2; ++k) {
        beyond(cloth.grid[0][k], cloth.grid[1][k]);
        beyond(cloth.grid[44][k], cloth.grid[43][k]);
        beyond(cloth.grid[k][0], cloth.grid[k][1]);
        beyond(cloth.grid[k][44], cloth.grid[k][43]);
    }
    return points;
}

int countWhite(const FrameImage& image, const std::vector<WindowPoint>& points)
{
    int white = 0;
    for (const WindowPoint& point : points) {
        const Pixel* pixel = pixelAt(image, point);
        white += pixel != nullptr && pixel->white() ? 1 : 0;
    }
    return white;
}

TEST(RecordedFrames, FirstFrameShowsTheSmallClothAtTheCentreBeforeTheBackdrop)
{
    // Every character cell of every page is "~": the cloth shows as solid white.
    const Recording run(pageFile([](int) { return tildes; }), {"--frames", "1"});
    const FrameImage frame = run.frame(0);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);

    // Scale 0.1, no tilt, depth 13: x from -0.45 to 0.43, y from -0.45 to 0.35 where the text
    // rows are (the top four rows of the cloth stay blank).
    const WindowPoint low = scene_testing::projectEyePoint(-0.45, -0.45, -13);
    const WindowPoint high = scene_testing::projectEyePoint(0.43, 0.35, -13);
    int inside = 0;
    int insideWhite = 0;
    for (int y = static_cast<int>(high.y) + 1; y < static_cast<int>(low.y) - 1; ++y) {
        for (int x = static_cast<int>(low.x) + 1; x < static_cast<int>(high.x) - 1; ++x) {
            ++inside;
            insideWhite += frame.at(x, y).white() ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 30 * 30);
    EXPECT_EQ(insideWhite, inside);
    int ring = 0;
    int ringWhite = 0;
    const int clothTop = static_cast<int>(scene_testing::projectEyePoint(0, 0.43, -13).y);
    for (int x = static_cast<int>(low.x) - 3; x < high.x + 3; ++x) {
        for (const int y : {clothTop - 3, static_cast<int>(low.y) + 3}) {
            ++ring;
            ringWhite += frame.at(x, y).white() ? 1 : 0;
        }
    }
    EXPECT_LT(ringWhite, ring / 10);

    // The backdrop fills the height; the clear colour shows in bands 30 pixels wide.
    for (int y = 0; y < 480; ++y) {
        for (const int x : {0, 29, 610, 639})
            ASSERT_TRUE(frame.at(x, y).black()) << x << ", " << y;
        for (const int x : {31, 320, 608})
            ASSERT_FALSE(frame.at(x, y).black()) << x << ", " << y;
    }
}

TEST(RecordedFrames, GrownClothCoversTheAreaItsGeometryGives)
{
    const Recording run(pageFile([](int) { return tildes; }), {"--frames", "186", "--keep", "185"});
    const FrameImage frame = run.frame(185);
    const ClothFrame cloth = clothOfFrame(185);
    ASSERT_EQ(cloth.pose.scale, 1.0f);
    ASSERT_NEAR(cloth.pose.tilt, -6.55, 0.01);
    // Page rows 0 to 39 carry the text; rows 40 to 43 stay blank, cloth under grey.
    int white = 0;
    int blankWhite = 0;
    for (int i = 0; i < scene::logic::cellCount; ++i) {
        for (int j = 0; j < scene::logic::cellCount; ++j) {
            const Pixel* pixel = pixelAt(frame, cellCentre(cloth, i, j));
            ASSERT_NE(pixel, nullptr);
            (j < 40 ? white : blankWhite) += pixel->white() ? 1 : 0;
        }
    }
    EXPECT_EQ(white, 44 * 40);
    EXPECT_EQ(blankWhite, 0);
    const auto around = pointsAroundCloth(cloth);
    EXPECT_LT(countWhite(frame, around), static_cast<int>(around.size()) / 10);
}

TEST(RecordedFrames, TildeLinesShowWhiteBlocksWhereTheirCellsProject)
{
    // Row 39 (the first line) and row 10 are "~", the rest blank.
    const Recording run(pageFile([](int line) { return line == 0 || line == 29 ? tildes : ""; }),
                        {"--frames", "186", "--keep", "185"});
    const FrameImage frame = run.frame(185);
    const ClothFrame cloth = clothOfFrame(185);
    for (int row = 0; row < scene::logic::pageRows; ++row) {
        int white = 0;
        for (int column = 0; column < scene::logic::cellCount; ++column) {
            const Pixel* pixel = pixelAt(frame, cellCentre(cloth, column, row));
            white += pixel != nullptr && pixel->white() ? 1 : 0;
        }
        if (row == 39 || row == 10)
            EXPECT_EQ(white, 44) << "row " << row;
        else
            EXPECT_LT(white, 3) << "row " << row;
    }
}

TEST(RecordedFrames, SpaceCyclesThePagesAndOnlyPagesZeroOneAndSixShowThePicture)
{
    // Blank pages and a hidden swarm: every later page grows in exactly the same way, so its
    // grown frame differs from another's only by the page picture. Space is pressed in the
    // frame in which each page has grown (180, then every 290 frames).
    std::vector<std::string> args{"--frames", "2211", "--press", "0:s"};
    std::string keep;
    for (int k = 0; k <= 7; ++k) {
        const int grown = 180 + 290 * k;
        args.insert(args.end(), {"--press", std::to_string(grown) + ":space"});
        keep += (k > 0 ? "," : "") + std::to_string(grown);
    }
    args.insert(args.end(), {"--keep", keep});
    const TempDir traceDir;
    setenv("LUMIVANE_TRACE", (traceDir / "trace").c_str(), 1);
    const Recording run(pageFile([](int) { return ""; }), args);
    unsetenv("LUMIVANE_TRACE");

    std::vector<std::string> pageLines;
    std::istringstream trace(testing_support::readFileText(traceDir / "trace"));
    for (std::string line; std::getline(trace, line);) {
        if (line.rfind("page ", 0) == 0)
            pageLines.push_back(line);
    }
    std::vector<std::string> expected;
    for (int k = 0; k <= 7; ++k)
        expected.push_back("page " + std::to_string(k % 7) + " frame " + std::to_string(k * 290));
    EXPECT_EQ(pageLines, expected);

    auto grownFrame = [&](int k) { return run.frame(180 + 290 * k); };
    const FrameImage plain = grownFrame(2);
    for (const int page : {3, 4, 5})
        EXPECT_EQ(countDifferent(grownFrame(page), plain), 0) << "page " << page;
    const ClothFrame cloth = clothOfFrame(180 + 290); // page 1 grown: same pose on every later page
    struct Shown {
        int k;
        std::string name;
    };
    for (const Shown& shown : {Shown{1, "page 1"}, Shown{6, "page 6"}, Shown{7, "page 0 again"}}) {
        SCOPED_TRACE(shown.name);
        const FrameImage frame = grownFrame(shown.k);
        int inPicture = 0;
        int outside = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (frame.at(x, y) == plain.at(x, y))
                    continue;
                // Inside the picture's cells (11 to 33 along x, 2 to 24 along y)?
                const WindowPoint a = projectGridPoint(cloth, cloth.grid[11][2]);
                const WindowPoint b = projectGridPoint(cloth, cloth.grid[33][24]);
                const bool within = x >= std::min(a.x, b.x) - 12 && x <= std::max(a.x, b.x) + 12 &&
                                    y >= std::min(a.y, b.y) - 12 && y <= std::max(a.y, b.y) + 12;
                (within ? inPicture : outside) += 1;
            }
        }
        EXPECT_GT(inPicture, 2000);
        EXPECT_EQ(outside, 0);
    }
    EXPECT_GT(countDifferent(grownFrame(1), grownFrame(6)), 1000);
    EXPECT_GT(countDifferent(grownFrame(1), grownFrame(7)), 1000);
}

// The frame in which a slid-out page resets draws the next page, small and flat: page 0 is
// solid white, page 1 has no text, so the old page would show there as a white square.
TEST(RecordedFrames, TheFrameThatResetsASlidOutPageShowsTheNextPage)
{
    std::string pages;
    for (int line = 0; line < 40; ++line)
        pages += scene_testing::pageLine(tildes);
    pages += "#\r\n" + pageFile([](int) { return ""; });
    const Recording run(
        pages, {"--frames", "291", "--keep", "180,290", "--press", "0:s", "--press", "180:space"});
    // The reset page, at scale 0.099 and almost in place, lies within 0.5 of the view's axis.
    const WindowPoint low = scene_testing::projectEyePoint(-0.5, -0.5, -13);
    const WindowPoint high = scene_testing::projectEyePoint(0.5, 0.5, -13);
    auto whiteInTheMiddle = [&](const FrameImage& frame) {
        int white = 0;
        for (int y = static_cast<int>(high.y); y <= static_cast<int>(low.y); ++y) {
            for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x)
                white += frame.at(x, y).white() ? 1 : 0;
        }
        return white;
    };
    // Page 0 grown; then, at the reset, a square of some 900 white pixels if it were the old
    // page, and only the few of the quill in page 1's picture.
    EXPECT_GT(whiteInTheMiddle(run.frame(180)), 1000);
    EXPECT_LT(whiteInTheMiddle(run.frame(290)), 20);
}

// What the backdrop says, "LUMIVANE" and the caption, reads whole while a page is shown: every
// pixel of its lettering in the second frame, when the page is still small, is drawn alike in
// every frame of the grown page, through a whole swing of the curling corner. Lettering is
// gold and comes in strokes: a gold pixel with gold on most of the 5 x 5 pixels around it (a
// star is too small for that).
TEST(RecordedFrames, TheBackdropsLetteringReadsWholeBesideAGrownPage)
{
    std::vector<int> shown;
    for (int k = 181; k < 181 + 320; k += 4)
        shown.push_back(k);
    std::string keep = "1";
    for (const int k : shown)
        keep += "," + std::to_string(k);
    const Recording run(scene_testing::readShippedPageFile(),
                        {"--frames", "501", "--keep", keep, "--press", "0:s"});
    const FrameImage small = run.frame(1);
    auto gold = [&](int x, int y) {
        const Pixel& p = small.at(x, y);
        return p.r >= 200 && p.g >= 140 && p.b <= 215 && p.r - p.b >= 40;
    };
    std::vector<std::pair<int, int>> lettering;
    int upper = 0;
    for (int y = 2; y < small.height - 2; ++y) {
        for (int x = 2; x < small.width - 2; ++x) {
            int around = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx)
                    around += gold(x + dx, y + dy) ? 1 : 0;
            }
            if (gold(x, y) && around >= 13) {
                lettering.emplace_back(x, y);
                upper += y < small.height / 2 ? 1 : 0;
            }
        }
    }
    // Both the title above and the caption below.
    EXPECT_GT(upper, 1000);
    EXPECT_GT(static_cast<int>(lettering.size()) - upper, 200);
    for (const int k : shown) {
        const FrameImage frame = run.frame(k);
        int covered = 0;
        for (const auto& [x, y] : lettering)
            covered += frame.at(x, y) == small.at(x, y) ? 0 : 1;
        EXPECT_EQ(covered, 0) << "frame " << k << " covers " << covered << " of "
                              << lettering.size() << " pixels of lettering";
    }
}

TEST(RecordedFrames, HiddenSwarmIsGoneAndComesBackWhereItStopped)
{
    const std::string pages = pageFile([](int line) { return line % 2 == 0 ? "abc def" : ""; });
    const std::vector<std::string> common{"--frames", "212", "--keep", "195,201,211"};
    auto with = [&](std::vector<std::string> extra) {
        extra.insert(extra.begin(), common.begin(), common.end());
        return extra;
    };
    const Recording shown(pages, common);
    const Recording paused(pages, with({"--press", "190:s", "--press", "200:s"}));
    const Recording hidden(pages, with({"--press", "0:s"}));

    // Gone: the paused run draws what the run without spheres draws.
    EXPECT_EQ(countDifferent(paused.frame(195), hidden.frame(195)), 0);

    // The swarm is magenta: where it adds light, it adds red and blue alike and no green.
    const FrameImage withSwarm = shown.frame(195);
    const FrameImage without = hidden.frame(195);
    int swarmPixels = 0;
    int magenta = 0;
    for (std::size_t k = 0; k < withSwarm.pixels.size(); ++k) {
        const Pixel& p = withSwarm.pixels[k];
        const Pixel& q = without.pixels[k];
        if (p == q)
            continue;
        ++swarmPixels;
        magenta += p.g == q.g && std::abs((p.r - q.r) - (p.b - q.b)) <= 2 ? 1 : 0;
    }
    EXPECT_GT(swarmPixels, 100);
    EXPECT_GE(magenta, swarmPixels * 9 / 10);

    // Back where it stopped: ten frames late, the paused swarm draws what the shown one drew.
    // Only the curling corner moved meanwhile; its pixels are left out.
    const FrameImage base201 = hidden.frame(201);
    const FrameImage base211 = hidden.frame(211);
    const FrameImage late = paused.frame(211);
    const FrameImage early = shown.frame(201);
    int compared = 0;
    int different = 0;
    for (std::size_t k = 0; k < late.pixels.size(); ++k) {
        if (!(base201.pixels[k] == base211.pixels[k]))
            continue;
        ++compared;
        different += late.pixels[k] == early.pixels[k] ? 0 : 1;
    }
    EXPECT_GT(compared, 640 * 480 * 9 / 10);
    EXPECT_EQ(different, 0);
    EXPECT_GT(countDifferent(late, base211), 100);
}

TEST(RecordedFrames, MusicOfTheFramesIsTheSongUntilMStopsIt)
{
    const Recording run(pageFile([](int) { return ""; }),
                        {"--frames", "90", "--keep", "0", "--press", "59:m"});
    const testing_support::Bytes wav = testing_support::readFileBytes(run.path("out/music.wav"));
    ASSERT_EQ(wav.size(), 44u + 90u * 735u * 4u);
    const std::string riff(wav.begin(), wav.begin() + 4);
    EXPECT_EQ(riff, "RIFF");
    auto frameIsSilent = [&](int video) {
        const std::size_t begin = 44 + static_cast<std::size_t>(video) * 735 * 4;
        return std::all_of(wav.begin() + static_cast<long>(begin),
                           wav.begin() + static_cast<long>(begin + 735 * 4),
                           [](std::uint8_t byte) { return byte == 0; });
    };
    int sounding = 0;
    for (int video = 0; video < 60; ++video)
        sounding += frameIsSilent(video) ? 0 : 1;
    EXPECT_GT(sounding, 30);
    for (int video = 61; video < 90; ++video)
        EXPECT_TRUE(frameIsSilent(video)) << video;

    // The 60 frames before M are one second of the song, as the XM renderer makes it.
    const TempDir dir;
    const auto rendered = testing_support::runProgram(
        XMRENDER_BINARY, {SONG_FILE, (dir / "song.wav").string(), "--seconds", "2"}, dir.path());
    ASSERT_EQ(rendered.exitStatus, 0) << rendered.err;
    const testing_support::Bytes song = testing_support::readFileBytes(dir / "song.wav");
    ASSERT_EQ(song.size(), 44u + 2u * 44100u * 4u);
    EXPECT_TRUE(std::equal(song.begin() + 44, song.begin() + 44 + 44100 * 4, wav.begin() + 44));

    // Then, in frame 60, the song goes on for 10 ms, its gain falling in a straight line from
    // 1 to 0, and silence follows: no step larger than the song's own and the fade's slope
    // (a full-scale sample over 441 frames).
    auto sampleAt = [](const testing_support::Bytes& bytes, std::size_t index) {
        const std::size_t at = 44 + 2 * index;
        return static_cast<int>(static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8)));
    };
    constexpr int fade = 441;
    int largestSongStep = 0;
    int largestStep = 0;
    for (int frame = 0; frame < fade + 1; ++frame) {
        for (int channel = 0; channel < 2; ++channel) {
            const std::size_t index = (44100u + static_cast<std::size_t>(frame)) * 2 + channel;
            const int want = sampleAt(song, index) * std::max(fade - frame, 0) / fade;
            EXPECT_EQ(sampleAt(wav, index), want) << "frame " << frame << " of the fade";
            largestSongStep = std::max(largestSongStep,
                                       std::abs(sampleAt(song, index) - sampleAt(song, index - 2)));
            largestStep =
                std::max(largestStep, std::abs(sampleAt(wav, index) - sampleAt(wav, index - 2)));
        }
    }
    EXPECT_GT(largestSongStep, 0);
    EXPECT_LE(largestStep, largestSongStep + 32768 / fade);
    EXPECT_TRUE(std::all_of(wav.begin() + 44 + (44100 + fade) * 4, wav.begin() + 44 + 61 * 735 * 4,
                            [](std::uint8_t byte) { return byte == 0; }));
}

} // namespace
