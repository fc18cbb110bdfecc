#pragma once
// The song model: one XM module converted at load time into the form the replay and the
// mixer use directly, plus the song's playing position.
//
// Every sample is held as 16-bit signed frames with the file's delta coding undone. Behind
// the `length` frames of a sample come 8 frames of 0, and the frame at loopStart + loopLength
// (inside the sample or just behind it) is the loop guard frame: a copy of the loop start
// for a forward loop, of the last loop frame for a ping-pong loop, 0 without a loop. The
// mixer's interpolation reads one frame ahead and so never needs a special case.
//
// Limits every loaded song keeps: at most 32 channels, 1..256 order entries in use (or 0),
// every order entry names an existing pattern, every pattern has at least one row, every
// loop lies inside its sample, at most 16 samples per instrument.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "intro/xmplayer/player.h"

namespace xmplayer {

inline constexpr int maxChannels = 32;
inline constexpr int maxOrders = 256;
inline constexpr int maxSamplesPerInstrument = 16;
inline constexpr int noteCount = 96;
inline constexpr int storedEnvelopePoints = 20; // the file supplies 12, the rest stay zero
inline constexpr int fileEnvelopePoints = 12;
inline constexpr int guardFrames = 8; // zero frames behind every sample's data

inline constexpr int maxVolume = 64; // of a sample, a channel, an envelope and the song

// The key-off note: 97 in the file, 0xFF once loaded.
inline constexpr std::uint8_t fileKeyOffNote = 97;
inline constexpr std::uint8_t keyOffNote = 0xFF;

// Bits of the type byte of an XM sample header; with both loop bits the loop is ping-pong.
inline constexpr std::uint8_t sampleTypeForwardLoop = 0x01;
inline constexpr std::uint8_t sampleTypePingPongLoop = 0x02;
inline constexpr std::uint8_t sampleType16Bit = 0x10;

// Effect types (the effect letters of the XM format: 0..9, then A = 0x0A up to Z = 0x23).
enum EffectType : std::uint8_t {
    effectArpeggio = 0x00,             // 0xy
    effectPortaUp = 0x01,              // 1xx
    effectPortaDown = 0x02,            // 2xx
    effectTonePorta = 0x03,            // 3xx
    effectVibrato = 0x04,              // 4xy
    effectTonePortaVolumeSlide = 0x05, // 5xy
    effectVibratoVolumeSlide = 0x06,   // 6xy
    effectTremolo = 0x07,              // 7xy
    effectSetPanning = 0x08,           // 8xx
    effectSampleOffset = 0x09,         // 9xx
    effectVolumeSlide = 0x0A,          // Axy
    effectPositionJump = 0x0B,         // Bxx
    effectSetVolume = 0x0C,            // Cxx
    effectPatternBreak = 0x0D,         // Dxy
    effectExtended = 0x0E,             // Exy, see ExtendedEffect
    effectSpeedTempo = 0x0F,           // Fxx
    effectGlobalVolume = 0x10,         // Gxx
    effectGlobalVolumeSlide = 0x11,    // Hxy
    effectKeyOff = 0x14,               // Kxx
    effectEnvelopePosition = 0x15,     // Lxx
    effectPanningSlide = 0x19,         // Pxy
    effectMultiRetrig = 0x1B,          // Rxy
    effectTremor = 0x1D,               // Txy
    effectExtraFinePorta = 0x21,       // X1y, X2y
};

// Extended effects: the high nibble of the parameter of effect E.
enum ExtendedEffect : std::uint8_t {
    extendedFinePortaUp = 0x1,
    extendedFinePortaDown = 0x2,
    extendedGlissando = 0x3,
    extendedVibratoWaveform = 0x4,
    extendedSetFinetune = 0x5,
    extendedPatternLoop = 0x6,
    extendedTremoloWaveform = 0x7,
    extendedSetPanning = 0x8,
    extendedRetrigger = 0x9,
    extendedFineVolumeUp = 0xA,
    extendedFineVolumeDown = 0xB,
    extendedNoteCut = 0xC,
    extendedNoteDelay = 0xD,
    extendedPatternDelay = 0xE,
};

// The volume column: 0x10..0x50 set the volume 0..64; above, the high nibble is a command
// and the low nibble its value.
inline constexpr std::uint8_t volumeColumnSetVolume = 0x10;
enum VolumeColumnCommand : std::uint8_t {
    volumeColumnSlideDown = 0x6,
    volumeColumnSlideUp = 0x7,
    volumeColumnFineSlideDown = 0x8,
    volumeColumnFineSlideUp = 0x9,
    volumeColumnVibratoSpeed = 0xA,
    volumeColumnVibratoDepth = 0xB,
    volumeColumnSetPanning = 0xC,
    volumeColumnPanningSlideLeft = 0xD,
    volumeColumnPanningSlideRight = 0xE,
    volumeColumnTonePorta = 0xF,
};

// One cell of a pattern, 5 bytes.
struct PatternCell {
    std::uint8_t note = 0;       // 0 none, 1..96 notes lowest first, 0xFF key off
    std::uint8_t instrument = 0; // 0 none, else 1-based instrument number (1..128)
    std::uint8_t volumeColumn = 0;
    std::uint8_t effectType = 0;
    std::uint8_t effectParameter = 0;
};

// Cells of whole rows, all channels of row 0, then row 1, and so on, at most rows ×
// channelCount of them; rows is at least 1. A pattern of the file stores the rows its packed
// data reaches: the rows past them play as rows of empty cells. Patterns the file does not
// describe (order entries beyond its patterns: 64 rows), patterns of 0 rows and patterns
// whose headers lie past the end of the file (both kept as 1 row) have no cells, and nothing
// happens on their rows.
struct Pattern {
    std::int32_t rows = 0;
    std::vector<PatternCell> cells;
    bool rowsBeyondCellsAreEmpty = false; // set for the patterns of the file that have rows
};

struct EnvelopePoint {
    std::uint16_t x = 0; // ticks
    std::uint16_t y = 0; // 0..64
};

// Loop types.
inline constexpr std::uint8_t loopNone = 1;
inline constexpr std::uint8_t loopForward = 2;
inline constexpr std::uint8_t loopPingPong = 4;

struct Sample {
    // length + guardFrames frames; empty (data() is null) when length is 0.
    std::vector<std::int16_t> data;
    std::uint32_t length = 0;     // frames
    std::uint32_t loopStart = 0;  // frames
    std::uint32_t loopLength = 0; // frames; 0 only when length is 0
    std::uint8_t volume = 0;      // 0..64
    std::int8_t finetune = 0;
    std::int32_t panning = 0;  // 0..255
    std::uint8_t bits = 0;     // 16 for every loaded sample
    std::uint8_t loopType = 0; // loopNone, loopForward or loopPingPong (0 for emptySample)
    std::int8_t relativeNote = 0;
};

// The one zero-filled sample of the player: no data, length 0. Slots beyond an instrument's
// sampleCount refer to it; the mixer stops a voice on it at once. Never released.
extern const Sample emptySample;

// Bits of volumeType and panningType.
inline constexpr std::uint8_t envelopeOn = 1;
inline constexpr std::uint8_t envelopeSustain = 2;
inline constexpr std::uint8_t envelopeLoop = 4;

struct Instrument {
    std::int32_t sampleCount = 0; // 0..16
    // Non-owning: the song's sampleStore owns the samples; slots from sampleCount up refer
    // to emptySample.
    std::array<const Sample*, maxSamplesPerInstrument> samples = allSlotsEmpty();
    std::array<std::uint8_t, noteCount> noteToSample{}; // values as read, may be ≥ 16
    std::array<EnvelopePoint, storedEnvelopePoints> volumeEnvelope{};
    std::array<EnvelopePoint, storedEnvelopePoints> panningEnvelope{};
    // Point counts and point indices are kept as read and may exceed the stored points.
    std::uint8_t volumePointCount = 0;
    std::uint8_t panningPointCount = 0;
    std::uint8_t volumeSustainPoint = 0;
    std::uint8_t volumeLoopStart = 0;
    std::uint8_t volumeLoopEnd = 0;
    std::uint8_t panningSustainPoint = 0;
    std::uint8_t panningLoopStart = 0;
    std::uint8_t panningLoopEnd = 0;
    std::uint8_t volumeType = 0; // envelopeOn | envelopeSustain | envelopeLoop
    std::uint8_t panningType = 0;
    std::uint8_t autoVibratoType = 0;
    std::uint8_t autoVibratoSweep = 0;
    std::uint8_t autoVibratoDepth = 0;
    std::uint8_t autoVibratoRate = 0;
    std::uint16_t fadeout = 0; // twice the file's value

