/*
 * Composes five small XM modules and returns each as a named byte string. Helpers make the
 * samples, an instrument and the patterns, songs() combines them in XmWriter objects, and
 * xmSongSeeds() builds the bytes at the end. Patterns name instruments by number, counted from 1
 * in the order they are added, so a song's instrument list has to fit the patterns it uses.
 */
#include "fuzz/xmSeeds.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "builders/xmWriter.h"

namespace fuzzing {

using builders::singleSampleInstrument;
using builders::XmBytes;
using builders::XmCell;
using builders::XmCellAt;
using builders::XmEnvelope;
using builders::XmInstrument;
using builders::XmPacking;
using builders::XmPattern;
using builders::XmSample;
using builders::XmWriter;

namespace {

// Copies by iterator range, so zero bytes inside the module are kept.
std::string text(const XmBytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

XmSample sineSample(std::size_t frames, bool sixteenBit, std::uint8_t loopType)
{
    XmSample sample;
    // 100 keeps the wave within the signed 8-bit range and 20000 within the 16-bit one. At 0.2
    // radians a frame, one period takes about 31 frames.
    const double amplitude = sixteenBit ? 20000.0 : 100.0;
    for (std::size_t i = 0; i < frames; ++i) {
        sample.frames.push_back(
            static_cast<std::int16_t>(amplitude * std::sin(static_cast<double>(i) * 0.2)));
    }
    sample.sixteenBit = sixteenBit;
    sample.loopType = loopType;
    // The loop covers the middle half of the sample: 200 frames give start 50 and length 100, so
    // it ends at frame 150, inside the data. Type 0 leaves both loop fields at their defaults.
    if (loopType != 0) {
        sample.loopStart = static_cast<std::uint32_t>(frames / 4);
        sample.loopLength = static_cast<std::uint32_t>(frames / 2);
    }
    return sample;
}

// An instrument with two samples split across the keyboard, both envelopes with sustain and
// loop, auto-vibrato and a fadeout.
XmInstrument envelopeInstrument()
{
    XmInstrument instrument;
    instrument.samples = {sineSample(300, true, 2), sineSample(128, false, 1)};
    // Sample 1 takes the entries from 48 up; the lower ones keep their default.
    for (std::size_t note = 48; note < instrument.noteToSample.size(); ++note) {
        instrument.noteToSample[note] = 1;
    }
    XmEnvelope volume;
    volume.points = {{0, 64}, {4, 20}, {10, 50}, {20, 0}};
    // Sustain and loop fields are indexes into points, not ticks: the loop from 1 to 2 runs from
    // tick 4 to tick 10.
    volume.sustainPoint = 1;
    volume.loopStart = 1;
    volume.loopEnd = 2;
    volume.type = 7;
    instrument.volumeEnvelope = volume;
    XmEnvelope panning;
    panning.points = {{0, 0}, {8, 64}, {16, 32}};
    panning.type = 5;
    panning.loopEnd = 2;
    instrument.panningEnvelope = panning;
    instrument.vibratoType = 1;
    instrument.vibratoSweep = 4;
    instrument.vibratoDepth = 8;
    instrument.vibratoRate = 16;
    instrument.fadeout = 512;
    return instrument;
}

XmPattern notesPattern(int channels)
{
    XmPattern pattern;
    pattern.rows = 16;
    // Notes fall on even rows, up to row 14, which leaves row 15 free for the key off. Odd
    // channels play instrument 2: channel 1 covers notes 42 to 56 and channel 3 notes 52 to 66, so
    // both samples of envelopeInstrument() get used. A song with two or more channels therefore
    // needs two instruments.
    for (int row = 0; row < pattern.rows; row += 2) {
        for (int channel = 0; channel < channels; ++channel) {
            const auto note = static_cast<std::uint8_t>(37 + row + channel * 5);
            pattern.cells.push_back(
                {row, channel,
                 XmCell{note, static_cast<std::uint8_t>(1 + channel % 2), 0x40, 0, 0}});
        }
    }
    pattern.cells.push_back({15, 0, XmCell{97, 0, 0, 0, 0}}); // key off
    return pattern;
}

// One row per effect (and per volume-column kind), spread over four channels.
XmPattern effectsPattern()
{
    // 38 entries for 38 rows. 0xD, the pattern break, stands last because it leaves the pattern,
    // and rows after it would not be played.
    const std::pair<std::uint8_t, std::uint8_t> effects[] = {
        {0x0, 0x37},  {0x1, 0x08},  {0x2, 0x08},  {0x3, 0x10},  {0x4, 0x46},  {0x5, 0x21},
        {0x6, 0x12},  {0x7, 0x48},  {0x8, 0x20},  {0x9, 0x01},  {0xA, 0x0F},  {0xC, 0x30},
        {0xE, 0x12},  {0xE, 0x22},  {0xE, 0x31},  {0xE, 0x41},  {0xE, 0x52},  {0xE, 0x60},
        {0xE, 0x62},  {0xE, 0x71},  {0xE, 0x93},  {0xE, 0xA2},  {0xE, 0xB2},  {0xE, 0xC2},
        {0xE, 0xD1},  {0xE, 0xE1},  {0xF, 0x03},  {0xF, 0x80},  {0x10, 0x20}, {0x11, 0x21},
        {0x14, 0x00}, {0x15, 0x05}, {0x19, 0x31}, {0x1B, 0x32}, {0x1D, 0x21}, {0x21, 0x12},
        {0x21, 0x23}, {0xD, 0x05},
    };
    const std::uint8_t volumeColumn[] = {0x10, 0x50, 0x62, 0x72, 0x82, 0x92,
                                         0xA3, 0xB4, 0xC8, 0xD2, 0xE2, 0xF3};
    XmPattern pattern;
    // Must be at least the number of effects above, as each takes a row of its own.
    pattern.rows = 40;
    int row = 0;
    for (const auto& [effect, parameter] : effects) {
        const int channel = row % 4;
        // The 12 volume bytes repeat along the rows: row 13 takes entry 1, which is 0x50, on
        // channel 1 with note 50.
        const auto volume = volumeColumn[static_cast<std::size_t>(row) % std::size(volumeColumn)];
        pattern.cells.push_back(
            {row, channel,
             XmCell{static_cast<std::uint8_t>(49 + row % 12), 1, volume, effect, parameter}});
        ++row;
    }
    return pattern;
}

// Holds the description of a song; its bytes are made only when build() is called.
struct Song {
    const char* name;
    XmWriter writer;
};

std::vector<Song> songs()
{
    std::vector<Song> list;

    XmWriter basic;
    basic.channels(4)
        .orders({0, 1, 0})
        .speed(2)
        .bpm(250)
        .pattern(notesPattern(4))
        .pattern(effectsPattern());
    basic.instrument(singleSampleInstrument(sineSample(200, false, 1)));
    basic.instrument(envelopeInstrument());
    list.push_back({"basic", basic});

    // Restarting at order 1 repeats the notes pattern alone, which is stored here without cell
    // packing.
    XmWriter linear;
    linear.channels(4)
        .linearFrequencies(true)
        .orders({0, 1})
        .restartPosition(1)
        .speed(2)
        .bpm(200)
        .pattern(effectsPattern());
    XmPattern unpacked = notesPattern(4);
    unpacked.packing = XmPacking::unpacked;
    linear.pattern(unpacked);
    linear.instrument(singleSampleInstrument(sineSample(256, true, 2)));
    linear.instrument(envelopeInstrument());
    list.push_back({"linear", linear});

    // Order 3 names a pattern that is not there, as only 0 and 1 are added. Channel 0 of the notes
    // pattern plays instrument 1, the one without samples.
    XmWriter sparse;
    XmPattern empty;
    empty.packing = XmPacking::empty;
    empty.rows = 8;
    XmInstrument noSamples;
    sparse.channels(2).orders({0, 3, 1}).speed(1).pattern(empty).pattern(notesPattern(2));
    sparse.instrument(noSamples).instrument(singleSampleInstrument(sineSample(64, false, 0)));
    list.push_back({"sparse", sparse});

    // Uses the first and the last of 32 channels. Its samples add two pairings the other songs
    // lack: 8-bit with loop type 2 and 16-bit with loop type 1.
    XmWriter wide;
    XmPattern corners;
    corners.rows = 4;
    corners.cells = {{0, 0, XmCell{49, 1, 0, 0, 0}}, {1, 31, XmCell{60, 2, 0x30, 0x4, 0x44}}};
    wide.channels(32).orders({0}).bpm(255).speed(1).pattern(corners);
    wide.instrument(singleSampleInstrument(sineSample(100, false, 2)));
    wide.instrument(singleSampleInstrument(sineSample(100, true, 1)));
    list.push_back({"wide", wide});

    // Header and data disagree on purpose. The loop claims bytes 40 to 1040 of a 50-byte sample,
    // the song length says 300 for two orders, the restart position lies beyond both, and a
    // pattern of no rows still carries two bytes of cell data.
    XmWriter hostile;
    XmSample longLoop = sineSample(50, false, 1);
    longLoop.loopStartBytesOverride = 40;
    longLoop.loopLengthBytesOverride = 1000;
    XmPattern zeroRows;
    zeroRows.rows = 0;
    zeroRows.rawData = XmBytes{0x80, 0x80};
    hostile.channels(1)
        .orders({0, 1})
        .songLength(300)
        .restartPosition(400)
        .pattern(notesPattern(1))
        .pattern(zeroRows);
    hostile.instrument(singleSampleInstrument(longLoop));
    list.push_back({"hostile", hostile});

    return list;
}

} // namespace

std::vector<Seed> xmSongSeeds()
{
    std::vector<Seed> seeds;
    // Seeds keep the order of songs(), and each name is used as it stands, without an extension.
    for (const Song& song : songs()) {
        seeds.push_back({song.name, text(song.writer.build())});
    }
    return seeds;
}

} // namespace fuzzing
