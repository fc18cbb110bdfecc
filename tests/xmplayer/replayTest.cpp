/*
 * Drives the replay engine one tick at a time and compares the state it leaves with values worked
 * out by hand. A test builds a small song in a SongFixture, writes cells, starts the replay, runs
 * ticks or rows, then reads the song, the channels and the voices. Cells, default speed and
 * restart position are set before the start, because starting puts the song back at its beginning.
 * Channels and voices live in the global thePlayer, so tests that go without the fixture clear the
 * voice table themselves. The last tests write a module with XmWriter, load it and play the
 * loader's own records.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "builders/xmWriter.h"
#include "intro/xmplayer/periods.h"
#include "intro/xmplayer/player.h"
#include "tests/xmplayer/memoryModule.h"
#include "tests/xmplayer/songFixture.h"

namespace {

using namespace xmplayer;
using xmplayer_test::ChannelTrace;
using xmplayer_test::SampleSpec;
using xmplayer_test::SongFixture;

// Cell notes count from 1 and realNote from 0. The linear table gives 7680 - 64 × realNote, so one
// semitone is 64 period units and 48 gives 7680 - 3072 = 4608.
constexpr std::uint8_t noteC4 = 49; // realNote 48: linear period 4608
constexpr std::uint8_t noteD4 = 51; // linear period 4480

// Arguments follow the field order of PatternCell. The instrument defaults to 1, so a cell meant
// to carry just a volume column must pass 0 for both note and instrument, as in note(0, 0, 0xBF).
PatternCell note(std::uint8_t value, std::uint8_t instrument = 1, std::uint8_t volumeColumn = 0,
                 std::uint8_t effect = 0, std::uint8_t parameter = 0)
{
    return PatternCell{value, instrument, volumeColumn, effect, parameter};
}

// Note, instrument and volume column stay 0, so the cell changes nothing but its effect while the
// channel's note goes on.
PatternCell effect(std::uint8_t type, std::uint8_t parameter)
{
    return PatternCell{0, 0, 0, type, parameter};
}

using Rows = std::vector<std::pair<int, int>>;

// The expected value is an integer division at 44100 frames per second, so the fraction is
// dropped: bpm 32 gives 220500 / 64 = 3445.3, stored as 3445. The loop covers each tempo from 1 to
// 255 and stops at the first mismatch.
TEST(SetBpm, FramesPerTickAreTwoAndAHalfSecondsOverBpm)
{
    Song song;
    for (int bpm = 1; bpm <= 255; ++bpm) {
        setBpm(song, bpm);
        ASSERT_EQ(song.framesPerTick, 44100 * 5 / (2 * bpm)) << "bpm " << bpm;
        ASSERT_EQ(song.bpm, bpm);
    }
    setBpm(song, 125);
    EXPECT_EQ(song.framesPerTick, 882);
    setBpm(song, 32);
    EXPECT_EQ(song.framesPerTick, 3445);
    setBpm(song, 255);
    EXPECT_EQ(song.framesPerTick, 432);
}

// A tempo of 0 would divide by zero and a negative one would give a negative tick length, so
// setBpm raises both to 1, which is 220500 / 2 = 110250 frames.
TEST(SetBpm, TempoWithoutTicksPlaysAsTheSlowest)
{
    Song song;
    for (int bpm : {0, -5, -32768}) {
        SCOPED_TRACE(bpm);
        setBpm(song, bpm);
        EXPECT_EQ(song.bpm, 1);
        EXPECT_EQ(song.framesPerTick, 110250);
    }
    // The other extreme still leaves a tick with frames in it: 220500 / 65534 is 3 after
    // truncation. A tick of 0 frames would never advance the output.
    setBpm(song, 32767);
    EXPECT_GE(song.framesPerTick, 1);
}

// Each field first gets a value that differs from its start value, so a field the reset forgets
// shows up. The -1 in nextRow and nextOrder means that no jump is pending; 0 could not serve, as
// it is a valid row and order.
TEST(ResetReplay, PutsTheSongAtItsBeginning)
{
    SongFixture fixture;
    Song& song = fixture.song;
    song.globalVolume = 3;
    song.tick = 4;
    song.row = 9;
    song.orderPosition = 1;
    song.nextRow = 2;
    song.nextOrder = 2;
    song.patternDelayTicks = 12;
    song.framesLeftInTick = 100;
    thePlayer.channels[3].volume = 40;
    fixture.start();
    EXPECT_EQ(song.globalVolume, 64);
    EXPECT_EQ(song.tick, 0);
    EXPECT_EQ(song.row, 0);
    EXPECT_EQ(song.orderPosition, 0);
    EXPECT_EQ(song.nextRow, -1);
    EXPECT_EQ(song.nextOrder, -1);
    EXPECT_EQ(song.patternDelayTicks, 0);
    EXPECT_EQ(song.framesLeftInTick, 0);
    EXPECT_EQ(song.speed, 6);
    EXPECT_EQ(song.framesPerTick, 882);
    for (int c = 0; c < maxChannels; ++c) {
        // Channel c starts on voice c. Its partner, voice c + 32, comes into use when a later note
        // starts while the first one fades.
        EXPECT_EQ(thePlayer.channels[c].voice, &thePlayer.voices[c]);
        EXPECT_EQ(thePlayer.channels[c].volume, 0);
    }
}

// The fixture's arguments are channels, rows per pattern and orders. After order 2 the song goes
// on at order 1, the restart position, and not at order 0.
TEST(OrderFlow, RowsFollowSpeedAndTheEndOfTheSongGoesToTheRestartPosition)
{
    SongFixture fixture(4, 2, 3);
    fixture.song.restartPosition = 1;
    fixture.song.defaultSpeed = 2;
    fixture.start();
    EXPECT_EQ(fixture.playedRows(9),
              (Rows{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {1, 0}, {1, 1}, {2, 0}}));
    // song.tick names the tick to be processed next. A value of 1 shows that playedRows stops
    // after the first tick of the last row it reports, so a later call goes on from there.
    EXPECT_EQ(fixture.song.tick, 1);
}

// Channels are read from left to right, so when a jump and a break share a row the later one
// decides. A jump sets the row to 0 and a break then replaces it, while a jump after a break
// throws the break's row away. The break parameter is read as two decimal digits: 0x15 is row 15,
// and 0x64 is 64, which is above 63 and becomes row 0.
TEST(OrderFlow, JumpsAndBreaks)
{
    struct Case {
        std::string name;
        std::vector<std::pair<int, PatternCell>> row0; // channel, cell
        int startOrder;
        std::pair<int, int> next;
    };
    const std::vector<Case> cases = {
        {"jump before break: break row in the jump's order",
         {{0, effect(effectPositionJump, 5)}, {3, effect(effectPatternBreak, 0x10)}},
         0,
         {5, 10}},
        {"break before jump: the jump's row 0",
         {{0, effect(effectPatternBreak, 0x10)}, {3, effect(effectPositionJump, 5)}},
         0,
         {5, 0}},
        {"break row above 63 is row 0", {{1, effect(effectPatternBreak, 0x70)}}, 0, {1, 0}},
        {"break to row 63", {{1, effect(effectPatternBreak, 0x63)}}, 0, {1, 63}},
        {"break to row 64 is row 0", {{1, effect(effectPatternBreak, 0x64)}}, 0, {1, 0}},
        {"break is decimal", {{1, effect(effectPatternBreak, 0x15)}}, 2, {3, 15}},
        {"break on the last order goes to order 0",
         {{1, effect(effectPatternBreak, 0x02)}},
         5,
         {0, 2}},
        {"jump beyond the song goes to order 0", {{2, effect(effectPositionJump, 6)}}, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SongFixture fixture(4, 64, 6);
        // Set to 4 so that the two cases which leave the song can be told apart from a normal song
        // end: they must land on order 0 and not on the restart position.
        fixture.song.restartPosition = 4;
        for (const auto& [channel, cell] : c.row0) {
            fixture.cell(0, channel, c.startOrder) = cell;
        }
        fixture.start();
        // Has to follow start(), which sets nextOrder to -1. The pending order is taken on the
        // first tick, so playback begins at row 0 of startOrder.
        fixture.song.nextOrder = c.startOrder;
        EXPECT_EQ(fixture.playedRows(2), (Rows{{c.startOrder, 0}, c.next}));
    }
}

// E60 marks row 8 as the loop start and E62 on row 15 asks for two repeats, so rows 8 to 15 sound
// 1 + 2 times. The expected list has 16 + 2 × 8 + 4 rows, plus the first row of the next pass
// through the song.
TEST(OrderFlow, PatternLoopPlaysItsRowsThreeTimes)
{
    SongFixture fixture(2, 20, 1);
    fixture.song.defaultSpeed = 1;
    fixture.cell(8, 1) = effect(effectExtended, 0x60);
    fixture.cell(15, 1) = effect(effectExtended, 0x62);
    fixture.start();
    Rows expected;
    for (int row = 0; row < 16; ++row) {
        expected.emplace_back(0, row);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 8; row < 16; ++row) {
            expected.emplace_back(0, row);
        }
    }
    for (int row = 16; row < 20; ++row) {
        expected.emplace_back(0, row);
    }
    expected.emplace_back(0, 0);
    EXPECT_EQ(fixture.playedRows(static_cast<int>(expected.size())), expected);
}

// EE2 adds two repeats to the row, giving 3 × 6 = 18 ticks. The note is triggered once, and the
// first tick of each repeat counts as a later tick for the slide, so the volume rises 17 times
// from 0.
TEST(OrderFlow, PatternDelayStretchesTheRowAndTickEffectsGoOn)
{
    SongFixture fixture(2, 4, 1);
    fixture.cell(0, 0) = effect(effectExtended, 0xE2);
    fixture.cell(0, 1) =
        note(noteC4, 1, 0x10, effectVolumeSlide, 0x10); // volume 0, then up by 1 per later tick
    fixture.addInstrument();
    fixture.start();
    fixture.runTicks(18);
    EXPECT_EQ(thePlayer.channels[1].volume, 17);
    // After 18 ticks the row is still 0 although its tick counter has wrapped to 0. The move to
    // row 1 happens at the start of the next tick, not at the end of this one.
    EXPECT_EQ(fixture.song.row, 0);
    EXPECT_EQ(fixture.song.tick, 0);
    fixture.runTicks(1);
    EXPECT_EQ(fixture.song.row, 1);
    EXPECT_EQ(fixture.song.patternDelayTicks, 0);
}

// With speed 0 the tick counter never leaves 0, so each tick starts a new row. In Fxx, 0x00 sets
// the speed while 0x20 sets the tempo, here 32, and leaves the speed as it is.
TEST(OrderFlow, SpeedZeroMakesEveryTickARowAndTempoSetsFramesPerTick)
{
    SongFixture fixture(1, 8, 1);
    fixture.cell(0, 0) = effect(effectSpeedTempo, 0x00);
    fixture.cell(1, 0) = effect(effectSpeedTempo, 0x20);
    fixture.start();
    EXPECT_EQ(fixture.playedRows(4), (Rows{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(fixture.song.tick, 0);
    EXPECT_EQ(fixture.song.speed, 0);
    EXPECT_EQ(fixture.song.bpm, 32);
    EXPECT_EQ(fixture.song.framesPerTick, 3445);
}

// One row of channel 0 at speed 6 from a fresh C-4 of an instrument with volume 48 and
// panning 128: what the channel holds after each of the six ticks.
TEST(Effects, TicksOfOneRow)
{
    // field is a pointer to a member of ChannelTrace and picks the one value that a case compares;
    // expected holds that value after each tick.
    struct Case {
        std::string name;
        PatternCell cell;
        std::int32_t ChannelTrace::*field;
        std::vector<std::int32_t> expected;
    };
    const auto period = &ChannelTrace::period;
    const auto periodDelta = &ChannelTrace::periodDelta;
    const auto volume = &ChannelTrace::volume;
    const auto volumeDelta = &ChannelTrace::volumeDelta;
    const auto panning = &ChannelTrace::panning;
    const std::vector<Case> cases = {
        {"no effect", note(noteC4), period, {4608, 4608, 4608, 4608, 4608, 4608}},
        // Counted back from the row's last tick, which plays x.
        {"arpeggio 047",
         note(noteC4, 1, 0, effectArpeggio, 0x47),
         periodDelta,
         {0, 448, 256, 0, 448, 256}},
        {"portamento up",
         note(noteC4, 1, 0, effectPortaUp, 0x02),
         period,
         {4608, 4600, 4592, 4584, 4576, 4568}},
        {"portamento up stops at 56",
         note(96, 1, 0, effectPortaUp, 0xFF),
         period,
         {1600, 580, 56, 56, 56, 56}},
        {"portamento down",
         note(noteC4, 1, 0, effectPortaDown, 0x03),
         period,
         {4608, 4620, 4632, 4644, 4656, 4668}},
        {"vibrato",
         note(noteC4, 1, 0, effectVibrato, 0x8F),
         periodDelta,
         {0, 0, -84, -116, -84, 0}},
        {"vibrato and volume slide",
         note(noteC4, 1, 0, effectVibratoVolumeSlide, 0x02),
         volume,
         {48, 46, 44, 42, 40, 38}},
        {"tremolo", note(noteC4, 1, 0, effectTremolo, 0x8F), volumeDelta, {0, 0, 16, 16, 16, 0}},
        {"set panning",
         note(noteC4, 1, 0, effectSetPanning, 0x40),
         panning,
         {64, 64, 64, 64, 64, 64}},
        {"volume slide down",
         note(noteC4, 1, 0, effectVolumeSlide, 0x02),
         volume,
         {48, 46, 44, 42, 40, 38}},
        {"volume slide up stops at 64",
         note(noteC4, 1, 0, effectVolumeSlide, 0x50),
         volume,
         {48, 53, 58, 63, 64, 64}},
        {"volume slide up wins over down",
         note(noteC4, 1, 0, effectVolumeSlide, 0x11),
         volume,
         {48, 49, 50, 51, 52, 53}},
        {"set volume", note(noteC4, 1, 0, effectSetVolume, 0x20), volume, {32, 32, 32, 32, 32, 32}},
        {"set volume has no upper limit",
         note(noteC4, 1, 0, effectSetVolume, 0x80),
         volume,
         {128, 128, 128, 128, 128, 128}},
        {"fine portamento up",
         note(noteC4, 1, 0, effectExtended, 0x12),
         period,
         {4600, 4600, 4600, 4600, 4600, 4600}},
        {"fine portamento down",
         note(noteC4, 1, 0, effectExtended, 0x22),
         period,
         {4616, 4616, 4616, 4616, 4616, 4616}},
        {"set panning E8y",
         note(noteC4, 1, 0, effectExtended, 0x83),
         panning,
         {48, 48, 48, 48, 48, 48}},
        {"fine volume up",
         note(noteC4, 1, 0, effectExtended, 0xA3),
         volume,
         {51, 51, 51, 51, 51, 51}},
        {"fine volume down",
         note(noteC4, 1, 0, effectExtended, 0xB3),
         volume,
         {45, 45, 45, 45, 45, 45}},
        {"note cut on tick 2",
         note(noteC4, 1, 0, effectExtended, 0xC2),
         volume,
         {48, 48, 0, 0, 0, 0}},
        {"note cut on tick 0 cuts at once",
         note(noteC4, 1, 0, effectExtended, 0xC0),
         volume,
         {0, 0, 0, 0, 0, 0}},
        {"panning slide left",
         note(noteC4, 1, 0, effectPanningSlide, 0x04),
         panning,
         {128, 124, 120, 116, 112, 108}},
        {"panning slide right",
         note(noteC4, 1, 0, effectPanningSlide, 0x40),
         panning,
         {128, 132, 136, 140, 144, 148}},
        {"multi retrigger lowers the volume",
         note(noteC4, 1, 0, effectMultiRetrig, 0x12),
         volume,
         {48, 48, 47, 47, 46, 46}},
        {"multi retrigger halves",
         note(noteC4, 1, 0, effectMultiRetrig, 0x73),
         volume,
         {48, 48, 48, 24, 24, 24}},
        {"multi retrigger doubles up to 64",
         note(noteC4, 1, 0, effectMultiRetrig, 0xF1),
         volume,
         {48, 64, 64, 64, 64, 64}},
        {"multi retrigger times 2/3",
         note(noteC4, 1, 0, effectMultiRetrig, 0x61),
         volume,
         {48, 32, 21, 14, 9, 6}},
        {"tremor counts from tick 1",
         note(noteC4, 1, 0, effectTremor, 0x10),
         volumeDelta,
         {0, 0, 0, -48, 0, 0}},
        {"extra fine portamento up",
         note(noteC4, 1, 0, effectExtraFinePorta, 0x13),
         period,
         {4605, 4605, 4605, 4605, 4605, 4605}},
        {"extra fine portamento down",
         note(noteC4, 1, 0, effectExtraFinePorta, 0x23),
         period,
         {4611, 4611, 4611, 4611, 4611, 4611}},
        {"unknown effect",
         note(noteC4, 1, 0, 0x23, 0xFF),
         period,
         {4608, 4608, 4608, 4608, 4608, 4608}},
        {"volume column sets the volume", note(noteC4, 1, 0x30), volume, {32, 32, 32, 32, 32, 32}},
        // A row of 6y or 7y moves (speed - 1) × y, as Axy does: the first tick does not slide.
        {"volume column slide down acts on the later ticks only",
         note(noteC4, 1, 0x65),
         volume,
         {48, 43, 38, 33, 28, 23}},
        {"volume column slide up stops at 64",
         note(noteC4, 1, 0x75),
         volume,
         {48, 53, 58, 63, 64, 64}},
        {"volume column fine down", note(noteC4, 1, 0x83), volume, {45, 45, 45, 45, 45, 45}},
        {"volume column fine up", note(noteC4, 1, 0x93), volume, {51, 51, 51, 51, 51, 51}},
        {"volume column set panning", note(noteC4, 1, 0xC4), panning, {64, 64, 64, 64, 64, 64}},
        {"volume column panning slide left",
         note(noteC4, 1, 0xD3),
         panning,
         {128, 125, 122, 119, 116, 113}},
        {"volume column panning slide right",
         note(noteC4, 1, 0xE3),
         panning,
         {128, 131, 134, 137, 140, 143}},
        {"volume column unused byte", note(noteC4, 1, 0x55), volume, {48, 48, 48, 48, 48, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case keeps effect memories and wave positions of one case out of the
        // next.
        SongFixture fixture;
        fixture.addInstrument();
        fixture.cell(0, 0) = c.cell;
        fixture.start();
        std::vector<std::int32_t> reached;
        for (const ChannelTrace& trace : fixture.trace(6)) {
            // Applies the case's member pointer to the trace, so one loop can check period,
            // volume, panning or either delta.
            reached.push_back(trace.*c.field);
        }
        EXPECT_EQ(reached, c.expected);
    }
}

// A step of 15 overshoots from both starting points, 250 + 15 = 265 and 5 - 15 = -10, so the
// results show clamping to 255 and 0 rather than a wrapped byte.
TEST(Effects, VolumeColumnPanningSlideStopsAtBothEnds)
{
    struct Case {
        std::string name;
        std::int32_t samplePanning;
        std::uint8_t volumeColumn;
        std::vector<std::int32_t> expected;
    };
    const std::vector<Case> cases = {
        {"right from 250", 250, 0xEF, {250, 255, 255, 255, 255, 255}},
        {"left from 5", 5, 0xDF, {5, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SongFixture fixture;
        SampleSpec spec;
        spec.panning = c.samplePanning;
        fixture.addInstrument(spec);
        fixture.cell(0, 0) = note(noteC4, 1, c.volumeColumn);
        fixture.start();
        std::vector<std::int32_t> reached;
        for (const ChannelTrace& trace : fixture.trace(6)) {
            reached.push_back(trace.panning);
        }
        EXPECT_EQ(reached, c.expected);
    }
}

// A8 stores speed 8 without moving the wave, and BF on the next row vibrates with depth 15. The
// deltas equal those of effect 4 with 0x8F; had row 0 advanced the wave, tick 1 of row 1 would not
// be 0.
TEST(Effects, VolumeColumnVibratoUsesTheSpeedOfAnEarlierRow)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1, 0xA8);
    fixture.cell(1, 0) = note(0, 0, 0xBF);
    fixture.start();
    fixture.runTicks(6);
    std::vector<std::int32_t> deltas;
    for (const ChannelTrace& trace : fixture.trace(6)) {
        deltas.push_back(trace.periodDelta);
    }
    EXPECT_EQ(deltas, (std::vector<std::int32_t>{0, 0, -84, -116, -84, 0}));
}

// Here x = 3 is 192 units and y = 7 is 448. Counted back from its last tick a five-tick pass reads
// y, x, 0, y, x. The very first tick gives 0 in place of y because it starts the note, whereas the
// first tick of the repeat does play y.
TEST(Effects, ArpeggioUnderAPatternDelayCountsEachRepeatAgain)
{
    // 037 at speed 5 with EE1 on another channel: the row plays twice, each time counted
    // back from its own end, the first tick of the repeat included.
    SongFixture fixture;
    fixture.addInstrument();
    fixture.song.defaultSpeed = 5;
    fixture.cell(0, 0) = note(noteC4, 1, 0, effectArpeggio, 0x37);
    fixture.cell(0, 1) = effect(effectExtended, 0xE1);
    fixture.start();
    std::vector<std::int32_t> deltas;
    for (const ChannelTrace& trace : fixture.trace(10)) {
        deltas.push_back(trace.periodDelta);
    }
    EXPECT_EQ(deltas, (std::vector<std::int32_t>{0, 192, 0, 448, 192, 448, 192, 0, 448, 192}));
}

// The fixture's last argument selects the Amiga table. Its periods are not evenly spaced per
// semitone, so the offset is the difference of two table entries: realNote 48 + 7 = 55, then 48 +
// 4 = 52, each minus the base 1712.
TEST(Effects, AmigaArpeggioOffsetsByTablePeriods)
{
    SongFixture fixture(1, 4, 1, false);
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1, 0, effectArpeggio, 0x47);
    fixture.start();
    std::vector<std::int32_t> deltas;
    for (const ChannelTrace& trace : fixture.trace(3)) {
        deltas.push_back(trace.periodDelta);
    }
    // At speed 3, ticks 1 and 2 play y and x semitones up.
    EXPECT_EQ(deltas,
              (std::vector<std::int32_t>{0, amigaPeriod(55, 0) - 1712, amigaPeriod(52, 0) - 1712}));
    // The arpeggio is kept apart from the base period, which slides and later rows go on from.
    EXPECT_EQ(thePlayer.channels[0].period, 1712);
}

// On the seventh tick, the first of row 1, the slide has not acted and the volume is still 128.
// The eighth tick adds 1 and limits the sum, so 129 becomes 64.
TEST(Effects, SetVolumeAboveSixtyFourIsLimitedByTheNextSlide)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1, 0, effectSetVolume, 0x80);
    fixture.cell(1, 0) = effect(effectVolumeSlide, 0x10);
    fixture.start();
    fixture.runTicks(7);
    EXPECT_EQ(thePlayer.channels[0].volume, 128);
    fixture.runTicks(1);
    EXPECT_EQ(thePlayer.channels[0].volume, 64);
}

// The voice volume is volume × global volume × 255 / 8192, truncated: 48 × 64 × 255 / 8192 = 95.
// Global volume is settled for the whole tick before the voices are computed, so a change made on
// channel 1 already counts for channel 0.
TEST(Effects, GlobalVolumeAndItsSlide)
{
    SongFixture fixture(2);
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1, 0, effectGlobalVolume, 0x50); // at most 64
    fixture.cell(1, 0) = effect(effectGlobalVolume, 0x20);
    fixture.cell(1, 1) = effect(effectGlobalVolumeSlide, 0x03);
    fixture.cell(2, 1) = effect(effectGlobalVolumeSlide, 0x00); // the memory goes on
    fixture.cell(3, 1) = effect(effectGlobalVolumeSlide, 0x50);
    fixture.start();
    fixture.runTicks(1);
    EXPECT_EQ(fixture.song.globalVolume, 64);
    EXPECT_EQ(thePlayer.voices[0].volume, 95) << "48 of 64 at full global volume";
    fixture.runTicks(6);
    EXPECT_EQ(fixture.song.globalVolume, 32);
    EXPECT_EQ(thePlayer.voices[0].volume, 47);
    fixture.runTicks(5);
    // Row 1 sets 32 on its first tick, then five slides of 3 leave 17. On row 2 the parameter 0
    // repeats the remembered slide down to 2, and row 3 rises by 5 × 5 to 27.
    EXPECT_EQ(fixture.song.globalVolume, 17);
    // 48 × 17 × 255 / 8192: channel 0 takes the level that channel 1 slid to on the same tick.
    EXPECT_EQ(thePlayer.voices[0].volume, 25) << "every tick of the slide reaches the voices";
    fixture.runTicks(6);
    EXPECT_EQ(fixture.song.globalVolume, 2);
    EXPECT_EQ(thePlayer.voices[0].volume, 2);
    fixture.runTicks(6);
    EXPECT_EQ(fixture.song.globalVolume, 27);
    EXPECT_EQ(thePlayer.voices[0].volume, 40);
    // Written while the song is playing: row 4 has not been reached yet, and its cells are read
    // when it is.
    fixture.cell(4, 1) = effect(effectGlobalVolume, 0x10);
    fixture.runTicks(1);
    EXPECT_EQ(fixture.song.globalVolume, 16);
    EXPECT_EQ(thePlayer.voices[0].volume, 23)
        << "a later channel's Gxx reaches the earlier ones on its row";
}

// Parameter 0 on row 1 reuses speed and depth, and the wave goes on from where row 0 left it. The
// tenth step reads position 72 - 64 = 8, which gives 16; a wave restarted on row 1 would end at 0
// instead.
TEST(Effects, TremoloLeavesTheVolumeAsItWas)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1, 0, effectTremolo, 0x8F);
    fixture.cell(1, 0) = effect(effectTremolo, 0x00);
    fixture.start();
    fixture.runTicks(12);
    EXPECT_EQ(thePlayer.channels[0].volumeDelta, 16);
    EXPECT_EQ(thePlayer.channels[0].volume, 48);
    // The first tick of a row without tremolo clears the delta, so the sound returns to the stored
    // volume with nothing to undo.
    fixture.runTicks(1);
    EXPECT_EQ(thePlayer.channels[0].volume, 48);
    EXPECT_EQ(thePlayer.channels[0].volumeDelta, 0);
}

// The reads fall on the first tick of each row. Vibrato's waveform sits in the low digit of
// waveforms and tremolo's in the high one, so E76 after E45 gives 0x65 and keeps the 5.
TEST(Effects, WaveformControlAndFinetune)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1, 0, effectExtended, 0x45);
    fixture.cell(1, 0) = effect(effectExtended, 0x76);
    fixture.cell(2, 0) = effect(effectExtended, 0x5F);
    fixture.cell(3, 0) = note(noteC4, 0, 0, effectExtended, 0x5F);
    fixture.cell(4, 0) = note(noteC4, 0, 0, effectExtended, 0x50);
    fixture.cell(5, 0) = note(noteC4, 0);
    fixture.start();
    fixture.runTicks(1);
    EXPECT_EQ(thePlayer.channels[0].waveforms, 0x05);
    fixture.runTicks(6);
    EXPECT_EQ(thePlayer.channels[0].waveforms, 0x65);
    // E5y gives its row's note the finetune (y - 8) × 16; without a note it does nothing,
    // and the next note has its sample's finetune again.
    fixture.runTicks(6);
    EXPECT_EQ(thePlayer.channels[0].period, 4608);
    fixture.runTicks(6);
    // E5F gives (15 - 8) × 16 = 112, and finetune counts half a period unit per step, so the
    // period drops by 56. E50 gives -128 and raises it by 64.
    EXPECT_EQ(thePlayer.channels[0].period, 4608 - 56);
    fixture.runTicks(6);
    EXPECT_EQ(thePlayer.channels[0].period, 4608 + 64);
    fixture.runTicks(6);
    EXPECT_EQ(thePlayer.channels[0].period, 4608);
    EXPECT_EQ(fixture.sampleOf(0).finetune, 0) << "the song's sample is not written";
}

// Restarts fall on ticks 2 and 4. Each one swaps the channel to its partner voice, from 0 to 32
// and back, so the voice index reveals when a restart took place.
TEST(Effects, RetriggerStartsTheNoteAgainOnEveryYthTick)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1, 0, effectExtended, 0x92);
    fixture.start();
    std::vector<int> voices;
    for (int tick = 0; tick < 6; ++tick) {
        fixture.runTicks(1);
        voices.push_back(thePlayer.channels[0].voice->index);
    }
    EXPECT_EQ(voices, (std::vector<int>{0, 0, 32, 32, 0, 0}));
}

// The effect sets the envelope tick before that tick's output is computed. Position 15 lies
// halfway between points 10 and 20; the exact value would be 16, but the truncated step per tick
// leaves it just short, hence 15. Position 30 lies past the last point, so the envelope holds 32
// and is finished.
TEST(Effects, EnvelopePositionMovesTheVolumeEnvelope)
{
    SongFixture fixture;
    Instrument& instrument = fixture.addInstrument();
    instrument.volumeType = envelopeOn;
    instrument.volumePointCount = 3;
    instrument.volumeEnvelope[0] = {0, 64};
    instrument.volumeEnvelope[1] = {10, 0};
    instrument.volumeEnvelope[2] = {20, 32};
    fixture.cell(0, 0) = note(noteC4, 1, 0, effectEnvelopePosition, 15);
    fixture.cell(1, 0) = effect(effectEnvelopePosition, 30);
    fixture.start();
    fixture.runTicks(1);
    EXPECT_EQ(thePlayer.channels[0].volumeEnvelopeState.output, 15) << "5 ticks of 3.2, truncated";
    EXPECT_EQ(thePlayer.channels[0].volumeEnvelopeState.envelopeTick, 15);
    fixture.runTicks(6);
    EXPECT_EQ(thePlayer.channels[0].volumeEnvelopeState.output, 32);
    EXPECT_EQ(thePlayer.channels[0].volumeEnvelopeState.finished, 1);
}

// The parts of a voice that an update can change.
struct VoiceSnapshot {
    int index;
    const Sample* sample;
    int volume;
    int panning;
    int leftTarget;
    int rightTarget;
    int position;
    std::int32_t stepInteger;
    std::uint32_t stepFraction;
    bool operator==(const VoiceSnapshot&) const = default;
};

VoiceSnapshot snapshotOf(const Voice& voice)
{
    // The values are matched to members by position. Most are ints, so this order must follow the
    // declaration order of VoiceSnapshot; two swapped entries would still compile.
    return {voice.index,    voice.sample,      voice.volume,
            voice.panning,  voice.leftTarget,  voice.rightTarget,
            voice.position, voice.stepInteger, voice.stepFraction};
}

// Both tests share the same lead-in: a sounding note whose volume, panning and period all differ
// from what the delayed note would set, so any early change is visible.
class NoteDelay : public ::testing::Test {
protected:
    // Row 0 plays D-4 at volume 20 and panning 0x40; row 1 gives C-4 with EDy.
    void play(std::uint8_t delay)
    {
        fixture.addInstrument();
        // Volume column 0x34 is volume 0x34 - 0x10 = 36, different from the 48 that the instrument
        // would bring back.
        fixture.cell(0, 0) = note(noteD4, 1, 0x34, effectSetPanning, 0x40);
        fixture.cell(1, 0) =
            note(noteC4, 1, 0, effectExtended, static_cast<std::uint8_t>(0xD0 | delay));
        fixture.start();
        fixture.runTicks(6);
        // A position other than 0 is needed to notice a restart, since processing ticks does not
        // move it. The snapshot must be taken after this line.
        thePlayer.voices[0].position = 321; // as if the mixer had played on
        before = snapshotOf(thePlayer.voices[0]);
    }

    SongFixture fixture;
    VoiceSnapshot before{};
};

// On ticks 0 and 1 the row's note and instrument have no effect at all: volume, period and panning
// still belong to the old note. On tick 2 they all change together, and the new note begins on
// voice 32 at position 0.
TEST_F(NoteDelay, StartsTheNoteOnItsTickAndLeavesTheVoiceAloneOtherwise)
{
    play(2);
    std::vector<VoiceSnapshot> voices;
    for (int tick = 0; tick < 6; ++tick) {
        fixture.runTicks(1);
        voices.push_back(snapshotOf(*thePlayer.channels[0].voice));
        if (tick < 2) {
            EXPECT_EQ(voices.back(), before) << "tick " << tick;
            EXPECT_EQ(thePlayer.channels[0].volume, 36);
            EXPECT_EQ(thePlayer.channels[0].period, 4480);
            EXPECT_EQ(thePlayer.channels[0].panning, 0x40);
        }
    }
    EXPECT_EQ(voices[2].index, 32) << "the delayed note starts on the partner";
    EXPECT_EQ(voices[2].position, 0);
    EXPECT_EQ(voices[2].volume, 95);
    EXPECT_EQ(thePlayer.channels[0].period, 4608);
    EXPECT_EQ(thePlayer.channels[0].panning, 128);
    // Once started, the note is not triggered again on the remaining ticks; a second start would
    // also have switched the voice back.
    EXPECT_EQ(voices[3], voices[2]);
    EXPECT_EQ(voices[5], voices[2]);
    EXPECT_EQ(thePlayer.voices[0].leftTarget, 0) << "the old note fades out";
}

// ED0 holds the note back on the first tick like any other delay, and no later tick matches 0, so
// the whole row passes with the old note unchanged.
TEST_F(NoteDelay, DelayZeroNeverStartsTheNote)
{
    play(0);
    for (int tick = 0; tick < 6; ++tick) {
        fixture.runTicks(1);
        EXPECT_EQ(snapshotOf(*thePlayer.channels[0].voice), before) << "tick " << tick;
    }
    EXPECT_EQ(thePlayer.channels[0].volume, 36);
    EXPECT_EQ(thePlayer.channels[0].period, 4480);
}

// The new note becomes a slide target instead of a trigger, while the instrument number still
// brings back the sample's volume, from 16 to 48. Parameter 4 moves 16 units on each of five
// ticks: 4608 - 80 = 4528, short of the target 4480.
TEST(TonePortamento, NoteWithInstrumentResetsVolumeButKeepsTheSamplePlaying)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1, 0x20);
    fixture.cell(1, 0) = note(noteD4, 1, 0, effectTonePorta, 0x04);
    fixture.start();
    fixture.runTicks(6);
    EXPECT_EQ(thePlayer.channels[0].volume, 16);
    // The marker position shows whether the voice was left running: a restart would set it to 0 or
    // move the channel to voice 32.
    thePlayer.voices[0].position = 123;
    std::vector<std::int32_t> periods;
    for (const ChannelTrace& trace : fixture.trace(6)) {
        periods.push_back(trace.period);
    }
    EXPECT_EQ(periods, (std::vector<std::int32_t>{4608, 4592, 4576, 4560, 4544, 4528}));
    EXPECT_EQ(thePlayer.channels[0].volume, 48);
    EXPECT_EQ(thePlayer.channels[0].voice, &thePlayer.voices[0]);
    EXPECT_EQ(thePlayer.voices[0].position, 123);
    EXPECT_EQ(thePlayer.channels[0].tonePortaTarget, 4480);
}

// The column's digit is worth 16 times as much as an effect 3 parameter: F1 stores speed 16, which
// is 64 units per tick. Two steps cover the 128 units from C-4 to D-4, and the third holds at the
// target instead of passing it.
TEST(TonePortamento, VolumeColumnSlidesTowardTheNewNote)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 1);
    fixture.cell(1, 0) = note(noteD4, 0, 0xF1);
    fixture.start();
    fixture.runTicks(6);
    thePlayer.voices[0].position = 123;
    std::vector<std::int32_t> periods;
    for (const ChannelTrace& trace : fixture.trace(4)) {
        periods.push_back(trace.period);
    }
    EXPECT_EQ(periods, (std::vector<std::int32_t>{4608, 4544, 4480, 4480}));
    EXPECT_EQ(thePlayer.channels[0].tonePortaSpeed, 16);
    EXPECT_EQ(thePlayer.channels[0].voice, &thePlayer.voices[0]);
    EXPECT_GE(thePlayer.voices[0].position, 123) << "the sample is not restarted";
}

// The parameter counts blocks of 256 frames: 2 starts at frame 512 and 4 would start at 1024. An
// offset that falls past the loop does not use the partner voice; voice 0 goes back to position 0.
// In both cases the period becomes that of the new note.
TEST(SampleOffset, StartsInsideTheSampleOrRestartsPastItsLoop)
{
    struct Case {
        std::string name;
        std::uint8_t parameter;
        int voiceIndex;
        int position;
    };
    const std::vector<Case> cases = {
        {"inside: a new note from the offset", 0x02, 32, 512},
        {"past the loop: the current sample restarts", 0x04, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SongFixture fixture;
        fixture.addInstrument();
        fixture.cell(0, 0) = note(noteC4);
        fixture.cell(1, 0) = note(noteD4, 1, 0, effectSampleOffset, c.parameter);
        fixture.start();
        fixture.runTicks(6);
        // Differs from both expected positions, so a voice left untouched cannot pass for a
        // restarted one.
        thePlayer.voices[0].position = 700;
        fixture.runTicks(1);
        EXPECT_EQ(thePlayer.channels[0].voice->index, c.voiceIndex);
        EXPECT_EQ(thePlayer.channels[0].voice->position, c.position);
        EXPECT_EQ(thePlayer.channels[0].period, 4480);
        EXPECT_EQ(thePlayer.channels[0].voice->stepFraction,
                  thePlayer.voices[c.voiceIndex].stepFraction);
    }
}

// With no volume envelope there is no release phase to play, so the key-off tick itself takes the
// voice volume from 95 to 0.
TEST(KeyOff, WithoutVolumeEnvelopeSilencesAtOnce)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4);
    fixture.cell(1, 0) = note(keyOffNote, 0);
    fixture.start();
    fixture.runTicks(6);
    EXPECT_EQ(thePlayer.voices[0].volume, 95);
    fixture.runTicks(1);
    EXPECT_EQ(thePlayer.voices[0].volume, 0);
    EXPECT_EQ(thePlayer.channels[0].keyReleased, 1);
}

// The sustain point is an index, here the point at tick 2 with value 32, and the envelope waits
// there for three rows. After key off it falls 32 / 8 = 4 per tick, but the release tick itself
// still reads 32. The fadeout starts on that same tick, losing 8192 each time, and reaches 0 after
// eight.
TEST(KeyOff, LeavesTheSustainPointAndFadesOut)
{
    SongFixture fixture;
    Instrument& instrument = fixture.addInstrument();
    instrument.volumeType = envelopeOn | envelopeSustain;
    instrument.volumePointCount = 3;
    instrument.volumeSustainPoint = 1;
    instrument.volumeEnvelope[0] = {0, 64};
    instrument.volumeEnvelope[1] = {2, 32};
    instrument.volumeEnvelope[2] = {10, 0};
    instrument.fadeout = 8192;
    fixture.cell(0, 0) = note(noteC4);
    fixture.cell(3, 0) = effect(effectKeyOff, 0);
    fixture.start();
    fixture.runTicks(18);
    EXPECT_EQ(thePlayer.channels[0].volumeEnvelopeState.output, 32);
    EXPECT_EQ(thePlayer.channels[0].fadeoutVolume, 65536);
    std::vector<int> envelope;
    std::vector<int> fadeout;
    for (int tick = 0; tick < 10; ++tick) {
        fixture.runTicks(1);
        envelope.push_back(thePlayer.channels[0].volumeEnvelopeState.output);
        fadeout.push_back(thePlayer.channels[0].fadeoutVolume);
    }
    EXPECT_EQ(envelope, (std::vector<int>{32, 28, 24, 20, 16, 12, 8, 4, 0, 0}));
    EXPECT_EQ(fadeout, (std::vector<int>{57344, 49152, 40960, 32768, 24576, 16384, 8192, 0, 0, 0}));
    EXPECT_EQ(thePlayer.voices[0].volume, 0);
}

// Instrument 0 in a cell means no change, and a fresh channel stands at instrument 1. A number
// with no instrument behind it still starts a note, on the partner voice with the shared
// emptySample, so the old sound ends instead of hanging on.
TEST(InstrumentSelection, FreshChannelPlaysInstrumentOneAndAMissingInstrumentIsSilent)
{
    SongFixture fixture;
    fixture.addInstrument();
    fixture.cell(0, 0) = note(noteC4, 0);
    fixture.cell(1, 0) = note(noteD4, 9);
    fixture.start();
    fixture.runTicks(1);
    EXPECT_EQ(thePlayer.voices[0].sample, &fixture.sampleOf(0));
    fixture.runTicks(6);
    EXPECT_EQ(thePlayer.channels[0].voice, &thePlayer.voices[32]);
    EXPECT_EQ(thePlayer.voices[32].sample, &emptySample);
    EXPECT_EQ(thePlayer.voices[0].leftTarget, 0) << "the note that sounded fades out";
}

// Songs no valid file produces: each one plays for a while without reading or writing
// outside its records (the sanitizer build checks the memory), with the position kept inside
// the song.
TEST(HostileSongs, PlayWithoutLeavingTheirRecords)
{
    struct Case {
        std::string name;
        // Changes the finished fixture in place. Lambdas without captures convert to this plain
        // function pointer, so a case can use nothing but the fixture it is given.
        void (*damage)(SongFixture&);
    };
    const std::vector<Case> cases = {
        {"pattern of 0 rows", [](SongFixture& f) { f.song.patterns[1] = Pattern{}; }},
        {"notes above 96",
         [](SongFixture& f) {
             for (int row = 0; row < 8; ++row) {
                 f.cell(row, 0) =
                     note(static_cast<std::uint8_t>(97 + row * 20), 1, 0, effectArpeggio, 0x47);
                 f.cell(row, 1) =
                     note(static_cast<std::uint8_t>(200 + row * 6), 1, 0, effectExtended, 0x5F);
             }
         }},
        {"notes above 96 on the amiga table",
         [](SongFixture& f) {
             f.song.flags = 0;
             f.cell(0, 0) = note(254, 1, 0, effectArpeggio, 0xFF);
             f.cell(1, 0) = note(1, 1, 0, effectArpeggio, 0xFF);
         }},
        {"break beyond the pattern",
         [](SongFixture& f) { f.cell(2, 0) = effect(effectPatternBreak, 0x63); }},
        {"loop row beyond the next pattern",
         [](SongFixture& f) {
             // The loop start is set on row 14 of the first order and the loop end stands on row 3
             // of the second, so the remembered start lies after the end.
             f.cell(14, 0) = effect(effectExtended, 0x60);
             f.cell(3, 0, 1) = effect(effectExtended, 0x63);
         }},
        {"restart position beyond the song", [](SongFixture& f) { f.song.restartPosition = 200; }},
        {"negative restart position", [](SongFixture& f) { f.song.restartPosition = -3; }},
        {"song length above the order table",
         [](SongFixture& f) {
             // The break moves to the next order after one row, so the run gets through the order
             // table quickly; the length alone would let it run past the end.
             f.song.songLength = 300;
             f.cell(0, 0) = effect(effectPatternBreak, 0x00);
         }},
        {"song length 0", [](SongFixture& f) { f.song.songLength = 0; }},
        {"order naming a missing pattern", [](SongFixture& f) { f.song.orders[1] = 200; }},
        {"more channels than the table",
         [](SongFixture& f) {
             // Cells are laid out row by row with channelCount cells each, so the patterns are
             // rebuilt at 40 per row to agree with the new count. The player itself has just
             // maxChannels channels.
             f.song.channelCount = 40;
             for (Pattern& pattern : f.song.patterns) {
                 pattern.cells.assign(static_cast<std::size_t>(pattern.rows) * 40,
                                      note(noteC4, 1, 0, effectVibrato, 0x88));
             }
         }},
        {"cells missing from a pattern",
         [](SongFixture& f) { f.song.patterns[0].cells.resize(5); }},
        {"sample slot without sample and map beyond the slots",
         [](SongFixture& f) {
             f.song.instruments[0].samples[0] = nullptr;
             f.song.instruments[0].noteToSample.fill(200);
             f.cell(0, 0) = note(noteC4, 1, 0, effectSampleOffset, 0x10);
             f.cell(0, 1) = note(noteC4, 2, 0, effectExtended, 0x5F);
         }},
        {"tempo 0 and negative speed",
         [](SongFixture& f) {
             f.song.defaultBpm = 0;
             f.song.defaultSpeed = -4;
         }},
        {"damaged envelopes",
         [](SongFixture& f) {
             for (Instrument& instrument : f.song.instruments) {
                 // The loop starts after it ends, the sustain point is 254, the point count is
                 // 255, and one value is 60000 where 64 is the normal maximum. The panning
                 // envelope is on but has no points, a case where looking up the last point would
                 // use index -1.
                 instrument.volumeType = envelopeOn | envelopeSustain | envelopeLoop;
                 instrument.panningType = envelopeOn | envelopeLoop;
                 instrument.volumePointCount = 255;
                 instrument.panningPointCount = 0;
                 instrument.volumeLoopStart = 250;
                 instrument.volumeLoopEnd = 1;
                 instrument.volumeSustainPoint = 254;
                 instrument.volumeEnvelope[1] = {5, 60000};
                 instrument.panningLoopEnd = 255;
                 instrument.autoVibratoType = 9;
                 instrument.autoVibratoDepth = 255;
                 instrument.autoVibratoRate = 255;
                 instrument.autoVibratoSweep = 255;
             }
             f.cell(1, 0) = effect(effectEnvelopePosition, 0xFF);
             f.cell(2, 0) = note(keyOffNote, 0);
         }},
        {"endless slides",
         [](SongFixture& f) {
             // Speed 31 gives 30 sliding ticks per row. At 4 × 255 = 1020 units each, a period
             // would move 30600 units in a single row if no limit held it.
             f.song.defaultSpeed = 31;
             for (int row = 0; row < 16; ++row) {
                 f.cell(row, 0) = effect(effectPortaDown, 0xFF);
                 f.cell(row, 1) = note(0, 0, 0xDF, effectExtended, 0x2F);
                 f.cell(row, 2) = effect(effectPortaUp, 0xFF);
                 f.cell(row, 3) = note(0, 0, 0x6F, effectMultiRetrig, 0xFF);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SongFixture fixture(4, 16, 3);
        fixture.addInstrument();
        // Relative note 100 puts D-4 at realNote 50 + 100 = 150, above the range of the notes, so
        // the period calculation has to limit its input even in cases that leave the cells alone.
        SampleSpec pingPong;
        pingPong.loopType = loopPingPong;
        pingPong.relativeNote = 100;
        pingPong.finetune = -128;
        fixture.addInstrument(pingPong);
        for (int row = 0; row < 16; row += 4) {
            fixture.cell(row, 2, 0) = note(noteC4, 1, 0, effectExtended, 0x61);
            fixture.cell(row + 1, 3, 1) = note(noteD4, 2, 0, effectTremolo, 0x8F);
        }
        // Comes after the instruments and cells, which a case may alter or replace, and before
        // start(), which reads the default speed and tempo.
        c.damage(fixture);
        fixture.start();
        for (int tick = 0; tick < 3000; ++tick) {
            processTick(fixture.song);
            ASSERT_GE(fixture.song.orderPosition, 0);
            // Compared with the size of the order table and not with songLength, because some
            // cases set the length itself to 0 or 300.
            ASSERT_LT(fixture.song.orderPosition, maxOrders);
            ASSERT_GE(fixture.song.framesPerTick, 1);
            for (int ch = 0; ch < maxChannels; ++ch) {
                const Voice* voice = thePlayer.channels[ch].voice;
                // A channel may switch between voice ch and voice ch + maxChannels and no others;
                // a pointer elsewhere would let one channel cut off another's note.
                ASSERT_TRUE(voice == &thePlayer.voices[ch] ||
                            voice == &thePlayer.voices[ch + maxChannels]);
            }
        }
        // Cells without a usable sample play emptySample, also under E5y. A finetune written there
        // would carry over into later songs.
        EXPECT_EQ(emptySample.finetune, 0) << "the shared empty sample is never written";
    }
}

// The position still visits order 1 for a single row, so the pattern takes up time in the song,
// and an order list made of such patterns keeps advancing instead of looping within one tick.
TEST(HostileSongs, ZeroRowPatternPlaysAsOneEmptyRow)
{
    SongFixture fixture(2, 2, 3);
    fixture.song.defaultSpeed = 1;
    fixture.song.patterns[1] = Pattern{};
    fixture.start();
    EXPECT_EQ(fixture.playedRows(6), (Rows{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {0, 0}}));
}

// The row asked for is kept as it is: the position reads order 1, row 9, although the pattern has
// four rows. It plays as an empty row and then moves on to row 0 of order 2.
TEST(HostileSongs, RowsBeyondThePatternPlayAsOneEmptyRowThenTheNextOrder)
{
    SongFixture fixture(2, 4, 3);
    fixture.song.defaultSpeed = 1;
    fixture.cell(1, 0) = effect(effectPatternBreak, 0x09);
    fixture.song.restartPosition = 7;
    fixture.start();
    EXPECT_EQ(fixture.playedRows(7),
              (Rows{{0, 0}, {0, 1}, {1, 9}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    // The previous call stopped on row 3 of order 2, so the next row is where the song wraps.
    // Restart position 7 lies outside the three orders.
    EXPECT_EQ(fixture.playedRows(1), (Rows{{0, 0}})) << "a restart beyond the song goes to order 0";
}

} // namespace

namespace {

using namespace testing_support;

using namespace builders;

// A module written as a file and loaded: the replay reads the loader's records as they are
// (relative note and finetune, doubled fadeout, envelope with sustain, pattern cells).
TEST(LoadedSong, PlaysNotesEnvelopeAndFadeoutOfTheFile)
{
    XmSample sample;
    sample.frames.assign(64, 100);
    sample.loopLength = 64;
    sample.loopType = 1;
    sample.volume = 40;
    sample.relativeNote = 12;
    sample.finetune = 16;
    XmInstrument instrument = singleSampleInstrument(sample);
    instrument.volumeEnvelope.points = {{0, 64}, {4, 32}, {8, 0}};
    instrument.volumeEnvelope.type = envelopeOn | envelopeSustain;
    instrument.volumeEnvelope.sustainPoint = 1;
    // The loader doubles this value, so the replay takes 2000 off the fadeout volume per tick.
    instrument.fadeout = 1000;
    XmPattern pattern;
    pattern.rows = 4;
    // Each entry is row, channel and cell. Channel 1 slides its volume down by 1 per tick from row
    // 0 and gets a key off, note 97, on row 2.
    pattern.cells = {{0, 1, {noteC4, 1, 0, 0x0A, 0x01}}, {2, 1, {97, 0, 0, 0, 0}}};
    const XmBytes bytes = XmWriter()
                              .channels(2)
                              .linearFrequencies(true)
                              .speed(4)
                              .bpm(150)
                              .pattern(pattern)
                              .instrument(instrument)
                              .build();
    SongPtr song = loadModule(bytes);
    ASSERT_NE(song, nullptr);
    // thePlayer outlives each test, so its voices may still point at samples of an earlier song.
    // They are cleared before the replay starts on this one.
    clearVoiceTable(thePlayer.voices);
    resetReplay(*song);
    // 220500 / (2 × 150) = 735.
    EXPECT_EQ(song->framesPerTick, 735);

    // Eight ticks at speed 4 are rows 0 and 1, which leaves the next tick to start row 2 with its
    // key off.
    for (int tick = 0; tick < 8; ++tick) {
        processTick(*song);
    }
    // A reference, so the checks further down see the state after the additional ticks.
    const ChannelState& channel = thePlayer.channels[1];
    EXPECT_EQ(channel.realNote, 60);
    // Relative note 12 raises realNote from 48 to 60, and finetune 16 takes off half its value, 8
    // units: 7680 - 3840 - 8 = 3832.
    EXPECT_EQ(channel.period, 7680 - 60 * 64 - 8);
    // Volume 40 less one step on ticks 1 to 3 of row 0. Row 1 has no effect, so the value stays.
    EXPECT_EQ(channel.volume, 37);
    EXPECT_EQ(channel.volumeEnvelopeState.output, 32) << "held at the sustain point";
    EXPECT_EQ(thePlayer.voices[1].sample, song->instruments[0].samples[0]);
    EXPECT_EQ(thePlayer.voices[1].volume, 36); // 37 * 32 / 64 of 127, truncated

    for (int tick = 0; tick < 2; ++tick) {
        processTick(*song);
    }
    EXPECT_EQ(channel.keyReleased, 1);
    EXPECT_EQ(channel.fadeoutVolume, 65536 - 2 * 2000);
    // From 32 at tick 4 to 0 at tick 8 is 8 per tick. The release tick still gives 32 and the
    // second one 24, while the fadeout has already been applied twice.
    EXPECT_EQ(channel.volumeEnvelopeState.output, 24);
    EXPECT_EQ(song->row, 2);
}

// The header's flags choose the table: C-4 is period 4608 on the linear table and 1712 on
// the Amiga one, and plays at 8363 Hz on both.
TEST(LoadedSong, FrequencyFlagOfTheFileChoosesTheTable)
{
    // The voice step in 32.32 fixed point: source frames per output frame, with the whole part in
    // the upper 32 bits. Shifting before dividing keeps the fraction.
    constexpr std::int64_t stepOf8363Hz = (std::int64_t{8363} << 32) / outputRate;
    for (bool linear : {true, false}) {
        SCOPED_TRACE(linear ? "linear" : "Amiga");
        XmPattern pattern;
        pattern.rows = 2;
        pattern.cells.push_back({0, 0, XmCell{49, 1, 0, 0, 0}});
        XmSample sample;
        sample.frames.assign(100, 1000);
        sample.loopType = 1;
        sample.loopLength = 100;
        const SongPtr song = loadModule(XmWriter()
                                            .linearFrequencies(linear)
                                            .pattern(pattern)
                                            .instrument(singleSampleInstrument(sample))
                                            .build());
        ASSERT_NE(song, nullptr);
        clearVoiceTable(thePlayer.voices);
        resetReplay(*song);
        processTick(*song);
        EXPECT_EQ(thePlayer.channels[0].period, linear ? 4608 : 1712);
        const Voice& voice = thePlayer.voices[0];
        // Joins both halves of the step into one number, so the comparison is exact to the last
        // fraction bit and not just close to the pitch.
        EXPECT_EQ((std::int64_t{voice.stepInteger} << 32) | voice.stepFraction, stepOf8363Hz);
    }
}

// Rows past the cells a pattern's packed data reaches are not stored; they play exactly as
// rows of empty cells do (envelopes, fadeout and the voice go on), unlike the rows of a
// pattern the file does not describe.
TEST(LoadedSong, RowsPastThePackedDataPlayAsEmptyRows)
{
    XmSample sample;
    sample.frames.assign(64, 3000);
    sample.loopLength = 64;
    sample.loopType = 1;
    XmInstrument instrument = singleSampleInstrument(sample);
    // The envelope keeps moving until tick 30, long after row 0, so a replay that froze or cut the
    // voice on the missing rows would give different frames.
    instrument.volumeEnvelope.points = {{0, 64}, {6, 8}, {30, 50}};
    instrument.volumeEnvelope.type = envelopeOn;
    XmPattern full;
    full.rows = 8;
    full.cells = {{0, 0, {noteC4, 1, 0, 0, 0}}};
    XmPattern cut;
    cut.rows = 8;
    // One packed cell: the high bit marks it as packed and the two low bits say that a note and an
    // instrument follow. The data ends after row 0, channel 0, although the pattern claims eight
    // rows.
    cut.rawData = XmBytes{0x83, noteC4, 1};
    // Checks in here use EXPECT, because ASSERT returns without a value and this lambda returns
    // the frames.
    auto render = [&](const XmPattern& pattern) {
        SongPtr song =
            loadModule(XmWriter().channels(2).pattern(pattern).instrument(instrument).build());
        EXPECT_TRUE(song);
        std::vector<std::int16_t> frames;
        if (song && beginRendering(song.get())) {
            for (int block = 0; block < 40; ++block) {
                const std::int16_t* data = renderBlock();
                // Frames are stereo, two values each, and are copied out block by block before the
                // next one is rendered.
                frames.insert(frames.end(), data, data + 2 * blockFrames);
            }
        }
        // The cut pattern is stored up to the end of the row its data reaches, one row of two
        // channels. The full one has 8 × 2 cells.
        EXPECT_EQ(song->patterns[0].cells.size(), pattern.rawData ? 2u : 16u);
        // The player has to let go of the song before song leaves scope and frees the records it
        // plays from.
        stopSong(song.get());
        return frames;
    };
    const std::vector<std::int16_t> fromFull = render(full);
    // Without this check two failed renders would both be empty and compare as equal.
    ASSERT_EQ(fromFull.size(), 40u * 2 * blockFrames);
    EXPECT_TRUE(fromFull == render(cut));
}

} // namespace