    static std::array<const Sample*, maxSamplesPerInstrument> allSlotsEmpty()
    {
        std::array<const Sample*, maxSamplesPerInstrument> slots{};
        slots.fill(&emptySample);
        return slots;
    }
};

// The one zero-filled instrument (all slots on emptySample) that the replay uses when a
// channel's instrument number is out of range.
extern const Instrument emptyInstrument;

struct Song;

// Called once per tick with the song; loadSong sets it to processTick.
using TickRoutine = void (*)(Song& song);

// Song flags.
inline constexpr std::int16_t linearFrequencyTable = 1;

struct Song {
    // One record for each pattern whose header the file holds and for each index the order
    // table names. The indices from patterns.size() up to patternCount - 1 are patterns past
    // the end of the file that no order entry names: each would play as one empty row.
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;              // instrumentCount long
    std::vector<std::unique_ptr<Sample>> sampleStore; // owns every sample of every instrument

    std::int32_t framesLeftInTick = 0;       // output frames still to render before the next tick
    std::int32_t framesPerTick = 0;          // set by setBpm
    std::int16_t songLength = 0;             // used entries of orders, 0..256
    std::int16_t restartPosition = 0;        // below songLength when songLength > 0
    std::int16_t channelCount = 0;           // 0..32
    std::int32_t referencedPatternCount = 0; // 1 + largest of the first songLength orders
    std::int32_t patternCount = 0;
    std::int16_t instrumentCount = 0;
    std::int16_t flags = 0; // bit 0: linear frequency table, else Amiga table
    std::int16_t defaultSpeed = 0;
    std::int16_t defaultBpm = 0;
    std::array<std::uint8_t, maxOrders> orders{};
    std::uint8_t initialGlobalVolume = 0; // 64 once loaded

    // Playing state, reset by startSong and advanced by the replay.
    std::int32_t globalVolume = 0; // 0..64
    std::uint8_t globalVolumeSlide = 0;
    std::int32_t tick = 0;
    std::int32_t speed = 0;
    std::int32_t bpm = 0;
    std::int32_t row = 0;
    std::int32_t orderPosition = 0;
    std::int32_t patternDelayTicks = 0;
    std::int32_t nextRow = -1;   // -1 for none
    std::int32_t nextOrder = -1; // -1 for none

    TickRoutine tickRoutine = nullptr;
    SampleProvider sampleProvider = nullptr;
};

// How many entries of the order table are played: songLength, within 0..maxOrders.
inline int usedOrders(const Song& song)
{
    return std::clamp<int>(song.songLength, 0, maxOrders);
}

} // namespace xmplayer
