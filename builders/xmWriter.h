#pragma once
// Builds XM modules in code, so that a test shows only the rows, instruments and samples
// that matter. Everything not set gets a plain default: 1 channel, speed 6, BPM 125, Amiga
// table, orders naming pattern 0, header sizes as FastTracker writes them.
//
// Sample frames are given as plain values (int8 range for 8-bit samples, int16 for 16-bit)
// and written delta-coded; loop settings are given in frames and written in bytes. Every
// header field can be overridden to build broken or hostile modules.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace builders {

using XmBytes = std::vector<std::uint8_t>;

struct XmCell {
    std::uint8_t note = 0; // 1..96, 97 key off
    std::uint8_t instrument = 0;
    std::uint8_t volume = 0;
    std::uint8_t effect = 0;
    std::uint8_t parameter = 0;
};

// A cell at a place in a pattern; cells not named stay empty.
struct XmCellAt {
    int row = 0;
    int channel = 0;
    XmCell cell;
};

enum class XmPacking {
    packed,   // the usual compressed form: absent fields left out
    unpacked, // every cell as five plain bytes (note byte with bit 7 clear)
    empty,    // packed size 0 and no data at all
};

struct XmPattern {
    int rows = 64;
    std::vector<XmCellAt> cells;
    XmPacking packing = XmPacking::packed;
    // Written instead of the encoded cells when set (packed size = its length unless
    // packedSizeOverride is set).
    std::optional<XmBytes> rawData;
    std::optional<std::uint16_t> packedSizeOverride;
    std::uint32_t headerLength = 9; // only the field: the data always follows 9 bytes on
};

struct XmEnvelope {
    std::vector<std::array<std::uint16_t, 2>> points; // (x, y), at most 12 are written
    std::uint8_t sustainPoint = 0;
    std::uint8_t loopStart = 0;
    std::uint8_t loopEnd = 0;
    std::uint8_t type = 0; // bit 0 on, bit 1 sustain, bit 2 loop
    std::optional<std::uint8_t> pointCountOverride;
};

struct XmSample {
    std::vector<std::int16_t> frames; // plain values
    bool sixteenBit = false;
    std::uint32_t loopStart = 0;  // frames
    std::uint32_t loopLength = 0; // frames
    std::uint8_t loopType = 0;    // 0 none, 1 forward, 2 ping-pong (type bits 0..1)
    std::uint8_t volume = 64;
    std::int8_t finetune = 0;
    std::uint8_t panning = 128;
    std::int8_t relativeNote = 0;
    // Header fields in bytes written instead of the ones derived from frames and loop.
    std::optional<std::uint32_t> lengthBytesOverride;
    std::optional<std::uint32_t> loopStartBytesOverride;
    std::optional<std::uint32_t> loopLengthBytesOverride;
    std::optional<std::uint8_t> typeOverride;
};

struct XmInstrument {
    std::string name = "instrument"; // first 22 bytes
    std::vector<XmSample> samples;
    std::array<std::uint8_t, 96> noteToSample{};
    XmEnvelope volumeEnvelope;
    XmEnvelope panningEnvelope;
    std::uint8_t vibratoType = 0;
    std::uint8_t vibratoSweep = 0;
    std::uint8_t vibratoDepth = 0;
    std::uint8_t vibratoRate = 0;
    std::uint16_t fadeout = 0; // as in the file (the player doubles it)
    // Header size S; default 263 with samples, 29 without. Padded or cut to it as with
    // XmWriter::headerSize.
    std::optional<std::uint32_t> headerSizeOverride;
    // Sample count written in the header instead of samples.size().
    std::optional<std::uint16_t> sampleCountOverride;
};

// A simple instrument: one sample, every note mapped to it.
XmInstrument singleSampleInstrument(const XmSample& sample);

class XmWriter {
public:
    XmWriter& channels(int count);
    XmWriter& orders(std::vector<std::uint8_t> orders); // song length = orders.size()
    XmWriter& songLength(std::uint16_t length);         // override of the written length
    XmWriter& restartPosition(std::uint16_t position);
    XmWriter& linearFrequencies(bool linear);
    XmWriter& flags(std::uint16_t flags);
    XmWriter& speed(std::uint16_t ticksPerRow);
    XmWriter& bpm(std::uint16_t bpm);
    // H, counted from offset 60; default 276. The header is padded or cut to it, except that
    // sizes above 65536 are only written in the field.
    XmWriter& headerSize(std::uint32_t size);
    XmWriter& patternCount(std::uint16_t count); // override of the written count
    XmWriter& instrumentCount(std::uint16_t count);
    XmWriter& signature(std::string text); // first 17 bytes; default "Extended Module: "
    XmWriter& name(std::string text);      // first 20 bytes; default "test module"

    // Patterns and instruments are numbered in the order they are added (patterns from 0,
    // instruments from 1).
    XmWriter& pattern(XmPattern pattern);
    XmWriter& instrument(XmInstrument instrument);

    XmBytes build() const;
    void write(const std::filesystem::path& path) const;

private:
    std::string signature_ = "Extended Module: ";
    std::string name_ = "test module";
    int channels_ = 1;
    std::vector<std::uint8_t> orders_{0};
    std::optional<std::uint16_t> songLength_;
    std::uint16_t restart_ = 0;
    std::uint16_t flags_ = 0;
    std::uint16_t speed_ = 6;
    std::uint16_t bpm_ = 125;
    std::uint32_t headerSize_ = 276;
    std::optional<std::uint16_t> patternCount_;
    std::optional<std::uint16_t> instrumentCount_;
    std::vector<XmPattern> patterns_;
    std::vector<XmInstrument> instruments_;
};

// Encodes a pattern's cells as the file holds them (no header).
XmBytes encodePatternCells(const XmPattern& pattern, int channels);

} // namespace builders
