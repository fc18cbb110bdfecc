#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "tools/xmrender/moduleRenderer.h"

namespace {

using namespace testing_support;

const std::filesystem::path committedSong = COMMITTED_SONG_PATH;

constexpr std::uint32_t rate = 44100;
// 36 bars of 12 rows at speed 6, and floor(44100 * 2.5 / 84) = 1312 frames per tick.
constexpr std::uint32_t passFrames = 36 * 12 * 6 * 1312;
constexpr std::size_t wavHeader = 44;

std::vector<std::int16_t> render(std::uint32_t frames)
{
    std::string error;
    xmplayer::SongPtr song = xmrender::loadModule(readFileBytes(committedSong), error);
    EXPECT_TRUE(song) << error;
    if (!song)
        return {};
    std::ostringstream wav;
    EXPECT_TRUE(xmrender::renderToWav(*song, frames, wav));
    const std::string bytes = wav.str();
    std::vector<std::int16_t> samples((bytes.size() - wavHeader) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<std::uint8_t>(bytes[wavHeader + 2 * i]);
        const auto high = static_cast<std::uint8_t>(bytes[wavHeader + 2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(low | (high << 8));
    }
    return samples;
}

// Two passes of the song: loud enough, never clipped, and the second pass repeats the first
// once the notes of the last bars have rung out (the players' voices alternate, so the sums
// may differ in the last bit).
TEST(SongPlayback, TheSongPeaksBelowFullScaleAndItsSecondPassRepeatsTheFirst)
{
    const std::vector<std::int16_t> samples = render(2 * passFrames + rate);
    ASSERT_EQ(samples.size(), 2 * (2 * passFrames + rate));

    int peak = 0;
    for (std::size_t i = 0; i < 2 * passFrames; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    EXPECT_GT(peak, 32768 / 2); // above -6 dBFS
    EXPECT_LT(peak, 29205);     // below -1 dBFS

    const std::size_t settled = 2 * 3 * rate; // three seconds into the pass
    int largest = 0;
    for (std::size_t i = settled; i < 2 * passFrames; ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i + 2 * passFrames]));
    }
    EXPECT_LE(largest, 1);
}

} // namespace
