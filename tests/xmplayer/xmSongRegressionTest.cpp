// Modules that the XM fuzz target found to break the player, rebuilt with XmWriter. They run
// under the sanitizer build like every test, so the faults they once caused (overflows and
// reads outside the records) show there as failures.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/xmWriter.h"
#include "intro/xmplayer/player.h"
#include "tests/xmplayer/memoryModule.h"

namespace xmplayer_test {
namespace {

using builders::singleSampleInstrument;
using builders::XmCell;
using builders::XmPattern;
using builders::XmSample;
using builders::XmWriter;
using testing_support::loadModule;

// What the blocks of a render held: the largest magnitude of a value, and how many blocks
// held any sound.
struct RenderSummary {
    int peak = 0;
    int soundingBlocks = 0;
};

// Renders blocks of song until its notes have all been played.
RenderSummary renderAll(xmplayer::SongPtr& song, int blocks)
{
    RenderSummary summary;
    EXPECT_TRUE(song);
    if (!song || !xmplayer::beginRendering(song.get())) {
        ADD_FAILURE() << "the song does not render";
        return summary;
    }
    for (int block = 0; block < blocks; ++block) {
        const std::int16_t* frames = xmplayer::renderBlock();
        if (frames == nullptr) {
            ADD_FAILURE() << "block " << block << " was not rendered";
            break;
        }
        int blockPeak = 0;
        for (int i = 0; i < xmplayer::blockFrames * 2; ++i) {
            blockPeak = std::max(blockPeak, std::abs(static_cast<int>(frames[i])));
        }
        summary.peak = std::max(summary.peak, blockPeak);
        summary.soundingBlocks += blockPeak > 0 ? 1 : 0;
    }
    xmplayer::freeSong(std::move(song));
    return summary;
}

// Every note of the keyboard, one per tick, with samples of 8 and 16 bits and pitches spread
// by relative note and finetune: the voice steps then take every kind of fraction, and the
// mixer's vector paths once overflowed a signed multiple of the step's fraction (above a
// third of a frame) when working out the fractions of four or eight frames at a time.
TEST(XmSongRegression, EveryPitchMixesWithoutOverflow)
{
    struct Case {
        std::string name;
        bool linear;
        bool sixteenBit;
        std::int8_t relativeNote;
        std::int8_t finetune;
    };
    const std::vector<Case> cases = {
        {"AmigaEightBit", false, false, 0, 0},
        {"LinearSixteenBit", true, true, 0, 0},
        {"LinearDetunedUp", true, false, 12, 77},
        {"AmigaDetunedDown", false, true, -24, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmSample sample;
        for (int i = 0; i < 64; ++i) {
            sample.frames.push_back(
                static_cast<std::int16_t>((i % 16 - 8) * (c.sixteenBit ? 3000 : 12)));
        }
        sample.sixteenBit = c.sixteenBit;
        sample.loopType = 1;
        sample.loopLength = 64;
        sample.relativeNote = c.relativeNote;
        sample.finetune = c.finetune;
        XmPattern pattern;
        pattern.rows = 96;
        for (int row = 0; row < 96; ++row) {
            pattern.cells.push_back(
                {row, 0, XmCell{static_cast<std::uint8_t>(row + 1), 1, 0, 0, 0}});
        }
        XmWriter writer;
        writer.linearFrequencies(c.linear).speed(1).bpm(255).pattern(pattern);
        writer.instrument(singleSampleInstrument(sample));

        xmplayer::SongPtr song = loadModule(writer.build());
        // 96 ticks of 432 frames each fit in 47 blocks of 884 frames. A wrong fraction puts
        // the interpolation outside the two frames it lies between, so a value beyond the
        // loudest frame of the sample shows it. Full volume at the centre gives gains of
        // 127 / 255 × 127 / 255, just below a quarter.
        const int loudestFrame = c.sixteenBit ? 8 * 3000 : 8 * 12 * 256;
        const RenderSummary summary = renderAll(song, 48);
        EXPECT_EQ(summary.soundingBlocks, 48);
        EXPECT_GT(summary.peak, loudestFrame / 5);
        EXPECT_LE(summary.peak, loudestFrame / 4);
    }
}

} // namespace
} // namespace xmplayer_test
