/*
 * Writes XM modules as bytes in memory with XmWriter, loads them through loadModule and compares
 * the resulting Song records with literal expectations. Small helpers turn cells, raw bytes and
 * frames into writer records, and framesOf reads loaded frames back without the guard frames
 * behind them. Many tests run a table of cases, naming each with SCOPED_TRACE so that a failure
 * tells which one broke. A load gives either a song or none with a reason in loadSongError, so
 * tests assert the song before they dereference it and read the reason before the next load.
 */
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/xmWriter.h"
#include "intro/xmplayer/player.h"
#include "intro/xmplayer/replay.h"
#include "intro/xmplayer/song.h"
#include "tests/xmplayer/memoryModule.h"

namespace {

using namespace xmplayer;
using builders::singleSampleInstrument;
using builders::XmBytes;
using builders::XmCell;
using builders::XmCellAt;
using builders::XmInstrument;
using builders::XmPacking;
using builders::XmPattern;
using builders::XmSample;
using builders::XmWriter;
using testing_support::loadModule;

// Cells not listed in cells are left to the writer, and they load as empty cells, so a test names
// just the ones it cares about.
XmPattern patternWith(int rows, std::vector<XmCellAt> cells, XmPacking packing = XmPacking::packed)
{
    XmPattern pattern;
    pattern.rows = rows;
    pattern.cells = std::move(cells);
    pattern.packing = packing;
    return pattern;
}

// The bytes go in as the pattern's packed data exactly as given. This lets a test write encodings
// that a list of cells can't express, such as a cell that breaks off halfway or bytes behind the
// last cell.
XmPattern rawPattern(int rows, XmBytes data)
{
    XmPattern pattern;
    pattern.rows = rows;
    pattern.rawData = std::move(data);
    return pattern;
}

// Frames are given at the sample's own width, as plain values and not as deltas. An 8-bit value
// must lie in -128..127 and loads as its 256-fold, so 5 comes back as 0x0500, while a 16-bit value
// comes back unchanged.
XmSample sampleOf(std::vector<std::int16_t> frames, bool sixteenBit = false)
{
    XmSample sample;
    sample.frames = std::move(frames);
    sample.sixteenBit = sixteenBit;
    return sample;
}

// Stops at sample.length because data runs on with the guard frames. A loop's guard frame can lie
// inside the sample, and then it shows here in place of the frame that was stored.
std::vector<std::int16_t> framesOf(const Sample& sample)
{
    return std::vector<std::int16_t>(sample.data.begin(), sample.data.begin() + sample.length);
}

TEST(SongLoader, ReadsTheSongHeader)
{
    const SongPtr song = loadModule(XmWriter()
                                        .channels(4)
                                        .orders({1, 0, 1})
                                        .restartPosition(2)
                                        .linearFrequencies(true)
                                        .speed(3)
                                        .bpm(140)
                                        .pattern(patternWith(8, {}))
                                        .pattern(patternWith(16, {}))
                                        .build());
    ASSERT_TRUE(song) << loadSongError();
    EXPECT_EQ(song->songLength, 3);
    EXPECT_EQ(song->restartPosition, 2);
    EXPECT_EQ(song->channelCount, 4);
    EXPECT_EQ(song->flags, linearFrequencyTable);
    EXPECT_EQ(song->defaultSpeed, 3);
    EXPECT_EQ(song->defaultBpm, 140);
    EXPECT_EQ(song->orders[0], 1);
    EXPECT_EQ(song->orders[2], 1);
    // The count is the highest order plus one, not the number of orders: {1, 0, 1} names patterns
    // 0 and 1, which gives 2.
    EXPECT_EQ(song->referencedPatternCount, 2);
    EXPECT_EQ(song->patternCount, 2);
    EXPECT_EQ(song->initialGlobalVolume, 64);
    EXPECT_EQ(song->tickRoutine, &processTick);
    EXPECT_EQ(song->sampleProvider, nullptr);
    ASSERT_EQ(song->patterns.size(), 2u);
    EXPECT_EQ(song->patterns[0].rows, 8);
    // No cell was listed, yet the whole grid of 16 rows by 4 channels is stored, because the
    // writer still gave the pattern packed data. A pattern without packed data has no cells at
    // all.
    EXPECT_EQ(song->patterns[1].cells.size(), 16u * 4);
    // A successful load leaves the reason empty, so text in it always belongs to a load that
    // failed.
    EXPECT_EQ(loadSongError(), "");
}

TEST(SongLoader, OrdersBeyondTheFilesPatternsGetEmpty64RowPatterns)
{
    XmWriter writer;
    // Order 12 is the highest, so 13 pattern records are needed. The file supplies 0 to 8, and the
    // loader has to add 9 to 12, including 9 to 11, which no order names.
    writer.orders({0, 12});
    for (int p = 0; p < 9; ++p) {
        writer.pattern(patternWith(4, {}));
    }
    const SongPtr song = loadModule(writer.build());
    ASSERT_TRUE(song);
    EXPECT_EQ(song->referencedPatternCount, 13);
    EXPECT_EQ(song->patternCount, 13);
    for (int p = 9; p < 13; ++p) {
        EXPECT_EQ(song->patterns[p].rows, 64);
        // An added pattern has its 64 rows but stores no cells, so code that plays it must not
        // index cells by row without checking the size.
        EXPECT_TRUE(song->patterns[p].cells.empty());
    }
}

TEST(SongLoader, PackedAndUnpackedCellsDecodeAlike)
{
    // Each entry is row, channel and then note, instrument, volume, effect and parameter. The
    // values sit at edges: 96 is the last note before the key-off value 97, 128 is the highest
    // instrument number the loader has a record for, and 0xFF fills a whole byte.
    const std::vector<XmCellAt> cells = {
        {0, 0, {49, 1, 0x40, 0x0C, 0x20}},   {0, 1, {0, 2, 0, 0, 0}},
        {1, 1, {97, 0, 0, 0x0F, 0x06}},      {2, 0, {0, 0, 0, 0, 0x33}},
        {3, 1, {96, 128, 0xFF, 0x21, 0xFF}},
    };
    for (XmPacking packing : {XmPacking::packed, XmPacking::unpacked}) {
        SCOPED_TRACE(packing == XmPacking::packed ? "packed" : "unpacked");
        const SongPtr song =
            loadModule(XmWriter().channels(2).pattern(patternWith(4, cells, packing)).build());
        ASSERT_TRUE(song);
        const Pattern& pattern = song->patterns[0];
        ASSERT_EQ(pattern.cells.size(), 8u);
        for (const XmCellAt& at : cells) {
            // Cells are stored row by row, so with 2 channels row 3, channel 1 is cell 3 * 2 + 1 =
            // 7, the last of the 8.
            const PatternCell& cell = pattern.cells[at.row * 2 + at.channel];
            // The file's key-off note 97 is stored as 0xFF. The other notes keep their number.
            EXPECT_EQ(cell.note, at.cell.note == 97 ? 0xFF : at.cell.note);
            EXPECT_EQ(cell.instrument, at.cell.instrument);
            EXPECT_EQ(cell.volumeColumn, at.cell.volume);
            EXPECT_EQ(cell.effectType, at.cell.effect);
            EXPECT_EQ(cell.effectParameter, at.cell.parameter);
        }
        EXPECT_EQ(pattern.cells[1 * 2 + 0].note, 0); // untouched cells stay empty
    }
}

TEST(SongLoader, CellBytesAsTheFileHoldsThem)
{
    struct Case {
        std::string name;
        XmBytes bytes;
        PatternCell expected;
    };
    // A first byte with bit 7 set is a mask of the fields that follow: bit 0 note, bit 1
    // instrument, bit 2 volume, bit 3 effect, bit 4 parameter. So 0x83 announces note and
    // instrument, and 0x98 effect and parameter. Without bit 7 the byte is itself the note of a
    // cell of five plain bytes. The conversion of 97 to 0xFF applies to both forms, and an
    // instrument number of 200 becomes 0.
    const std::vector<Case> cases = {
        {"packed note and instrument", {0x83, 0x31, 0x01}, {0x31, 1, 0, 0, 0}},
        {"packed effect only", {0x98, 0x0F, 0x7D}, {0, 0, 0, 0x0F, 0x7D}},
        {"packed nothing", {0x80}, {0, 0, 0, 0, 0}},
        {"unpacked key off", {97, 2, 0x10, 0, 0}, {0xFF, 2, 0x10, 0, 0}},
        {"unpacked zero note", {0, 3, 0, 1, 2}, {0, 3, 0, 1, 2}},
        {"instrument 200 is none", {0x82, 200}, {0, 0, 0, 0, 0}},
        {"packed key off", {0x81, 97}, {0xFF, 0, 0, 0, 0}},
        {"note above 97 kept", {0x81, 120}, {120, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second pattern behind it shows that exactly one cell was consumed.
        const SongPtr song = loadModule(XmWriter()
                                            .orders({0, 1})
                                            .pattern(rawPattern(1, c.bytes))
                                            .pattern(rawPattern(1, {0x81, 5}))
                                            .build());
        ASSERT_TRUE(song);
        const PatternCell& cell = song->patterns[0].cells[0];
        EXPECT_EQ(cell.note, c.expected.note);
        EXPECT_EQ(cell.instrument, c.expected.instrument);
        EXPECT_EQ(cell.volumeColumn, c.expected.volumeColumn);
        EXPECT_EQ(cell.effectType, c.expected.effectType);
        EXPECT_EQ(cell.effectParameter, c.expected.effectParameter);
        // Had the first cell taken a byte too many or too few, the second pattern's header would
        // be read from the wrong place and this note would not be 5.
        EXPECT_EQ(song->patterns[1].cells[0].note, 5);
    }
}

TEST(SongLoader, PatternWithPackedSizeZeroReadsNothing)
{
    XmPattern empty;
    empty.rows = 32;
    empty.packing = XmPacking::empty;
    const SongPtr song = loadModule(XmWriter()
                                        .channels(3)
                                        .orders({0, 1})
                                        .pattern(empty)
                                        .pattern(patternWith(2, {{1, 2, {10, 1, 0, 0, 0}}}))
                                        .build());
    ASSERT_TRUE(song);
    EXPECT_EQ(song->patterns[0].rows, 32);
    EXPECT_TRUE(song->patterns[0].cells.empty()) << "its rows play as empty rows";
    // This flag tells a pattern whose data ended early, or was never there, from one that has no
    // such rows. It goes with the row count, which stays at 32 although no cell is stored.
    EXPECT_TRUE(song->patterns[0].rowsBeyondCellsAreEmpty);
    // Row 1, channel 2 of 3 is cell 5. Finding the note there shows that the 32 rows of the first
    // pattern took up no bytes in the file.
    EXPECT_EQ(song->patterns[1].cells[1 * 3 + 2].note, 10);
}

// Where each part starts follows from the song header size, the packed sizes and the
// instrument header size; the pattern header's length field and the sample header size field
// do not move anything.
TEST(SongLoader, LayoutFollowsTheHeaderSizesAlone)
{
    const std::vector<XmCellAt> cells = {{0, 0, {49, 1, 0, 0, 0}}, {1, 1, {50, 0, 0, 0x0F, 3}}};
    auto patternOfCells = [&]() { return patternWith(2, cells); };
    XmPattern longHeaderField = patternOfCells();
    // Changes the length field that the pattern header states. The cells must still be found, so
    // the loader can't use this field to locate the packed data.
    longHeaderField.headerLength = 20;
    XmInstrument longHeader = singleSampleInstrument(sampleOf({5, 6, 7}));
    // This size, unlike the pattern's length field, does move what follows: the sample headers
    // start 300 bytes after the start of the instrument. Both cases use this instrument, so each
    // one also checks that skip.
    longHeader.headerSizeOverride = 300;
    // A value chosen to be recognised: reading 33 back shows that the sample header was found at
    // its place, just as the frames do for the sample data.
    longHeader.samples[0].volume = 33;
    struct Case {
        std::string name;
        XmWriter writer;
    };
    const std::vector<Case> cases = {
        {"song header of 300 bytes",
         XmWriter().headerSize(300).channels(2).pattern(patternOfCells()).instrument(longHeader)},
        {"pattern header length 20",
         XmWriter().channels(2).pattern(longHeaderField).instrument(longHeader)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SongPtr song = loadModule(c.writer.build());
        ASSERT_TRUE(song);
        const Pattern& pattern = song->patterns[0];
        ASSERT_EQ(pattern.cells.size(), 4u);
        EXPECT_EQ(pattern.cells[0].note, 49);
        EXPECT_EQ(pattern.cells[0].instrument, 1);
        // Cell 3 is row 1, channel 1 of a 2-channel pattern, the last one, so all the cells before
        // it must have been consumed correctly.
        EXPECT_EQ(pattern.cells[3].note, 50);
        EXPECT_EQ(pattern.cells[3].effectType, 0x0F);
        EXPECT_EQ(pattern.cells[3].effectParameter, 3);
        ASSERT_EQ(song->instrumentCount, 1);
        const Sample& sample = *song->instruments[0].samples[0];
        EXPECT_EQ(sample.volume, 33);
        EXPECT_EQ(framesOf(sample), (std::vector<std::int16_t>{0x0500, 0x0600, 0x0700}));
    }
}

TEST(SongLoader, SampleDataDecodesDeltas)
{
    struct Case {
        std::string name;
        XmSample sample;
        std::vector<std::int16_t> expected;
    };
    // The file holds differences, and the loader adds them up at the sample's width with
    // wrap-around. Bytes 0x10, 0xF0, 0x05 sum to 0x10, 0x00, 0x05 and are then multiplied by 256.
    // From 127 to -128 the stored difference is 1, so the sum has to overflow to be right. In the
    // 16-bit case the step from -2000 to 32767 is 34767, which is stored as -30769.
    const std::vector<Case> cases = {
        {"8-bit bytes 0x10 0xF0 0x05", sampleOf({0x10, 0x00, 0x05}), {0x1000, 0x0000, 0x0500}},
        {"8-bit wraps around", sampleOf({127, -128, -1, 1}), {0x7F00, -0x8000, -0x0100, 0x0100}},
        {"16-bit",
         sampleOf({1000, -2000, 32767, -32768, 0}, true),
         {1000, -2000, 32767, -32768, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SongPtr song = loadModule(XmWriter()
                                            .pattern(patternWith(1, {}))
                                            .instrument(singleSampleInstrument(c.sample))
                                            .build());
        ASSERT_TRUE(song);
        const Sample& sample = *song->instruments[0].samples[0];
        // 8-bit samples are widened on loading, so the loaded record says 16 whatever the file
        // said.
        EXPECT_EQ(sample.bits, 16);
        EXPECT_EQ(framesOf(sample), c.expected);
        // Behind the sample: the guard frame (0 without a loop) and the rest of 8 zero frames.
        ASSERT_EQ(sample.data.size(), c.expected.size() + guardFrames);
        for (std::size_t i = c.expected.size(); i < sample.data.size(); ++i) {
            EXPECT_EQ(sample.data[i], 0);
        }
    }
}

TEST(SongLoader, NormalisesLoopsAndWritesTheGuardFrame)
{
    const std::vector<std::int16_t> ramp8 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        std::string name;
        XmSample sample;
        std::uint32_t length, loopStart, loopLength;
        std::uint8_t loopType;
        std::int16_t guard; // frame at loopStart + loopLength
    };
    // Loop start and length are given in frames here. The file holds them in bytes, which is the
    // same number for the 8-bit ramp and twice the number for 16-bit samples.
    auto with = [&](std::uint8_t type, std::uint32_t start, std::uint32_t length) {
        XmSample sample = sampleOf(ramp8);
        sample.loopType = type;
        sample.loopStart = start;
        sample.loopLength = length;
        return sample;
    };
    // The overrides state the fields in bytes: 1000 bytes are the 500 frames, and the loop starts
    // at byte 200. With a loop length of 0 the loop type 1 must not survive, and the start must be
    // reset to 0 as well.
    XmSample sixteenNoLoop = sampleOf(std::vector<std::int16_t>(500, 7), true);
    sixteenNoLoop.lengthBytesOverride = 1000;
    sixteenNoLoop.loopStartBytesOverride = 200;
    sixteenNoLoop.loopLengthBytesOverride = 0;
    sixteenNoLoop.loopType = 1;
    XmSample bothBits = with(3, 2, 4);
    XmSample pastTheEnd = with(1, 6, 100);
    XmSample startPastTheEnd = with(1, 20, 5);
    XmSample noLoopIgnoresFields = with(0, 3, 2);
    XmSample sixteenPingPong = sampleOf({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, true);
    sixteenPingPong.loopType = 2;
    sixteenPingPong.loopStart = 2; // written as 4 and 8 bytes
    sixteenPingPong.loopLength = 4;

    // The guard continues the loop by one frame. A forward loop 2..5 goes on with frame 2, so the
    // guard is 0x0300, and a ping-pong loop turns round on frame 5, so it is 0x0600. A loop from 6
    // with length 100 is cut to the 4 frames left, and its guard at index 10 is frame 6, 0x0700.
    // Without a usable loop the range becomes the whole sample and the guard 0.
    const std::vector<Case> cases = {
        {"forward", with(1, 2, 4), 10, 2, 4, loopForward, 0x0300},
        {"ping-pong", with(2, 2, 4), 10, 2, 4, loopPingPong, 0x0600},
        {"type 3 is ping-pong", bothBits, 10, 2, 4, loopPingPong, 0x0600},
        {"forward loop to the end", with(1, 5, 5), 10, 5, 5, loopForward, 0x0600},
        {"no loop", noLoopIgnoresFields, 10, 0, 10, loopNone, 0},
        {"16-bit zero loop length", sixteenNoLoop, 500, 0, 500, loopNone, 0},
        {"16-bit loop in bytes", sixteenPingPong, 10, 2, 4, loopPingPong, 600},
        {"loop beyond the sample is cut", pastTheEnd, 10, 6, 4, loopForward, 0x0700},
        {"loop starting beyond the sample", startPastTheEnd, 10, 0, 10, loopNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SongPtr song = loadModule(XmWriter()
                                            .pattern(patternWith(1, {}))
                                            .instrument(singleSampleInstrument(c.sample))
                                            .build());
        ASSERT_TRUE(song);
        const Sample& sample = *song->instruments[0].samples[0];
        EXPECT_EQ(sample.length, c.length);
        EXPECT_EQ(sample.loopStart, c.loopStart);
        EXPECT_EQ(sample.loopLength, c.loopLength);
        EXPECT_EQ(sample.loopType, c.loopType);
        // For a loop that ends before the sample does, the guard overwrites a real frame: with
        // loop 2..5 it replaces frame 6, which held 7. The length stays 10 nevertheless.
        EXPECT_EQ(sample.data[c.loopStart + c.loopLength], c.guard);
    }
}

TEST(SongLoader, VolumeEnvelopeStaysOnWithOnePointAndGoesOffWithNone)
{
    struct Case {
        std::string name;
        std::vector<std::array<std::uint16_t, 2>> points;
        std::uint8_t expectedType;
    };
    // The type is cleared as a whole when there are no points, the sustain bit included. One point
    // is enough to keep the volume envelope on, whereas the panning envelope goes off with one
    // point.
    const std::vector<Case> cases = {
        {"one point", {{0, 16}}, envelopeOn | envelopeSustain},
        {"no points", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmInstrument instrument = singleSampleInstrument(sampleOf({0, 1}));
        instrument.volumeEnvelope.points = c.points;
        instrument.volumeEnvelope.type = envelopeOn | envelopeSustain;
        const SongPtr song =
            loadModule(XmWriter().pattern(patternWith(1, {})).instrument(instrument).build());
        ASSERT_TRUE(song);
        EXPECT_EQ(song->instruments[0].volumeType, c.expectedType);
    }
}

TEST(SongLoader, ReadsInstrumentSettings)
{
    XmSample sample = sampleOf({0, 1, 2});
    sample.volume = 40;
    sample.finetune = -16;
    sample.panning = 200;
    sample.relativeNote = -12;
    XmInstrument instrument = singleSampleInstrument(sample);
    // A 16-bit sample behind an 8-bit one: each sample's data is decoded at its own width, and its
    // start depends on the byte length of the one before.
    instrument.samples.push_back(sampleOf({5}, true));
    // Notes 0 and 95 are the first and last of the 96 entries, so a table read with a shift of one
    // byte fails on at least one of them.
    instrument.noteToSample[0] = 1;
    instrument.noteToSample[95] = 1;
    instrument.volumeEnvelope.points = {{0, 64}, {4, 64}, {111, 0}};
    instrument.volumeEnvelope.type = 3;
    instrument.volumeEnvelope.sustainPoint = 1;
    instrument.panningEnvelope.points = {{0, 32}}; // one point switches the envelope off
    instrument.panningEnvelope.type = 1;
    instrument.vibratoType = 2;
    instrument.vibratoSweep = 4;
    instrument.vibratoDepth = 8;
    instrument.vibratoRate = 16;
    instrument.fadeout = 128;
    const SongPtr song =
        loadModule(XmWriter().pattern(patternWith(1, {})).instrument(instrument).build());
    ASSERT_TRUE(song);
    ASSERT_EQ(song->instrumentCount, 1);
    const Instrument& loaded = song->instruments[0];
    EXPECT_EQ(loaded.sampleCount, 2);
    EXPECT_EQ(loaded.noteToSample[0], 1);
    EXPECT_EQ(loaded.noteToSample[1], 0);
    EXPECT_EQ(loaded.noteToSample[95], 1);
    EXPECT_EQ(loaded.volumePointCount, 3);
    EXPECT_EQ(loaded.volumeEnvelope[2].x, 111);
    EXPECT_EQ(loaded.volumeEnvelope[2].y, 0);
    EXPECT_EQ(loaded.volumeEnvelope[12].x, 0); // points beyond the file's 12 stay zero
    EXPECT_EQ(loaded.volumeType, 3);
    EXPECT_EQ(loaded.volumeSustainPoint, 1);
    EXPECT_EQ(loaded.panningType, 0);
    EXPECT_EQ(loaded.autoVibratoType, 2);
    EXPECT_EQ(loaded.autoVibratoSweep, 4);
    EXPECT_EQ(loaded.autoVibratoDepth, 8);
    EXPECT_EQ(loaded.autoVibratoRate, 16);
    // The fadeout is stored at twice the file's value: 128 becomes 256. Code that uses it must
    // count on the doubled scale.
    EXPECT_EQ(loaded.fadeout, 256);
    const Sample& first = *loaded.samples[0];
    EXPECT_EQ(first.volume, 40);
    EXPECT_EQ(first.finetune, -16);
    EXPECT_EQ(first.panning, 200);
    EXPECT_EQ(first.relativeNote, -12);
    EXPECT_EQ(framesOf(*loaded.samples[1]), std::vector<std::int16_t>{5});
    // Slots without a sample point to the shared emptySample and not to null, so a note mapped to
    // a missing sample still leads to a valid record.
    for (int s = 2; s < maxSamplesPerInstrument; ++s) {
        EXPECT_EQ(loaded.samples[s], &emptySample);
    }
}

TEST(SongLoader, InstrumentWithoutSamplesContinuesAtItsHeaderSize)
{
    XmInstrument empty;
    empty.headerSizeOverride = 60; // the reader must skip to start + 60
    const SongPtr song = loadModule(XmWriter()
                                        .pattern(patternWith(1, {}))
                                        .instrument(empty)
                                        .instrument(singleSampleInstrument(sampleOf({3, 4})))
                                        .build());
    ASSERT_TRUE(song);
    ASSERT_EQ(song->instrumentCount, 2);
    EXPECT_EQ(song->instruments[0].sampleCount, 0);
    for (const Sample* slot : song->instruments[0].samples) {
        EXPECT_EQ(slot, &emptySample);
    }
    // The second instrument's frames come out right only if the first one was skipped by its
    // stated 60 bytes.
    EXPECT_EQ(framesOf(*song->instruments[1].samples[0]),
              (std::vector<std::int16_t>{0x0300, 0x0400}));
}

TEST(SongLoader, SampleProviderSuppliesPlainData)
{
    // SampleProvider is a plain function pointer, which a lambda can become only without captures,
    // so the calls are recorded in a static.
    static std::vector<std::string> calls;
    // The static outlives the test body, so without this a repeated run in the same process would
    // start with the earlier calls.
    calls.clear();
    SampleProvider provider = [](void* buffer, std::int32_t byteCount, int bits, int instrument,
                                 int sample) {
        calls.push_back(std::to_string(byteCount) + "/" + std::to_string(bits) + "/" +
                        std::to_string(instrument) + "/" + std::to_string(sample));
        auto* bytes = static_cast<std::uint8_t*>(buffer);
        for (std::int32_t i = 0; i < byteCount; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i + 1);
        }
    };
    XmInstrument second = singleSampleInstrument(sampleOf({9, 9}, true));
    second.samples.push_back(sampleOf({1, 2, 3}));
    const SongPtr song = loadModule(XmWriter()
                                        .pattern(patternWith(1, {}))
                                        .instrument(singleSampleInstrument(sampleOf({7, 7, 7})))
                                        .instrument(second)
                                        .build(),
                                    provider);
    ASSERT_TRUE(song);
    // Each entry is bytes/bits/instrument/sample, with both indices counted from 0. The size is in
    // bytes: two 16-bit frames ask for 4. Calls come in file order, instrument by instrument.
    EXPECT_EQ(calls, (std::vector<std::string>{"3/8/0/0", "4/16/1/0", "3/8/1/1"}));
    EXPECT_EQ(song->sampleProvider, provider);
    // Not delta-decoded; 16-bit values are little-endian.
    EXPECT_EQ(framesOf(*song->instruments[0].samples[0]),
              (std::vector<std::int16_t>{0x0100, 0x0200, 0x0300}));
    // The provider wrote bytes 1, 2, 3, 4, and the low byte comes first, giving 0x0201 and 0x0403.
    // Had they been added up as differences, the second frame would be 0x0604.
    EXPECT_EQ(framesOf(*song->instruments[1].samples[0]),
              (std::vector<std::int16_t>{0x0201, 0x0403}));
    EXPECT_EQ(framesOf(*song->instruments[1].samples[1]),
              (std::vector<std::int16_t>{0x0100, 0x0200, 0x0300}));
}

// Sample lengths are cut to what the file holds only where the data comes from the file: a
// provider supplies data the file need not carry at all.
TEST(SongLoader, ProvidedSamplesKeepTheirLengthWhereTheFileEnds)
{
    SampleProvider provider = [](void* buffer, std::int32_t byteCount, int, int, int) {
        std::memset(buffer, 0x11, static_cast<std::size_t>(byteCount));
    };
    XmInstrument instrument = singleSampleInstrument(sampleOf({7, 7, 7}));
    instrument.samples.push_back(sampleOf({9, 9}, true));
    XmBytes bytes = XmWriter().pattern(patternWith(1, {})).instrument(instrument).build();
    // The sample data is 3 bytes for the 8-bit sample and 2 * 2 for the 16-bit one, 7 in all, so
    // exactly the data is removed and every header stays.
    bytes.resize(bytes.size() - 7); // the file ends behind the sample headers

    const SongPtr provided = loadModule(bytes, provider);
    ASSERT_TRUE(provided);
    // The provider's bytes go through the same widening as those from a file: 0x11 becomes 0x1100
    // in an 8-bit sample, while two of them make 0x1111 in a 16-bit one.
    EXPECT_EQ(framesOf(*provided->instruments[0].samples[0]),
              (std::vector<std::int16_t>{0x1100, 0x1100, 0x1100}));
    EXPECT_EQ(framesOf(*provided->instruments[0].samples[1]),
              (std::vector<std::int16_t>{0x1111, 0x1111}));

    const SongPtr fromFile = loadModule(bytes);
    ASSERT_TRUE(fromFile);
    // The same bytes without a provider: no data is left in the file, so both lengths are cut to
    // 0, and the song still loads.
    EXPECT_EQ(fromFile->instruments[0].samples[0]->length, 0u);
    EXPECT_EQ(fromFile->instruments[0].samples[1]->length, 0u);

    // What a provider may supply is limited in all instead: 2^25 frames.
    XmSample huge = sampleOf({1});
    // The sample is 8-bit, so bytes equal frames and this is one frame above the limit.
    huge.lengthBytesOverride = (1u << 25) + 1;
    EXPECT_FALSE(loadModule(
        XmWriter().pattern(patternWith(1, {})).instrument(singleSampleInstrument(huge)).build(),
        provider));
    EXPECT_EQ(loadSongError(), "the sample provider's samples hold more than 2^25 frames");
}

// The cells of a pattern are read within its packed size: only the whole rows the packed
// data reaches are stored (the rows past them play as empty rows), a cell cut by its end
// misses what is not there, bytes left over are skipped, and the next pattern starts behind
// the packed size.
TEST(SongLoader, CellsAreReadWithinThePackedSize)
{
    struct Case {
        std::string name;
        XmBytes bytes;
        std::vector<PatternCell> stored; // of 2 rows × 2 channels
    };
    // A row that the data reaches is stored whole, with empty cells filling it up. One cell gives
    // the 2 cells of row 0 and nothing for row 1. Three cells reach into row 1, so all 4 are
    // stored. In the cut cell {0x83, 49} the mask promises an instrument that isn't there, and it
    // reads as 0. The bytes from 0x9F on would be a fifth cell, which a 2 by 2 pattern has no room
    // for.
    const std::vector<Case> cases = {
        {"one cell for four", {0x83, 49, 2}, {{49, 2, 0, 0, 0}, {}}},
        {"a cell cut short", {0x83, 49}, {{49, 0, 0, 0, 0}, {}}},
        {"an unpacked cell cut short", {49, 2, 0x20}, {{49, 2, 0x20, 0, 0}, {}}},
        {"three cells", {0x81, 49, 0x80, 0x81, 51}, {{49}, {}, {51}, {}}},
        {"bytes left over",
         {0x81, 49, 0x81, 50, 0x81, 51, 0x81, 52, 0x9F, 1, 2, 3, 4, 5},
         {{49}, {50}, {51}, {52}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SongPtr song = loadModule(XmWriter()
                                            .channels(2)
                                            .orders({0, 1})
                                            .pattern(rawPattern(2, c.bytes))
                                            .pattern(rawPattern(1, {0x81, 5}))
                                            .build());
        ASSERT_TRUE(song);
        const Pattern& pattern = song->patterns[0];
        EXPECT_EQ(pattern.rows, 2);
        // Set in every case, even where all 4 cells are stored. It permits missing rows and
        // doesn't say that there are any.
        EXPECT_TRUE(pattern.rowsBeyondCellsAreEmpty);
        // The loop below indexes both vectors by the same i, so a differing size has to end the
        // test here.
        ASSERT_EQ(pattern.cells.size(), c.stored.size());
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            EXPECT_EQ(pattern.cells[i].note, c.stored[i].note) << "cell " << i;
            EXPECT_EQ(pattern.cells[i].instrument, c.stored[i].instrument) << "cell " << i;
            EXPECT_EQ(pattern.cells[i].volumeColumn, c.stored[i].volumeColumn) << "cell " << i;
            EXPECT_EQ(pattern.cells[i].effectType, c.stored[i].effectType) << "cell " << i;
        }
        EXPECT_EQ(song->patterns[1].cells[0].note, 5);
    }
}

TEST(SongLoader, RefusedModulesGiveNoneAndAReason)
{
    XmInstrument tooMany;
    for (int s = 0; s < 17; ++s) {
        tooMany.samples.push_back(sampleOf({1}));
    }
    // These patterns carry no packed data, so the limit can be hit only by counting the rows and
    // channels they declare. Nine times 65535 rows is 589815, against the 65536 rows that 256
    // patterns of 256 make. One such pattern alone would stay a row below that.
    XmPattern huge;
    huge.rows = 65535;
    huge.packing = XmPacking::empty;
    XmWriter manyCells = XmWriter().channels(32);
    for (int p = 0; p < 9; ++p) {
        manyCells.pattern(huge);
    }
    struct Case {
        std::string name;
        XmBytes bytes;
        std::string reason;
    };
    // The wrong signature differs from the right one in its last character only, an underscore for
    // the space, so the comparison has to cover all of it. The counts 17 and 33 are each one above
    // their limit.
    const std::vector<Case> cases = {
        {"wrong signature", XmWriter().signature("Extended Module:_").build(),
         "not an XM module (no \"Extended Module: \" signature)"},
        {"empty file", {}, "not an XM module (no \"Extended Module: \" signature)"},
        {"17 samples", XmWriter().pattern(patternWith(1, {})).instrument(tooMany).build(),
         "an instrument has more than 16 samples"},
        {"33 channels", XmWriter().channels(33).pattern(patternWith(1, {})).build(),
         "the module has more than 32 channels"},
        {"too many cells", manyCells.build(),
         "the patterns hold more cells than 256 patterns of 256 rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(loadModule(c.bytes));
        EXPECT_EQ(loadSongError(), c.reason);
    }
}

TEST(SongLoader, FailedOpenGivesNone)
{
    // With callbacks in place the failure comes from opening an unknown name, and the reason
    // repeats that name.
    testing_support::installMemoryCallbacks();
    EXPECT_FALSE(loadSong("missing"));
    EXPECT_EQ(loadSongError(), "can't open missing");
    // Removing the callbacks gives a different reason from a failed open. They are shared by the
    // whole process and stay removed when this test ends, so a later load needs them installed
    // again.
    setFileCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(fileCallbacksInstalled());
    EXPECT_FALSE(loadSong("XMFILE"));
    EXPECT_EQ(loadSongError(), "no file callbacks installed");
}

TEST(SongLoader, OutOfRangeHeaderValuesAreKeptInsideTheTables)
{
    std::vector<std::uint8_t> orders(256, 0);
    const SongPtr song = loadModule(XmWriter()
                                        .orders(orders)
                                        .songLength(300)
                                        .restartPosition(256)
                                        .pattern(patternWith(0, {}))
                                        .build());
    ASSERT_TRUE(song);
    EXPECT_EQ(song->songLength, 256);
    // The restart position must be below the song length after that was cut: 256 is not below 256,
    // so it falls back to 0.
    EXPECT_EQ(song->restartPosition, 0);
    // A pattern of 0 rows plays as one empty row.
    EXPECT_EQ(song->patterns[0].rows, 1);
    EXPECT_TRUE(song->patterns[0].cells.empty());

    // The same rule for a short song: with 2 orders the valid positions are 0 and 1, so 2 is
    // already outside. In a song of 3 orders a restart position of 2 is kept.
    const SongPtr restartBeyond = loadModule(
        XmWriter().orders({0, 0}).restartPosition(2).pattern(patternWith(1, {})).build());
    ASSERT_TRUE(restartBeyond);
    EXPECT_EQ(restartBeyond->restartPosition, 0);
}

TEST(SongLoader, InstrumentsBeyond128AreNotRead)
{
    XmWriter writer;
    writer.pattern(patternWith(1, {}));
    // Two more than the limit of 128. The surplus is dropped and the song loads, unlike too many
    // channels or samples, which refuse the module.
    for (int i = 0; i < 130; ++i) {
        writer.instrument(XmInstrument{});
    }
    const SongPtr song = loadModule(writer.build());
    ASSERT_TRUE(song);
    EXPECT_EQ(song->instrumentCount, 128);
    EXPECT_EQ(song->instruments.size(), 128u);
}

TEST(SongLoader, SampleReachingBeyondTheFileIsCutToTheFile)
{
    XmSample sample = sampleOf({1, 2, 3, 4});
    sample.lengthBytesOverride = 0x7FFFFFF0; // claims 2 GB
    sample.loopType = 1;
    sample.loopStart = 2;
    sample.loopLength = 0x7FFFFFF0;
    const SongPtr song = loadModule(
        XmWriter().pattern(patternWith(1, {})).instrument(singleSampleInstrument(sample)).build());
    ASSERT_TRUE(song);
    const Sample& loaded = *song->instruments[0].samples[0];
    EXPECT_EQ(loaded.length, 4u);
    EXPECT_EQ(loaded.loopStart, 2u);
    // The loop is bounded by the length after the cut and not by the claimed one: 4 frames less
    // the start of 2 leave 2.
    EXPECT_EQ(loaded.loopLength, 2u);
    EXPECT_EQ(framesOf(loaded), (std::vector<std::int16_t>{0x0100, 0x0200, 0x0300, 0x0400}));
}

// Every prefix of a module with all kinds of content loads or is refused without reading or
// writing outside any record (run under AddressSanitizer).
TEST(SongLoader, TruncatedModulesNeverReadOutside)
{
    XmInstrument instrument = singleSampleInstrument(sampleOf({1, 2, 3, 4, 5, 6}));
    instrument.samples[0].loopType = 2;
    instrument.samples[0].loopStart = 1;
    instrument.samples[0].loopLength = 4;
    instrument.samples.push_back(sampleOf({100, -100, 30000}, true));
    instrument.volumeEnvelope.points = {{0, 64}, {10, 0}};
    instrument.volumeEnvelope.type = 1;
    const XmBytes full =
        XmWriter()
            .channels(2)
            .orders({0, 1})
            .pattern(patternWith(3, {{0, 0, {49, 1, 0x40, 0, 0}}, {2, 1, {97, 0, 0, 0x0F, 3}}}))
            .pattern(patternWith(2, {{1, 1, {12, 1, 0, 0, 0}}}, XmPacking::unpacked))
            .instrument(instrument)
            .instrument(XmInstrument{})
            .build();
    // Starts at an empty file and, through <=, ends with the complete module.
    for (std::size_t size = 0; size <= full.size(); ++size) {
        const XmBytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        const SongPtr song = loadModule(prefix);
        // The signature is 17 characters long. From there on each prefix must load, with whatever
        // the file no longer holds left empty or cut. Below that the result isn't asserted, just
        // that the attempt ends normally.
        if (size >= 17) {
            ASSERT_TRUE(song) << "size " << size << ": " << loadSongError();
            for (const Instrument& loaded : song->instruments) {
                for (int s = 0; s < loaded.sampleCount; ++s) {
                    const Sample& sample = *loaded.samples[s];
                    // Holds for samples cut at any point: the loop is fitted to the frames that
                    // are left. Code that mixes a sample relies on it to stay within data.
                    ASSERT_LE(sample.loopStart + sample.loopLength, sample.length);
                    // A sample without frames has no guard frames either, so its data is empty and
                    // not even index 0 may be read.
                    ASSERT_EQ(sample.data.size(),
                              sample.length == 0 ? 0 : sample.length + guardFrames);
                }
            }
        }
    }
}

// Hostile header values: huge pattern and instrument header lengths, envelope point counts
// beyond the stored points, instrument header sizes pointing before the header.
TEST(SongLoader, HostileHeaderValuesStayInside)
{
    XmInstrument instrument = singleSampleInstrument(sampleOf({1, 2}));
    instrument.volumeEnvelope.pointCountOverride = 200;
    instrument.volumeEnvelope.type = 7;
    instrument.volumeEnvelope.sustainPoint = 250;
    instrument.noteToSample.fill(200);
    XmInstrument shortHeader = singleSampleInstrument(sampleOf({1, 2}));
    // Smaller than the header itself. The instrument is added twice so that the second is read
    // from wherever this size leads.
    shortHeader.headerSizeOverride = 4;
    XmPattern longHeader = patternWith(2, {});
    longHeader.headerLength = 0xFFFFFFFF;
    const std::vector<XmBytes> modules = {
        XmWriter().pattern(longHeader).instrument(instrument).build(),
        XmWriter()
            .pattern(patternWith(1, {}))
            .instrument(shortHeader)
            .instrument(shortHeader)
            .build(),
        XmWriter().headerSize(0xFFFFFFF0).pattern(patternWith(1, {})).build(),
        XmWriter().headerSize(0).pattern(patternWith(1, {})).build(),
        XmWriter().patternCount(65535).instrumentCount(65535).build(),
    };
    for (std::size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(i);
        const SongPtr song = loadModule(modules[i]);
        // Such a module may load or be refused. If it loads, the counts must fit the tables that
        // they index.
        if (song) {
            EXPECT_LE(song->channelCount, maxChannels);
            EXPECT_LE(song->songLength, maxOrders);
        }
    }
    // The first module has to load, as its values are only odd and not refused: the point count of
    // 200 is kept although the file stores 12 points.
    const SongPtr song = loadModule(modules[0]);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->instruments[0].volumePointCount, 200); // kept as read; the replay must bound it
}

// Pattern headers the file does not hold read as 0: those patterns have 0 rows and play as
// one row in which nothing happens, while the patterns before them keep their cells. Only
// the ones the order table names get a record, however many patterns the header declares.
TEST(SongLoader, PatternsPastTheEndOfTheFileHaveOneEmptyRow)
{
    // 65535 doesn't fit a signed 16-bit number, so it also checks that the pattern count is kept
    // in a wider type.
    for (const std::uint16_t declared : {std::uint16_t{1000}, std::uint16_t{65535}}) {
        SCOPED_TRACE(declared);
        const SongPtr song = loadModule(XmWriter()
                                            .patternCount(declared)
                                            .orders({0, 200})
                                            .pattern(patternWith(2, {{1, 0, {50, 0, 0, 0, 0}}}))
                                            .build());
        ASSERT_TRUE(song);
        ASSERT_EQ(song->patternCount, declared);
        // One record for each pattern up to the highest order, 200, and none for the rest that the
        // header declares.
        ASSERT_EQ(song->patterns.size(), 201u);
        EXPECT_EQ(song->patterns[0].rows, 2);
        // The song has one channel, so cell 1 is row 1.
        EXPECT_EQ(song->patterns[0].cells[1].note, 50);
        for (int p = 1; p <= 200; ++p) {
            // These patterns lie within the declared count, so a header is read for them and
            // yields 0 rows, raised to 1. Patterns beyond the declared count get 64 rows instead.
            EXPECT_EQ(song->patterns[p].rows, 1) << p;
            EXPECT_TRUE(song->patterns[p].cells.empty()) << p;
            // Here the flag stays off, unlike for a pattern whose header was present but whose
            // packed data ended early.
            EXPECT_FALSE(song->patterns[p].rowsBeyondCellsAreEmpty) << p;
        }
    }
}

TEST(SongLoader, FreeSongReleasesAndRefusesNone)
{
    // Freeing nothing is reported as false and is not an error that stops the program.
    EXPECT_FALSE(freeSong(nullptr));
    SongPtr song = loadModule(XmWriter()
                                  .pattern(patternWith(1, {}))
                                  .instrument(singleSampleInstrument(sampleOf({1})))
                                  .build());
    ASSERT_TRUE(song);
    // freeSong takes over the ownership, so the pointer is moved in and must not be used
    // afterwards.
    EXPECT_TRUE(freeSong(std::move(song)));
}

} // namespace
