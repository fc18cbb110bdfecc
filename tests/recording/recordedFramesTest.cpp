// The built lumivane recording frames under a 24-bit virtual X screen (each test runs on a
// fresh one, through underXvfb.sh), checked pixel by pixel against the scene's geometry.
// LUMIVANE_BINARY names the program. Frame counts stay small; the page cycle is the one long
// run.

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
#include "tests/support/testing.h"

namespace {

using scene_testing::FrameImage;
using scene_testing::Pixel;
using scene_testing::WindowPoint;
using testing_support::TempDir;

constexpr std::uint32_t seed = 7;

std::string pageLine(const std::string& text)
{
    return text + std::string(44 - text.size(), ' ') + "\r\n";
}

// Seven pages of 40 lines, each line made by lineOf(row).
template <typename LineOf>
std::string pageFile(const LineOf& lineOf)
{
    std::string file;
    for (int page = 0; page < 7; ++page) {
        for (int line = 0; line < 40; ++line)
            file += pageLine(lineOf(line));
        file += "#\r\n";
    }
    return file;
}

const std::string tildes(44, '~');

class Recording {
public:
    Recording(const std::string& pages, std::vector<std::string> args)
    {
        testing_support::writeFileText(dir_ / "simon.txt", pages);
        const char* binary = std::getenv("LUMIVANE_BINARY");
        if (binary == nullptr) {
            ADD_FAILURE() << "LUMIVANE_BINARY is not set";
            return;
        }
        std::vector<std::string> command{"-s", "KILL", "400", binary,
                                         "--record", "out", "--seed", std::to_string(seed)};
        command.insert(command.end(), args.begin(), args.end());
        // Under heavy parallel load an X connection to a fresh server now and then fails;
        // the program then says so and exits before drawing anything, and is run again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            result_ = testing_support::runProgram("/usr/bin/timeout", command, dir_.path());
            if (result_.exitStatus == 0 || result_.err.find("no display") == std::string::npos)
                break;
        }
        EXPECT_EQ(result_.exitStatus, 0) << result_.err;
    }

    FrameImage frame(int k) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame%05d.png", k);
        return scene_testing::readFrame(dir_ / "out" / name);
    }

    std::filesystem::path path(const std::string& name) const { return dir_ / name; }

private:
    TempDir dir_;
    testing_support::ProgramResult result_;
};

// The cloth as drawn in frame k: the pose and the wave grid the pure animation gives.
struct ClothFrame {
    show::FramePose pose;
    show::Grid grid;
};

ClothFrame clothOfFrame(int k)
{
    auto state = std::make_unique<show::IntroState>();
    show::SceneRandom random(seed);
    show::setUpSceneState(*state, random);
    for (int frame = 0; frame < k; ++frame)
        show::advanceScene(*state, random);
    ClothFrame cloth;
    cloth.pose = show::beginFrame(*state);
    cloth.grid = state->waveGrid;
    return cloth;
}

WindowPoint projectClothPoint(const ClothFrame& cloth, double x, double y, double z)
{
    const double angle = cloth.pose.tilt * M_PI / 180.0;
    const double s = cloth.pose.scale;
    const double lift = (cloth.pose.slide ? cloth.pose.slideOffset : 0.0) +
                        (cloth.pose.reset ? show::resetLift : 0.0);
    return scene_testing::projectEyePoint(s * (std::cos(angle) * x - std::sin(angle) * y),
                                          s * (std::sin(angle) * x + std::cos(angle) * y) + lift,
                                          s * z - 13.0);
}

