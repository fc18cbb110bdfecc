#include "intro/xmplayer/songLoader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "intro/xmplayer/memoryFile.h"
#include "intro/xmplayer/replay.h"

namespace xmplayer {

namespace {

constexpr char signature[] = "Extended Module: ";
constexpr int signatureLength = 17;
constexpr std::int64_t songHeaderOffset = 60;
constexpr std::int64_t patternHeaderBytes = 9;
constexpr int maxInstruments = 128; // cells name instruments 1..128 only
constexpr std::int64_t maxTotalCells = 256LL * 256 * maxChannels;
// 64 MB of 16-bit frames, far more than a module of this kind holds.
constexpr std::int64_t maxProvidedFrames = std::int64_t{1} << 25;

// Every file operation goes through this: with no handle it does nothing and yields 0, and
// whatever a read does not supply stays 0.
class ModuleReader {
public:
    ModuleReader(const FileCallbacks& callbacks, FileHandle handle, std::string& error)
        : callbacks_(callbacks), handle_(handle), error_(error)
    {
    }

    // Says why the module is refused; gives false, for the caller to return.
    bool fail(const std::string& reason)
    {
        error_ = reason;
        return false;
    }

    void read(void* buffer, std::int32_t count)
    {
        if (handle_ != nullptr && count > 0) {
            callbacks_.readCallback(buffer, count, handle_);
        }
    }
    void seek(std::int64_t offset, int origin)
    {
        if (handle_ != nullptr) {
            callbacks_.seekCallback(handle_, offset, origin);
        }
    }
    std::int64_t tell() const { return handle_ != nullptr ? callbacks_.tellCallback(handle_) : 0; }

    std::uint8_t readByte()
    {
        std::uint8_t value = 0;
        read(&value, 1);
        return value;
    }
    std::uint16_t readLittleEndian16()
    {
        std::uint8_t bytes[2] = {};
        read(bytes, 2);
        return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    }
    std::uint32_t readLittleEndian32()
    {
        std::uint8_t bytes[4] = {};
        read(bytes, 4);
        return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
               (static_cast<std::uint32_t>(bytes[2]) << 16) |
               (static_cast<std::uint32_t>(bytes[3]) << 24);
    }

