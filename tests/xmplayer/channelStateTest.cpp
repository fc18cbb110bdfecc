/*
 * Checks the arithmetic behind one channel's sound: periods from notes, glissando, vibrato,
 * tremolo, tremor, auto-vibrato, tone portamento and the reset for a new instrument. The effect
 * tests fill a fresh ChannelState with the fields an effect needs, call it directly and compare
 * exact integers, so a change in rounding shows up. Modulation lands in periodDelta or
 * volumeDelta, apart from the base period and volume, and updateFlags tells which output has to be
 * refreshed. Vibrato and tremolo have separate apply and advance calls, while tremor and
 * auto-vibrato move their own counters as they are applied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/modulation.h"
#include "intro/xmplayer/periods.h"

namespace {

using namespace xmplayer;

// A higher note has a smaller period. Linear periods fall by 64 a semitone from 7680, so note 48
// gives 7680 - 48 * 64 = 4608, and half the finetune is taken off. Amiga periods halve with each
// octave.
TEST(Periods, LinearAndAmigaTables)
{
    struct Case {
        std::string name;
        bool linear;
        int note;
        int finetune;
        std::int32_t expected;
    };
    // Amiga finetune counts in eighths, rounded down: 7 acts as 0 but -1 as -8, giving 859,
    // halfway between 856 and 862. For the octave cases, 453 at note 71 becomes 113 at note 95,
    // since 453 / 4 is cut off. Note 59 must give 906, where note 60 at finetune -128 would give
    // 1814 / 2 = 907.
    const std::vector<Case> cases = {
        {"linear middle C", true, 48, 0, 4608},
        {"linear finetune halves toward zero", true, 48, -3, 4609},
        {"linear note 0", true, 0, 127, 7617},
        {"amiga middle C", false, 48, 0, 1712},
        {"amiga D#5 is the table's step", false, 63, 0, 720},
        {"amiga E-5", false, 64, 0, 678},
        {"amiga E-5 a step up", false, 64, 16, 675},
        {"amiga F-5 a step up", false, 65, 16, 636},
        {"amiga B-5", false, 71, 0, 453},
        {"amiga B-4 has its own steps, not C-5's at finetune -128", false, 59, 0, 906},
        {"amiga finetune up", false, 48, 127, 1622},
        {"amiga B at the top of the table holds its last step", false, 71, 127, 431},
        {"amiga finetune down", false, 48, -128, 1814},
        {"amiga an odd sixteenth lies halfway between steps", false, 60, 8, 853},
        {"amiga finetune 1..7 is not heard", false, 60, 7, 856},
        {"amiga finetune -1 is a sixteenth down", false, 60, -1, 859},
        {"amiga note 0 finetune down", false, 0, -10, 27584},
        {"amiga highest note", false, 95, 0, 113},
        {"amiga octave halves truncate", false, 83, 8, 225},
        {"amiga octaves are exact", false, 36, 0, 3424},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.linear ? linearPeriod(c.note, c.finetune) : amigaPeriod(c.note, c.finetune),
                  c.expected);
    }
}

// A tie goes to the lower note, which is the one with the larger period. The expected difference
// is the period less the note heard in the linear cases, and the note heard less the period in the
// Amiga cases.
TEST(Glissando, HearsTheNearestNoteAndTheLowerOfTwo)
{
    struct Case {
        std::string name;
        bool linear;
        std::int32_t target;
        std::int32_t period;
        std::int32_t expectedDelta;
    };
    // Target C-4: linear 4608 (semitones 64 apart), Amiga 1712 (C#-4 1616, B-3 1812).
    const std::vector<Case> cases = {
        {"linear on a note", true, 4608, 4544, 0},
        {"linear nearer the upper note", true, 4608, 4560, 4560 - 4544},
        {"linear halfway takes the lower note", true, 4608, 4576, 4576 - 4608},
        {"linear below the target", true, 4608, 4660, 4660 - 4672},
        {"amiga nearer the upper note", false, 1712, 1650, 1616 - 1650},
        {"amiga halfway takes the lower note", false, 1712, 1664, 1712 - 1664},
        {"amiga below the target", false, 1712, 1800, 1812 - 1800},
        {"amiga halfway below the target takes the lower note", false, 1712, 1762, 1812 - 1762},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelState channel;
        // Note 48 is the C-4 that both target values stand for, so the cases differ in the current
        // period and the kind of period.
        channel.realNote = 48;
        channel.tonePortaTarget = c.target;
        channel.period = c.period;
        applyGlissando(channel, c.linear);
        EXPECT_EQ(channel.periodDelta, c.expectedDelta);
        // The exact period stays as it was, so a slide can go on from it and not from the rounded
        // note.
        EXPECT_EQ(channel.period, c.period);
        EXPECT_EQ(channel.updateFlags, updatePitch);
    }
}

// Negative positions raise the period and positive ones lower it. The size is (depth * waveform)
// >> 5 with the two lowest bits cleared: the sine at its peak gives (15 * 255) >> 5 = 119, then
// 116.
TEST(Vibrato, PeriodDeltaByWaveformAndPosition)
{
    struct Case {
        std::string name;
        std::uint8_t waveforms;
        std::uint8_t depth;
        std::int8_t position;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"sine trough raises the period", 0, 15, -16, 116},
        {"sine crest lowers it", 0, 15, 16, -116},
        {"sine at zero", 0, 15, 0, 0},
        {"ramp at -32 is the top", 1, 16, -32, 124}, // (16 * 255) >> 5 = 127, bits cleared
        {"ramp at -1", 1, 16, -1, 0},                // (16 * 7) >> 5 = 3, bits cleared
        {"ramp at 31", 1, 16, 31, -124},             // (16 * 248) >> 5 = 124
        {"square", 2, 8, 3, -60},                    // (8 * 255) >> 5 = 63
        {"waveform 3 is square", 3, 8, -3, 60},
        {"high nibble is ignored", 0x12, 8, -3, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelState channel;
        channel.waveforms = c.waveforms;
        channel.vibratoDepth = c.depth;
        channel.vibratoPosition = c.position;
        // A leftover value that no case expects, which shows that vibrato replaces the delta.
        // Auto-vibrato, in contrast, adds to it.
        channel.periodDelta = 999;
        applyVibrato(channel);
        EXPECT_EQ(channel.periodDelta, c.expected);
        EXPECT_EQ(channel.vibratoPosition, c.position) << "applying does not advance";
        EXPECT_EQ(channel.updateFlags, updatePitch);
    }
}

// Positions run from -32 to 31, a cycle of 64: 20 + 15 = 35 wraps to 35 - 64 = -29, and the next
// step gives -14.
TEST(Vibrato, AdvanceWrapsAbove31)
{
    ChannelState channel;
    channel.vibratoSpeed = 15;
    channel.vibratoPosition = 20;
    advanceVibrato(channel);
    EXPECT_EQ(channel.vibratoPosition, -29);
    advanceVibrato(channel);
    EXPECT_EQ(channel.vibratoPosition, -14);
}

// The waveform comes from the high nibble here, and 3 means the sine, where vibrato takes 3 as the
// square. The shift is 6 and no low bits are cleared, so full depth gives (15 * 255) >> 6 = 59.
// The delta is then limited to keep volume plus delta within 0 to 64: at volume 60 just 4 of the
// 59 remain.
TEST(Tremolo, VolumeDeltaStaysInsideTheVolumeRange)
{
    struct Case {
        std::string name;
        std::uint8_t waveforms;
        std::int32_t volume;
        std::int8_t position;
        std::int32_t expectedDelta;
        std::int8_t expectedPosition;
    };
    const std::vector<Case> cases = {
        {"square limited to 64 - volume", 0x20, 60, 5, 4, 9},
        {"square below zero limited to -volume", 0x20, 20, -5, -20, -1},
        {"square just reaching 64", 0x20, 5, 5, 59, 9},
        {"sine crest", 0x00, 0, 16, 59, 20}, // (15 * 255) >> 6
        {"waveform 3 is the sine", 0x30, 0, 16, 59, 20},
        {"ramp positive", 0x10, 0, 4, 7, 8},    // (15 * 32) >> 6
        {"ramp negative", 0x10, 64, -4, -7, 0}, // 255 - (28 * 8) = 31, (15 * 31) >> 6
        {"wraps above 31", 0x20, 0, 30, 59, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelState channel;
        channel.waveforms = c.waveforms;
        channel.tremoloDepth = 15;
        channel.tremoloSpeed = 4;
        channel.volume = c.volume;
        channel.tremoloPosition = c.position;
        applyTremolo(channel);
        EXPECT_EQ(channel.volumeDelta, c.expectedDelta);
        EXPECT_EQ(channel.tremoloPosition, c.position);
        EXPECT_EQ(channel.updateFlags, updateVolume);
        // The base volume must survive, or the limit would be worked out from an already changed
        // volume on the next tick.
        EXPECT_EQ(channel.volume, c.volume);
        advanceTremolo(channel);
        EXPECT_EQ(channel.tremoloPosition, c.expectedPosition);
    }
}

// The off ticks take away the whole volume, hence -40 at volume 40. Twelve ticks cover the period
// of 4 + 2 twice, so the restart of the count is tested too.
TEST(Tremor, FourTicksOnTwoOff)
{
    ChannelState channel;
    channel.volume = 40;
    channel.tremorOn = 4; // T31
    channel.tremorOff = 2;
    std::vector<int> deltas;
    for (int tick = 0; tick < 12; ++tick) {
        // Clearing the delta before the call makes each entry the result of that tick alone.
        channel.volumeDelta = 0;
        applyTremor(channel);
        deltas.push_back(channel.volumeDelta);
    }
    EXPECT_EQ(deltas, (std::vector<int>{0, 0, 0, 0, -40, -40, 0, 0, 0, 0, -40, -40}));
}

// T73 (8 on, 4 off) runs 10 ticks, then T10 (2 on, 1 off) takes over with the count at 10,
// past its period of 3: the count starts again instead of running on to 255.
TEST(Tremor, ShorterTremorAfterALongOneRestartsItsCount)
{
    ChannelState channel;
    channel.volume = 40;
    channel.tremorOn = 8;
    channel.tremorOff = 4;
    for (int tick = 0; tick < 10; ++tick) {
        applyTremor(channel);
    }
    channel.tremorOn = 2;
    channel.tremorOff = 1;
    std::vector<int> deltas;
    for (int tick = 0; tick < 7; ++tick) {
        channel.volumeDelta = 0;
        applyTremor(channel);
        deltas.push_back(channel.volumeDelta);
    }
    // The first tick still finds the count past the 2 ticks on, so it is silent. From the restart
    // on, two ticks sound and one is silent.
    EXPECT_EQ(deltas, (std::vector<int>{-40, 0, 0, -40, 0, 0, -40}));
}

// The cases sit on the edges of each waveform: the square changes sign between 127 and 128, and
// the two ramps run in opposite directions and jump at the middle. Types above 3 give no
// modulation.
TEST(AutoVibrato, WaveformsAtFullDepth)
{
    struct Case {
        int type;
        int position;
        std::int32_t expected;
    };
    // Depth 64 without sweep makes the period delta equal the waveform value.
    const std::vector<Case> cases = {
        {0, 0, 0},    {0, 64, 63},   {0, 192, -63}, {1, 127, 64}, {1, 128, -64},
        {2, 0, 0},    {2, 127, -64}, {2, 128, 64},  {2, 255, 0},  {3, 0, 0},
        {3, 128, 64}, {3, 129, -64}, {3, 255, -1},  {4, 64, 0},   {255, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " position " + std::to_string(c.position));
        Instrument instrument;
        instrument.autoVibratoType = static_cast<std::uint8_t>(c.type);
        instrument.autoVibratoDepth = 64;
        ChannelState channel;
        channel.autoVibratoPosition = c.position;
        // Starting from 10 shows that auto-vibrato is added to a delta already there, so it can be
        // combined with the channel's own vibrato.
        channel.periodDelta = 10;
        applyAutoVibrato(channel, instrument);
        EXPECT_EQ(channel.periodDelta, 10 + c.expected);
        EXPECT_EQ(channel.updateFlags, updatePitch);
    }
}

// Depth grows by a quarter a tick with a sweep of 4: 64 * 0 / 4 = 0, then 16, 32, 48 and 64. The
// sweep count stops at 4 while the position goes on to 6, well inside the square's positive half.
TEST(AutoVibrato, SweepReachesFullDepthOnTheFifthTick)
{
    Instrument instrument;
    instrument.autoVibratoType = 1; // square: +64 for the first half
    instrument.autoVibratoDepth = 64;
    instrument.autoVibratoSweep = 4;
    instrument.autoVibratoRate = 1;
    ChannelState channel;
    std::vector<int> deltas;
    for (int tick = 0; tick < 6; ++tick) {
        channel.periodDelta = 0;
        applyAutoVibrato(channel, instrument);
        deltas.push_back(channel.periodDelta);
    }
    EXPECT_EQ(deltas, (std::vector<int>{0, 16, 32, 48, 64, 64}));
    EXPECT_EQ(channel.autoVibratoSweepCount, 4);
    EXPECT_EQ(channel.autoVibratoPosition, 6);
}

// 100 + 200 = 300 wraps to 300 - 256 = 44. The position moves on and the pitch flag is set even
// though the delta stays 0.
TEST(AutoVibrato, PositionWrapsAt256AndZeroDepthStillUpdatesPitch)
{
    Instrument instrument;
    instrument.autoVibratoRate = 200;
    ChannelState channel;
    channel.autoVibratoPosition = 100;
    applyAutoVibrato(channel, instrument);
    EXPECT_EQ(channel.autoVibratoPosition, 44);
    EXPECT_EQ(channel.periodDelta, 0);
    EXPECT_EQ(channel.updateFlags, updatePitch);
}

// One call moves the period by four times the speed, 40 at speed 10. From 1090 that would reach
// 1130, so it stops at the target 1100. Up and down mean the number here, and a rising period is a
// falling pitch. At the target the pitch flag is still set.
TEST(TonePortamento, SlidesTowardTheTargetWithoutPassingIt)
{
    struct Case {
        std::string name;
        std::int32_t period;
        std::int32_t target;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"up", 1000, 1100, 1040},     {"up stops at target", 1090, 1100, 1100},
        {"down", 1000, 900, 960},     {"down stops at target", 910, 900, 900},
        {"at target", 900, 900, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelState channel;
        channel.period = c.period;
        channel.tonePortaTarget = c.target;
        channel.tonePortaSpeed = 10;
        slideTonePortamento(channel);
        EXPECT_EQ(channel.period, c.expected);
        EXPECT_EQ(channel.updateFlags, updatePitch);
    }
}

TEST(ResetChannelInstrument, RestartsEnvelopesFadeoutAndWaveformsFromTheSample)
{
    Sample sample;
    sample.volume = 33;
    sample.panning = 200;
    ChannelState channel;
    // The values set before the reset differ from those expected after it, apart from the ones
    // meant to be kept, so a field the reset misses makes the test fail. The third number is the
    // envelope's value.
    channel.volumeEnvelopeState = {7, 3, 12345, 10, 99, 1};
    channel.panningEnvelopeState = {7, 3, 54321, 10, 99, 1};
    channel.keyReleased = 1;
    channel.fadeoutVolume = 100;
    channel.autoVibratoPosition = 50;
    channel.autoVibratoSweepCount = 3;
    channel.vibratoPosition = 9;
    channel.tremoloPosition = 9;
    channel.tremorCount = 2;
    // Bit 0x40 in the tremolo's nibble asks for the position to be kept. The vibrato's nibble is
    // 1, without the matching bit 0x04, so its position goes back to 0.
    channel.waveforms = 0x41; // tremolo keeps its position, vibrato does not
    resetChannelInstrument(channel, sample);

    EXPECT_EQ(channel.volume, 33);
    EXPECT_EQ(channel.panning, 200);
    const EnvelopeState& volumeEnvelope = channel.volumeEnvelopeState;
    EXPECT_EQ(volumeEnvelope.output, 64);
    EXPECT_EQ(volumeEnvelope.envelopeTick, 0);
    EXPECT_EQ(volumeEnvelope.pointIndex, 0);
    EXPECT_EQ(volumeEnvelope.slope, 0);
    EXPECT_EQ(volumeEnvelope.finished, 0);
    EXPECT_EQ(volumeEnvelope.value, 12345) << "the value is kept";
    // The panning envelope restarts at 32, the centre of its 0 to 64 range, where the volume
    // envelope restarts at 64, full volume.
    EXPECT_EQ(channel.panningEnvelopeState.output, 32);
    EXPECT_EQ(channel.panningEnvelopeState.value, 54321);
    EXPECT_EQ(channel.keyReleased, 0);
    EXPECT_EQ(channel.fadeoutVolume, 65536);
    EXPECT_EQ(channel.autoVibratoPosition, 0);
    EXPECT_EQ(channel.autoVibratoSweepCount, 0);
    EXPECT_EQ(channel.vibratoPosition, 0);
    EXPECT_EQ(channel.tremoloPosition, 9);
    EXPECT_EQ(channel.tremorCount, 0);
    // The pitch flag stays clear, although both vibrato positions were reset.
    EXPECT_EQ(channel.updateFlags, updateVolume | updatePanning);
}

} // namespace
