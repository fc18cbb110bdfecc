/*
 * Turns a module described by plain structs into the bytes of an XM file. The XmWriter setters
 * only store values; build() then writes the module header with its order table, the patterns and
 * the instruments, and write() saves that result to disk. Counts and sizes come from the stored
 * data unless an override is set. An overridden count or sample length changes just its field and
 * leaves the data as it is, while a header size also pads or cuts the header itself.
 */
#include "builders/xmWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "fileformat/littleEndian.h"

namespace builders {

namespace {

// Shared by the module header and the instrument headers. The limit is inclusive: a size of
// exactly 65536 is still padded.
constexpr std::uint32_t maxPaddedHeader = 0x10000;

using fileformat::appendLittleEndian16;
using fileformat::appendLittleEndian32;
using fileformat::appendLittleEndian8;

// Writes exactly width bytes, so the fields after it keep their offsets: longer text is cut,
// shorter text is filled with zeros. Text that fills the width gets no closing zero, as with the
// default 17-character signature.
void putText(XmBytes& out, const std::string& text, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
}

void putEnvelopePoints(XmBytes& out, const XmEnvelope& envelope)
{
    // All 12 slots are written, 48 bytes per envelope, however many points are set; the count byte
    // tells how many of them are in use.
    for (std::size_t i = 0; i < 12; ++i) {
        const auto point =
            i < envelope.points.size() ? envelope.points[i] : std::array<std::uint16_t, 2>{0, 0};
        appendLittleEndian16(out, point[0]);
        appendLittleEndian16(out, point[1]);
    }
}

std::uint8_t pointCount(const XmEnvelope& envelope)
{
    // The count is limited to 12 to match the slots putEnvelopePoints writes. An override goes out
    // unchanged, even above 12.
    return envelope.pointCountOverride.value_or(
        static_cast<std::uint8_t>(std::min<std::size_t>(envelope.points.size(), 12)));
}

std::uint32_t bytesPerFrame(const XmSample& sample)
{
    return sample.sixteenBit ? 2 : 1;
}

void putSampleHeader(XmBytes& out, const XmSample& sample)
{
    const std::uint32_t width = bytesPerFrame(sample);
    // Frames become bytes here: 100 sixteen-bit frames with a loop from 10 of length 50 give 200,
    // 20 and 100. The overrides are in bytes already and are not scaled.
    appendLittleEndian32(out, sample.lengthBytesOverride.value_or(
                                  static_cast<std::uint32_t>(sample.frames.size()) * width));
    appendLittleEndian32(out, sample.loopStartBytesOverride.value_or(sample.loopStart * width));
    appendLittleEndian32(out, sample.loopLengthBytesOverride.value_or(sample.loopLength * width));
    appendLittleEndian8(out, sample.volume);
    appendLittleEndian8(out, static_cast<std::uint8_t>(sample.finetune));
    // Bits 0 and 1 hold the loop type and bit 4 marks 16-bit data, so a forward loop on a 16-bit
    // sample gives 0x11. An override replaces this byte alone; the width of the data still follows
    // sixteenBit.
    const std::uint8_t type =
        static_cast<std::uint8_t>((sample.loopType & 3) | (sample.sixteenBit ? 0x10 : 0));
    appendLittleEndian8(out, sample.typeOverride.value_or(type));
    appendLittleEndian8(out, sample.panning);
    appendLittleEndian8(out, static_cast<std::uint8_t>(sample.relativeNote));
    appendLittleEndian8(out, 0); // reserved
    putText(out, "", 22);
}

// The file holds the differences between successive values.
void putSampleData(XmBytes& out, const XmSample& sample)
{
    // Each sample starts again from 0, so its first frame is written as its own value.
    std::int32_t previous = 0;
    for (std::int16_t value : sample.frames) {
        // A difference can be too large for the sample width, so it is taken in 32 bits and then
        // cut to the low bits. The reader's sum wraps the same way: the 8-bit frames 100 and -100
        // give 0x64 and 0x38, and 100 + 56 = 156 is -100 again as a signed byte.
        const std::int32_t delta = value - previous;
        previous = value;
        if (sample.sixteenBit) {
            appendLittleEndian16(out, static_cast<std::uint16_t>(delta));
        } else {
            appendLittleEndian8(out, static_cast<std::uint8_t>(delta));
        }
    }
}

void putInstrument(XmBytes& out, const XmInstrument& instrument)
{
    // Remembered because the header size counts from this instrument's first byte, not from the
    // start of the module.
    const std::size_t start = out.size();
    const std::uint16_t sampleCount = instrument.sampleCountOverride.value_or(
        static_cast<std::uint16_t>(instrument.samples.size()));
    // 29 is the part every instrument has: 4 size bytes, 22 of name, 1 of type and 2 of sample
    // count. With samples the fields come to 241 bytes, and the resize below adds 22 zeros to
    // reach 263.
    const std::uint32_t headerSize =
        instrument.headerSizeOverride.value_or(instrument.samples.empty() ? 29 : 263);
    appendLittleEndian32(out, headerSize);
    putText(out, instrument.name, 22);
    appendLittleEndian8(out, 0); // type
    appendLittleEndian16(out, sampleCount);
    // Decided by the samples really present, not by sampleCount, so an overridden count does not
    // add or remove these fields.
    if (!instrument.samples.empty()) {
        appendLittleEndian32(out, 40); // sample header size
        out.insert(out.end(), instrument.noteToSample.begin(), instrument.noteToSample.end());
        putEnvelopePoints(out, instrument.volumeEnvelope);
        putEnvelopePoints(out, instrument.panningEnvelope);
        appendLittleEndian8(out, pointCount(instrument.volumeEnvelope));
        appendLittleEndian8(out, pointCount(instrument.panningEnvelope));
        appendLittleEndian8(out, instrument.volumeEnvelope.sustainPoint);
        appendLittleEndian8(out, instrument.volumeEnvelope.loopStart);
        appendLittleEndian8(out, instrument.volumeEnvelope.loopEnd);
        appendLittleEndian8(out, instrument.panningEnvelope.sustainPoint);
        appendLittleEndian8(out, instrument.panningEnvelope.loopStart);
        appendLittleEndian8(out, instrument.panningEnvelope.loopEnd);
        appendLittleEndian8(out, instrument.volumeEnvelope.type);
        appendLittleEndian8(out, instrument.panningEnvelope.type);
        appendLittleEndian8(out, instrument.vibratoType);
        appendLittleEndian8(out, instrument.vibratoSweep);
        appendLittleEndian8(out, instrument.vibratoDepth);
        appendLittleEndian8(out, instrument.vibratoRate);
        appendLittleEndian16(out, instrument.fadeout);
    }
    // The header is exactly S bytes: padded with zeros or cut. A huge S is only written in
    // the field, so that hostile modules stay small.
    if (headerSize <= maxPaddedHeader) {
        out.resize(start + headerSize, 0);
    }
    // All sample headers come before the first sample's data, which is why there are two loops;
    // both must run in the same order for header and data to match.
    for (const XmSample& sample : instrument.samples) {
        putSampleHeader(out, sample);
    }
    for (const XmSample& sample : instrument.samples) {
        putSampleData(out, sample);
    }
}

} // namespace

XmInstrument singleSampleInstrument(const XmSample& sample)
{
    // noteToSample is all zeros by default, which points every note at sample 0, the one added
    // here.
    XmInstrument instrument;
    instrument.samples.push_back(sample);
    return instrument;
}

XmBytes encodePatternCells(const XmPattern& pattern, int channels)
{
    // A full grid, row after row, with every cell empty at first: with 4 channels, row 2, channel
    // 1 is index 9. The cells can thus be listed in any order, and a later one for the same place
    // replaces the earlier.
    std::vector<XmCell> grid(static_cast<std::size_t>(pattern.rows) *
                             static_cast<std::size_t>(channels));
    for (const XmCellAt& at : pattern.cells) {
        // Must come before the index is computed, since a channel that is too high could land in
        // the next row unnoticed.
        if (at.row < 0 || at.row >= pattern.rows || at.channel < 0 || at.channel >= channels) {
            throw std::logic_error("XmWriter: cell outside its pattern");
        }
        grid[static_cast<std::size_t>(at.row) * static_cast<std::size_t>(channels) +
             static_cast<std::size_t>(at.channel)] = at.cell;
    }
    XmBytes out;
    for (const XmCell& cell : grid) {
        if (pattern.packing == XmPacking::unpacked) {
            appendLittleEndian8(out, cell.note);
            appendLittleEndian8(out, cell.instrument);
            appendLittleEndian8(out, cell.volume);
            appendLittleEndian8(out, cell.effect);
            appendLittleEndian8(out, cell.parameter);
            continue;
        }
        // Bit 7 marks a packed cell, and bits 0 to 4 tell which fields follow, in the order
        // written below. Note 49 with instrument 1 becomes 83 31 01, and an empty cell is the
        // single byte 80.
        const std::uint8_t present = static_cast<std::uint8_t>(
            0x80 | (cell.note != 0 ? 0x01 : 0) | (cell.instrument != 0 ? 0x02 : 0) |
            (cell.volume != 0 ? 0x04 : 0) | (cell.effect != 0 ? 0x08 : 0) |
            (cell.parameter != 0 ? 0x10 : 0));
        appendLittleEndian8(out, present);
        if (cell.note != 0)
            appendLittleEndian8(out, cell.note);
        if (cell.instrument != 0)
            appendLittleEndian8(out, cell.instrument);
        if (cell.volume != 0)
            appendLittleEndian8(out, cell.volume);
        if (cell.effect != 0)
            appendLittleEndian8(out, cell.effect);
        if (cell.parameter != 0)
            appendLittleEndian8(out, cell.parameter);
    }
    return out;
}

XmWriter& XmWriter::channels(int count)
{
    // Used only in build(), for the header field and for the width of the pattern rows, so it can
    // be set before or after the patterns are added.
    channels_ = count;
    return *this;
}
XmWriter& XmWriter::orders(std::vector<std::uint8_t> orders)
{
    orders_ = std::move(orders);
    return *this;
}
XmWriter& XmWriter::songLength(std::uint16_t length)
{
    songLength_ = length;
    return *this;
}
XmWriter& XmWriter::restartPosition(std::uint16_t position)
{
    restart_ = position;
    return *this;
}
XmWriter& XmWriter::linearFrequencies(bool linear)
{
    // Changes bit 0 alone, whereas flags() replaces the whole word, so a later flags() call undoes
    // this one.
    flags_ = linear ? (flags_ | 1) : (flags_ & ~1);
    return *this;
}
XmWriter& XmWriter::flags(std::uint16_t flags)
{
    flags_ = flags;
    return *this;
}
XmWriter& XmWriter::speed(std::uint16_t ticksPerRow)
{
    speed_ = ticksPerRow;
    return *this;
}
XmWriter& XmWriter::bpm(std::uint16_t bpm)
{
    bpm_ = bpm;
    return *this;
}
XmWriter& XmWriter::headerSize(std::uint32_t size)
{
    headerSize_ = size;
    return *this;
}
XmWriter& XmWriter::patternCount(std::uint16_t count)
{
    patternCount_ = count;
    return *this;
}
XmWriter& XmWriter::instrumentCount(std::uint16_t count)
{
    instrumentCount_ = count;
    return *this;
}
XmWriter& XmWriter::signature(std::string text)
{
    signature_ = std::move(text);
    return *this;
}
XmWriter& XmWriter::name(std::string text)
{
    name_ = std::move(text);
    return *this;
}
XmWriter& XmWriter::pattern(XmPattern pattern)
{
    patterns_.push_back(std::move(pattern));
    return *this;
}
XmWriter& XmWriter::instrument(XmInstrument instrument)
{
    instruments_.push_back(std::move(instrument));
    return *this;
}

XmBytes XmWriter::build() const
{
    XmBytes out;
    putText(out, signature_, 17);
    putText(out, name_, 20);
    appendLittleEndian8(out, 0x1A);
    putText(out, "XmWriter", 20);
    appendLittleEndian16(out, 0x0104);
    // The size field counts itself: 4 bytes, eight 16-bit fields and 256 orders make the default
    // 276, which neither pads nor cuts.
    const std::size_t headerStart = out.size(); // offset 60
    appendLittleEndian32(out, headerSize_);
    appendLittleEndian16(out, songLength_.value_or(static_cast<std::uint16_t>(orders_.size())));
    appendLittleEndian16(out, restart_);
    appendLittleEndian16(out, static_cast<std::uint16_t>(channels_));
    appendLittleEndian16(out, patternCount_.value_or(static_cast<std::uint16_t>(patterns_.size())));
    appendLittleEndian16(
        out, instrumentCount_.value_or(static_cast<std::uint16_t>(instruments_.size())));
    appendLittleEndian16(out, flags_);
    appendLittleEndian16(out, speed_);
    appendLittleEndian16(out, bpm_);
    for (std::size_t i = 0; i < 256; ++i) {
        out.push_back(i < orders_.size() ? orders_[i] : 0);
    }
    if (headerSize_ <= maxPaddedHeader) {
        out.resize(headerStart + headerSize_, 0);
    }

    for (const XmPattern& pattern : patterns_) {
        XmBytes data;
        // rawData wins over any packing mode. With XmPacking::empty and no rawData, data stays
        // empty and the packed size becomes 0.
        if (pattern.rawData) {
            data = *pattern.rawData;
        } else if (pattern.packing != XmPacking::empty) {
            data = encodePatternCells(pattern, channels_);
        }
        appendLittleEndian32(out, pattern.headerLength);
        appendLittleEndian8(out, 0); // packing type
        appendLittleEndian16(out, static_cast<std::uint16_t>(pattern.rows));
        appendLittleEndian16(
            out, pattern.packedSizeOverride.value_or(static_cast<std::uint16_t>(data.size())));
        out.insert(out.end(), data.begin(), data.end());
    }
    for (const XmInstrument& instrument : instruments_) {
        putInstrument(out, instrument);
    }
    return out;
}

void XmWriter::write(const std::filesystem::path& path) const
{
    // Built before the file is opened, so a cell outside its pattern throws without emptying an
    // existing file.
    const XmBytes bytes = build();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, because the stream then stays in its failed state through write.
    if (!file) {
        throw std::runtime_error("XmWriter: can't write " + path.string());
    }
}

} // namespace builders