    // Size of the file, found by seeking to its end; the position is put back.
    std::int64_t fileSize()
    {
        const std::int64_t here = tell();
        seek(0, seekFromEnd);
        const std::int64_t size = tell();
        seek(here, seekFromStart);
        return size;
    }

private:
    const FileCallbacks& callbacks_;
    FileHandle handle_;
    std::string& error_;
};

// The packed bytes of one pattern; a cell reaching past them reads 0 for what is missing.
class PackedCells {
public:
    explicit PackedCells(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool atEnd() const { return next_ >= bytes_.size(); }
    std::uint8_t readByte() { return next_ < bytes_.size() ? bytes_[next_++] : 0; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t next_ = 0;
};

void readCell(PackedCells& packed, PatternCell& cell)
{
    const std::uint8_t first = packed.readByte();
    if ((first & 0x80) != 0) {
        if ((first & 0x01) != 0)
            cell.note = packed.readByte();
        if ((first & 0x02) != 0)
            cell.instrument = packed.readByte();
        if ((first & 0x04) != 0)
            cell.volumeColumn = packed.readByte();
        if ((first & 0x08) != 0)
            cell.effectType = packed.readByte();
        if ((first & 0x10) != 0)
            cell.effectParameter = packed.readByte();
    } else {
        if (first != 0)
            cell.note = first;
        cell.instrument = packed.readByte();
        cell.volumeColumn = packed.readByte();
        cell.effectType = packed.readByte();
        cell.effectParameter = packed.readByte();
    }
    if (cell.note == fileKeyOffNote) {
        cell.note = keyOffNote;
    }
    if (cell.instrument > maxInstruments) {
        cell.instrument = 0;
    }
}

// Decodes up to cellCount cells from the packed bytes and keeps the whole rows they reach:
// cells past the packed data are empty and are not stored. Every cell takes at least one
// byte, so no more than packedBytes.size() cells are ever made.
void readPackedCells(const std::vector<std::uint8_t>& packedBytes, int channels,
                     std::int64_t cellCount, std::vector<PatternCell>& cells)
{
    if (channels <= 0) {
        return;
    }
    const auto wholeRows = [channels](std::int64_t count) {
        return static_cast<std::size_t>((count + channels - 1) / channels * channels);
    };
    cells.resize(wholeRows(
        std::min<std::int64_t>(cellCount, static_cast<std::int64_t>(packedBytes.size()))));
    PackedCells packed(packedBytes);
    std::size_t decoded = 0;
    while (decoded < cells.size() && !packed.atEnd()) {
        readCell(packed, cells[decoded]);
        ++decoded;
    }
    cells.resize(wholeRows(static_cast<std::int64_t>(decoded)));
}

// The file holds no more pattern headers than its bytes left allow.
std::size_t headersInFile(ModuleReader& reader, int filePatternCount, std::int64_t fileSize)
{
    const std::int64_t bytesLeft = std::max<std::int64_t>(fileSize - reader.tell(), 0);
    return static_cast<std::size_t>(
        std::min<std::int64_t>(filePatternCount, bytesLeft / patternHeaderBytes + 1));
}

// Patterns whose headers lie past the end of the file read as 0 rows, so each plays as one
// empty row: only those the order table names get a record. The order entries beyond the
// file's patterns name empty patterns of 64 rows.
void addReferencedPatterns(Song& song, int filePatternCount)
{
    const int held = static_cast<int>(song.patterns.size());
    song.patterns.resize(static_cast<std::size_t>(std::max(held, song.referencedPatternCount)));
    for (int p = held; p < song.referencedPatternCount; ++p) {
        song.patterns[p].rows = p < filePatternCount ? 1 : 64;
    }
}

bool readPatterns(ModuleReader& reader, Song& song, int filePatternCount, std::int64_t fileSize)
{
    std::int64_t totalCells = 0;
    std::vector<std::uint8_t> packedBytes;
    song.patterns.reserve(
        std::max<std::size_t>(headersInFile(reader, filePatternCount, fileSize),
                              static_cast<std::size_t>(song.referencedPatternCount)));
    for (int p = 0; p < filePatternCount && reader.tell() < fileSize; ++p) {
        // The header is taken to be 9 bytes whatever its length field says.
        reader.readLittleEndian32();
        reader.readByte();
        const std::uint16_t rows = reader.readLittleEndian16();
        const std::uint16_t packedSize = reader.readLittleEndian16();

        // The cells are read within the packed size, and the next pattern starts behind it.
        // Packed bytes beyond the end of the file would read as 0, which decodes as empty
        // cells: they are not read.
        const std::int64_t bytesLeft = std::max<std::int64_t>(fileSize - reader.tell(), 0);
        packedBytes.assign(static_cast<std::size_t>(std::min<std::int64_t>(packedSize, bytesLeft)),
                           0);
        reader.read(packedBytes.data(), static_cast<std::int32_t>(packedBytes.size()));
        Pattern& pattern = song.patterns.emplace_back();
        if (rows == 0) {
            // Nothing to decode; it plays as one row in which nothing happens.
            pattern.rows = 1;
            continue;
        }
        const std::int64_t cellCount = static_cast<std::int64_t>(rows) * song.channelCount;
        totalCells += cellCount;
        if (totalCells > maxTotalCells) {
            return reader.fail("the patterns hold more cells than 256 patterns of 256 rows");
        }
        pattern.rows = rows;
        pattern.rowsBeyondCellsAreEmpty = true;
        readPackedCells(packedBytes, song.channelCount, cellCount, pattern.cells);
    }
    addReferencedPatterns(song, filePatternCount);
    return true;
}

void readEnvelope(ModuleReader& reader, std::array<EnvelopePoint, storedEnvelopePoints>& points)
{
    for (int i = 0; i < fileEnvelopePoints; ++i) {
        points[i].x = reader.readLittleEndian16();
        points[i].y = reader.readLittleEndian16();
    }
}

void readInstrumentSettings(ModuleReader& reader, Instrument& instrument)
{
    reader.readLittleEndian32(); // sample header size: sample headers are taken to be 40 bytes
    reader.read(instrument.noteToSample.data(), noteCount);
    readEnvelope(reader, instrument.volumeEnvelope);
    readEnvelope(reader, instrument.panningEnvelope);
    instrument.volumePointCount = reader.readByte();
    instrument.panningPointCount = reader.readByte();
    instrument.volumeSustainPoint = reader.readByte();
    instrument.volumeLoopStart = reader.readByte();
    instrument.volumeLoopEnd = reader.readByte();
    instrument.panningSustainPoint = reader.readByte();
    instrument.panningLoopStart = reader.readByte();
    instrument.panningLoopEnd = reader.readByte();
    instrument.volumeType = reader.readByte();
    instrument.panningType = reader.readByte();
    instrument.autoVibratoType = reader.readByte();
    instrument.autoVibratoSweep = reader.readByte();
    instrument.autoVibratoDepth = reader.readByte();
    instrument.autoVibratoRate = reader.readByte();
    instrument.fadeout = static_cast<std::uint16_t>(reader.readLittleEndian16() * 2);
    // One point is an envelope too: it holds its value, and a key off then only starts the
    // fadeout. Without points there is nothing to hold.
    if (instrument.volumePointCount == 0) {
        instrument.volumeType = 0;
    }
    if (instrument.panningPointCount < 2) {
        instrument.panningType = 0;
    }
}

// Reads one 40-byte sample header; lengths stay in bytes until normaliseLoop.
void readSampleHeader(ModuleReader& reader, Sample& sample)
{
    sample.length = reader.readLittleEndian32();
    sample.loopStart = reader.readLittleEndian32();
    sample.loopLength = reader.readLittleEndian32();
    sample.volume = reader.readByte();
    sample.finetune = static_cast<std::int8_t>(reader.readByte());
    const std::uint8_t type = reader.readByte();
    sample.panning = reader.readByte();
    sample.relativeNote = static_cast<std::int8_t>(reader.readByte());
    reader.seek(23, seekFromCurrent); // reserved byte and 22-byte name

    sample.loopType = loopNone;
    sample.bits = 8;
    if ((type & sampleTypeForwardLoop) != 0)
        sample.loopType = loopForward;
    if ((type & sampleTypePingPongLoop) != 0)
        sample.loopType = loopPingPong;
    if ((type & sampleType16Bit) != 0)
        sample.bits = 16;
}

// Frames count and loop settings once the sample's byte length is known to be what the file
// can supply.
void normaliseLoop(Sample& sample)
{
    if (sample.loopType == loopNone) {
        sample.loopStart = 0;
        sample.loopLength = sample.length;
    }
    if (sample.bits == 16) {
        sample.length /= 2;
        sample.loopStart /= 2;
        sample.loopLength /= 2;
    }
    // A loop reaching beyond the sample is cut to it.
    if (sample.loopStart > sample.length) {
        sample.loopStart = sample.length;
    }
    sample.loopLength = std::min(sample.loopLength, sample.length - sample.loopStart);
    if (sample.loopLength == 0) {
        sample.loopStart = 0;
        sample.loopLength = sample.length;
        sample.loopType = loopNone;
    }
}

void writeGuardFrame(Sample& sample)
{
    const std::uint32_t guard = sample.loopStart + sample.loopLength;
    if (sample.loopType == loopForward) {
        sample.data[guard] = sample.data[sample.loopStart];
    } else if (sample.loopType == loopPingPong) {
        sample.data[guard] = sample.data[guard - 1];
    }
}

bool readSampleData(ModuleReader& reader, Song& song, Sample& sample, int instrumentIndex,
                    int sampleIndex, std::vector<std::uint8_t>& scratch)
{
    if (sample.length == 0) {
        sample.bits = 16;
        return true;
    }
    const std::uint32_t byteCount = sample.length * (sample.bits / 8);
    try {
        sample.data.assign(static_cast<std::size_t>(sample.length) + guardFrames, 0);
        scratch.assign(byteCount, 0);
    } catch (const std::bad_alloc&) {
        return reader.fail("out of memory for the sample data");
    }
    if (song.sampleProvider != nullptr) {
        song.sampleProvider(scratch.data(), static_cast<std::int32_t>(byteCount), sample.bits,
                            instrumentIndex, sampleIndex);
        reader.seek(byteCount, seekFromCurrent);
    } else {
        reader.read(scratch.data(), static_cast<std::int32_t>(byteCount));
    }
    std::int16_t* frames = sample.data.data();
    if (sample.bits == 8) {
        for (std::uint32_t i = 0; i < sample.length; ++i) {
            frames[i] = static_cast<std::int16_t>(scratch[i] << 8);
        }
    } else {
        for (std::uint32_t i = 0; i < sample.length; ++i) {
            frames[i] = static_cast<std::int16_t>(scratch[2 * i] | (scratch[2 * i + 1] << 8));
        }
    }
    sample.bits = 16;
    if (song.sampleProvider == nullptr) {
        std::uint16_t value = 0;
        for (std::uint32_t i = 0; i < sample.length; ++i) {
            value = static_cast<std::uint16_t>(value + static_cast<std::uint16_t>(frames[i]));
            frames[i] = static_cast<std::int16_t>(value);
        }
    }
    writeGuardFrame(sample);
    return true;
}

// A provider's samples are not bounded by the file, so their length is limited in all.
bool countProvidedFrames(ModuleReader& reader, std::uint32_t frames, std::int64_t& providedFrames)
{
    providedFrames += frames;
    if (providedFrames > maxProvidedFrames) {
        return reader.fail("the sample provider's samples hold more than 2^25 frames");
    }
    return true;
}

bool readInstrument(ModuleReader& reader, Song& song, int instrumentIndex, std::int64_t fileSize,
                    std::vector<std::uint8_t>& scratch, std::int64_t& providedFrames)
{
    Instrument& instrument = song.instruments[instrumentIndex];
    const std::int64_t start = reader.tell();
    const std::uint32_t headerSize = reader.readLittleEndian32();
    reader.seek(23, seekFromCurrent); // name and type
    const std::uint16_t sampleCount = reader.readLittleEndian16();
    if (sampleCount > maxSamplesPerInstrument) {
        return reader.fail("an instrument has more than 16 samples");
    }
    if (sampleCount == 0) {
        reader.seek(start + headerSize, seekFromStart);
        return true;
    }
    readInstrumentSettings(reader, instrument);
    reader.seek(start + headerSize, seekFromStart);

    instrument.sampleCount = sampleCount;
    const std::size_t firstSample = song.sampleStore.size();
    for (int s = 0; s < sampleCount; ++s) {
        song.sampleStore.push_back(std::make_unique<Sample>());
        instrument.samples[s] = song.sampleStore.back().get();
        readSampleHeader(reader, *song.sampleStore.back());
    }
    std::int64_t bytesLeft = std::max<std::int64_t>(fileSize - reader.tell(), 0);
    for (int s = 0; s < sampleCount; ++s) {
        Sample& sample = *song.sampleStore[firstSample + static_cast<std::size_t>(s)];
        const std::int64_t bytesPerFrame = (sample.bits == 16) ? 2 : 1;
        if (song.sampleProvider == nullptr) {
            // Data read from the file cannot be more than the file has left.
            const std::int64_t claimed = sample.length;
            const std::int64_t kept = std::min(claimed, bytesLeft) / bytesPerFrame * bytesPerFrame;
            if (kept < claimed) {
                sample.length = static_cast<std::uint32_t>(kept);
            }
        }
        normaliseLoop(sample);
        bytesLeft =
            std::max<std::int64_t>(bytesLeft - std::int64_t{sample.length} * bytesPerFrame, 0);
        if (song.sampleProvider != nullptr &&
            !countProvidedFrames(reader, sample.length, providedFrames)) {
            return false;
        }
        if (!readSampleData(reader, song, sample, instrumentIndex, s, scratch)) {
            return false;
        }
    }
    return true;
}

bool readModule(ModuleReader& reader, Song& song)
{
    char header[signatureLength] = {};
    reader.seek(0, seekFromStart);
    reader.read(header, signatureLength);
    if (std::memcmp(header, signature, signatureLength) != 0) {
        return reader.fail("not an XM module (no \"Extended Module: \" signature)");
    }
    song.tickRoutine = processTick;
    song.initialGlobalVolume = maxVolume;
    const std::int64_t fileSize = reader.fileSize();

    reader.seek(songHeaderOffset, seekFromStart);
    const std::uint32_t headerSize = reader.readLittleEndian32();
    const std::uint16_t songLength = reader.readLittleEndian16();
    const std::uint16_t restartPosition = reader.readLittleEndian16();
    const std::uint16_t channelCount = reader.readLittleEndian16();
    const std::uint16_t filePatternCount = reader.readLittleEndian16();
    const std::uint16_t instrumentCount = reader.readLittleEndian16();
    song.flags = static_cast<std::int16_t>(reader.readLittleEndian16());
    song.defaultSpeed = static_cast<std::int16_t>(reader.readLittleEndian16());
    song.defaultBpm = static_cast<std::int16_t>(reader.readLittleEndian16());
    reader.read(song.orders.data(), maxOrders);

    if (channelCount > maxChannels) {
        return reader.fail("the module has more than 32 channels");
    }
    song.channelCount = static_cast<std::int16_t>(channelCount);
    song.songLength = static_cast<std::int16_t>(std::min<int>(songLength, maxOrders));
    song.restartPosition =
        static_cast<std::int16_t>(restartPosition < song.songLength ? restartPosition : 0);
    song.instrumentCount =
        static_cast<std::int16_t>(std::min<int>(instrumentCount, maxInstruments));

    reader.seek(songHeaderOffset + headerSize, seekFromStart);
    song.referencedPatternCount = 0;
    for (int i = 0; i < song.songLength; ++i) {
        song.referencedPatternCount =
            std::max<std::int32_t>(song.referencedPatternCount, song.orders[i] + 1);
    }
    song.patternCount = std::max<std::int32_t>(filePatternCount, song.referencedPatternCount);
    if (!readPatterns(reader, song, filePatternCount, fileSize)) {
        return false;
    }

    song.instruments.resize(static_cast<std::size_t>(song.instrumentCount));
    std::vector<std::uint8_t> scratch;
    std::int64_t providedFrames = 0;
    for (int i = 0; i < song.instrumentCount; ++i) {
        if (!readInstrument(reader, song, i, fileSize, scratch, providedFrames)) {
            return false;
        }
    }
    return true;
}

// The one block a loadSongFromMemory call reads, whatever the name.
bool findGivenBytes(const char*, void* userData, const std::uint8_t*& data, std::int32_t& size)
{
    const auto* bytes = static_cast<const std::span<const std::uint8_t>*>(userData);
    data = bytes->data();
    size = static_cast<std::int32_t>(bytes->size());
    return true;
}

} // namespace

SongPtr readSong(const FileCallbacks& callbacks, const char* name, SampleProvider sampleProvider,
                 std::string& error)
{
    error.clear();
    if (callbacks.openCallback == nullptr || callbacks.closeCallback == nullptr ||
        callbacks.readCallback == nullptr || callbacks.seekCallback == nullptr ||
        callbacks.tellCallback == nullptr) {
        error = "no file callbacks installed";
        return nullptr;
    }
    FileHandle handle = callbacks.openCallback(name, callbacks.userData);
    if (handle == nullptr) {
        error = std::string("can't open ") + (name != nullptr ? name : "(none)");
        return nullptr;
    }
    // The song is built outside a SongPtr: a song that never loaded never played, so its
    // release leaves playback alone.
    auto song = std::make_unique<Song>();
    song->sampleProvider = sampleProvider;
    ModuleReader reader(callbacks, handle, error);
    bool loaded = false;
    try {
        loaded = readModule(reader, *song);
    } catch (const std::bad_alloc&) {
        loaded = reader.fail("out of memory");
    }
    callbacks.closeCallback(handle);
    if (!loaded) {
        return nullptr;
    }
    return SongPtr(song.release());
}

SongPtr readSongFromMemory(std::span<const std::uint8_t> bytes, SampleProvider sampleProvider,
                           std::string& error)
{
    if (bytes.size() > 0x7FFFFFFF) {
        error = "the module is larger than 2 GB";
        return nullptr;
    }
    MemoryBlockSource source{findGivenBytes, &bytes};
    return readSong(memoryBlockCallbacks(source), "memory", sampleProvider, error);
}

} // namespace xmplayer