WindowPoint projectGridPoint(const ClothFrame& cloth, const show::GridPoint& p)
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
    auto beyond = [&](const show::GridPoint& edge, const show::GridPoint& inner) {
        points.push_back(projectClothPoint(cloth, 2.5 * edge.x - 1.5 * inner.x,
                                           2.5 * edge.y - 1.5 * inner.y,
                                           2.5 * edge.z - 1.5 * inner.z));
    };
    for (int k = 2; k < show::gridSize - 2; ++k) {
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

// Pixels that differ between two frames of the same size.
int countDifferent(const FrameImage& a, const FrameImage& b, int* largest = nullptr)
{
    int different = 0;
    int most = 0;
    for (std::size_t k = 0; k < a.pixels.size() && k < b.pixels.size(); ++k) {
        const Pixel& p = a.pixels[k];
        const Pixel& q = b.pixels[k];
        if (p == q)
            continue;
        ++different;
        most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    if (largest != nullptr)
        *largest = most;
    return different;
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
    for (int i = 0; i < show::cellCount; ++i) {
        for (int j = 0; j < show::cellCount; ++j) {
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
    for (int row = 0; row < show::pageRows; ++row) {
        int white = 0;
        for (int column = 0; column < show::cellCount; ++column) {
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
        expected.push_back("page " + std::to_string(k % 7) + " frame " + std::to_string(k * 290 + (k > 0)));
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

// A run that shows all seven pages and page 0 again, each growing, shown, sliding out and
// reset, with the swarm hidden across a slide-out and a reset and shown again while a page
// grows. Space is pressed in the frame in which each page has grown, so page k slides out in
// frames 181 + 290 k to 290 + 290 k.
std::vector<std::string> fullRunArguments()
{
    std::vector<std::string> args{"--frames", "2220", "--press", "250:s", "--press", "300:s",
                                  "--press", "700:m", "--press", "1000:s", "--press", "1400:s"};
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

Recording fullRun(const std::vector<std::string>& extra)
{
    std::vector<std::string> args = fullRunArguments();
    args.insert(args.end(), {"--keep", keepList(fullRunFrames())});
    args.insert(args.end(), extra.begin(), extra.end());
    return Recording(testing_support::readFileText(INTRO_PAGE_FILE), args);
}

// The pixels of the known frames belong to one renderer: llvmpipe of Mesa 22.3.6 on LLVM
// 15.0.6, as Debian 12 packages them.
bool knownRenderer()
{
    const TempDir dir;
    const auto info = testing_support::runProgram(
        "/usr/bin/dpkg-query", {"-W", "-f=${Version}\\n", "libgl1-mesa-dri", "libllvm15"},
        dir.path());
    return info.exitStatus == 0 && info.out.rfind("22.3.6-", 0) == 0 &&
           info.out.find("\n1:15.0.6-") != std::string::npos;
}

TEST(RecordedFrames, EveryFrameOfAFullRunIsAsTheArrayPathFirstDrewIt)
{
    // FRAME_HASHES_OUT=FILE writes the hashes of the frames instead of checking them: how the
    // known hashes were made, once, with the first array path.
    const char* writeTo = std::getenv("FRAME_HASHES_OUT");
    if (writeTo == nullptr && !knownRenderer())
        GTEST_SKIP() << "the known frames are llvmpipe's of Mesa 22.3.6 on LLVM 15.0.6";
    const Recording run = fullRun({});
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

TEST(RecordedFrames, OneTextureUnitDrawsWhatTwoDo)
{
    // Two units: the cloth and its text in one pass wherever the cloth does not fold; one
    // unit: always two passes, as OpenGL 1.1 offers.
    const Recording two = fullRun({});
    setenv("LUMIVANE_SINGLE_TEXTURE", "1", 1);
    const Recording one = fullRun({});
    unsetenv("LUMIVANE_SINGLE_TEXTURE");
    for (const int k : fullRunFrames()) {
        int largest = 0;
        ASSERT_EQ(countDifferent(two.frame(k), one.frame(k), &largest), 0)
            << "frame " << k << ", largest difference " << largest;
    }
}

// The frames of the full run in which the swarm is hidden (S at 250 and 1000, again at 300
// and 1400), with a frame to spare at each end.
bool swarmHidden(int frame)
{
    return (frame > 251 && frame < 300) || (frame > 1001 && frame < 1400);
}

TEST(RecordedFrames, FastAndPlainPathsDrawTheSamePixelsUntilTheClothSlidesOut)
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
    const Recording fast = fullRun({});
    const Recording plain = fullRun({"--immediate"});
    int differentFrames = 0;
    for (const int k : fullRunFrames()) {
        int largest = 0;
        const int different = countDifferent(fast.frame(k), plain.frame(k), &largest);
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
            largestSongStep = std::max(largestSongStep, std::abs(sampleAt(song, index) -
                                                                 sampleAt(song, index - 2)));
            largestStep = std::max(largestStep, std::abs(sampleAt(wav, index) -
                                                         sampleAt(wav, index - 2)));
        }
    }
    EXPECT_GT(largestSongStep, 0);
    EXPECT_LE(largestStep, largestSongStep + 32768 / fade);
    EXPECT_TRUE(std::all_of(wav.begin() + 44 + (44100 + fade) * 4,
                            wav.begin() + 44 + 61 * 735 * 4,
                            [](std::uint8_t byte) { return byte == 0; }));
}

} // namespace
