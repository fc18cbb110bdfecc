// Effects of a loaded module tick by tick where the tick and the order of the steps
// matter: what the first tick does and what the later ticks do, the volume column before
// the effect, the auto-vibrato after it, and the volume a row leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/xmplayer/loadedSong.h"

namespace {

using namespace xmplayer;
using namespace xmplayer_test;

using namespace xmplayer_test::fields;

XmInstrument withSampleVolume(std::uint8_t volume)
{
    XmSample sample = plainSample();
    sample.volume = volume;
    return builders::singleSampleInstrument(sample);
}

XmInstrument withAutoVibrato(std::uint8_t type, std::uint8_t sweep, std::uint8_t depth,
                             std::uint8_t rate)
{
    XmInstrument instrument = plainInstrument();
    instrument.vibratoType = type;
    instrument.vibratoSweep = sweep;
    instrument.vibratoDepth = depth;
    instrument.vibratoRate = rate;
    return instrument;
}

// Points (0, 64) and (10, 0): slope -6.4 per tick; on or off.
XmInstrument withFallingEnvelope(std::uint8_t type)
{
    XmInstrument instrument = plainInstrument();
    instrument.volumeEnvelope.points = {{0, 64}, {10, 0}};
    instrument.volumeEnvelope.type = type;
    return instrument;
}

TEST(EffectTicks, TonePortamentoWithVolumeSlide)
{
    // Row 1 sets the speed (16 per tick) with the target where the period is; row 2 gives
    // D-4 under 5xy: no new note, no jump, no slide on the first tick.
    const std::vector<XmCell> rows = {cell(noteC4, 1), fx(effectTonePorta, 0x04),
                                      cell(noteD4, 0, 0, effectTonePortaVolumeSlide, 0x02),
                                      fx(effectTonePortaVolumeSlide, 0)};
    expectTicks({"period",
                 rows,
                 3,
                 period,
                 {4608, 4608, 4608, 4608, 4608, 4608, 4608, 4592, 4576, 4576, 4560, 4544}});
    expectTicks({"volume", rows, 3, volume, {48, 48, 48, 48, 48, 48, 48, 46, 44, 44, 42, 40}});
    expectTicks({"voice", rows, 3, voiceIndex, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
}

TEST(EffectTicks, EveryMultiRetriggerVolumeChange)
{
    struct Case {
        int change;
        int from;
        int to;
    };
    const std::vector<Case> cases = {
        {0, 41, 41},  {1, 41, 40},  {2, 41, 39},  {3, 41, 37},  {4, 41, 33},  {5, 41, 25},
        {6, 41, 27},  {7, 41, 20},  {8, 41, 41},  {9, 41, 42},  {10, 41, 43}, {11, 41, 45},
        {12, 41, 49}, {13, 41, 57}, {14, 41, 61}, {15, 41, 64}, {5, 10, 0},   {4, 10, 2},
        {13, 60, 64}, {14, 1, 1},   {6, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string name =
            "change " + std::to_string(c.change) + " from " + std::to_string(c.from);
        const auto parameter = static_cast<std::uint8_t>((c.change << 4) | 1);
        expectTicks({name.c_str(),
                     {cell(noteC4, 1, columnVolume(c.from), effectMultiRetrig, parameter)},
                     2,
                     volume,
                     {c.from, c.to}});
    }
}

TEST(EffectTicks, AutoVibratoOnRowTicksAndLaterTicks)
{
    // Square, depth 8, rate 64: +8 for positions 0 and 64, -8 for 128 and 192.
    expectTicks({"square", {cell(noteC4, 1)}, 3, periodDelta, {8, 8, -8, -8, 8, 8, -8, -8}},
                withAutoVibrato(1, 0, 8, 64));
    // Sine, depth 16, rate 32, sweep 2: sine 0, 45, 63, 45, 0, -45, -63, -45; the first two
    // ticks at 0/2 and 1/2 of the depth; both halves of the wave round toward zero, so the
    // vibrato is not biased flat.
    expectTicks(
        {"sine with sweep", {cell(noteC4, 1)}, 3, periodDelta, {0, 5, 15, 11, 0, -11, -15, -11, 0}},
        withAutoVibrato(0, 2, 16, 32));
    // The vibrato replaces the delta; the auto-vibrato adds to it afterwards.
    expectTicks({"after the vibrato",
                 {cell(noteC4, 1, 0, effectVibrato, 0x8F)},
                 3,
                 periodDelta,
                 {8, 8, -92, -8}},
                withAutoVibrato(1, 0, 8, 64));
}

TEST(EffectTicks, VolumeColumnActsBeforeTheEffectOnLaterTicks)
{
    // From 62: nothing on the first tick; then up 4 (at most 64), then down 15.
    expectTicks({"slide up then down",
                 {cell(noteC4, 1, column(volumeColumnSlideUp, 4), effectVolumeSlide, 0x0F)},
                 3,
                 volume,
                 {62, 49, 38}},
                withSampleVolume(62));
}

TEST(EffectTicks, NoteDelayAppliesTheVolumeColumnOnItsTick)
{
    const XmCell delayed =
        cell(noteD4, 1, columnVolume(16), effectExtended, extended(extendedNoteDelay, 2));
    expectTicks(
        {"set volume", {cell(noteC4, 1), delayed}, 4, volume, {48, 48, 48, 48, 48, 48, 16, 16}});
    expectTicks({"period",
                 {cell(noteC4, 1), delayed},
                 4,
                 period,
                 {4608, 4608, 4608, 4608, 4608, 4608, 4480, 4480}});
    // The slide acts on every later tick; the delayed note starts at its sample's volume, as
    // on a first tick, and slides on from the tick after it.
    const XmCell delayedSlide = cell(noteD4, 1, column(volumeColumnSlideDown, 2), effectExtended,
                                     extended(extendedNoteDelay, 2));
    expectTicks(
        {"slide", {cell(noteC4, 1), delayedSlide}, 4, volume, {48, 48, 48, 48, 48, 46, 48, 46}});
}

TEST(EffectTicks, VolumeColumnTonePortamento)
{
    // Row 1: 3xx toward E-4 at 16 per tick; rows 2 to 4: the column's portamento toward the
    // last note (F0 keeps the speed, F1 makes it 16 × 4 per tick); row 5: C-4 under F3
    // becomes the target and is slid to at 48 × 4 per tick, without a new note.
    const std::vector<XmCell> rows = {
        cell(noteC4, 1),
        cell(noteE4, 0, 0, effectTonePorta, 0x04),
        cell(0, 0, column(volumeColumnTonePorta, 0)),
        cell(0, 0, column(volumeColumnTonePorta, 1)),
        cell(0, 0, column(volumeColumnTonePorta, 0)),
        cell(noteC4, 0, column(volumeColumnTonePorta, 3)),
    };
    expectTicks({"period",
                 rows,
                 3,
                 period,
                 {4608, 4608, 4608, 4608, 4592, 4576, 4576, 4560, 4544, 4544, 4480, 4416, 4416,
                  4352, 4352, 4352, 4544, 4608}});
    expectTicks({"voice", rows, 3, voiceIndex, std::vector<std::int32_t>(18, 0)});
}

TEST(EffectTicks, EnvelopePositionOnlyWithTheEnvelopeOn)
{
    const std::vector<XmCell> rows = {cell(noteC4, 1, 0, effectEnvelopePosition, 5)};
    expectTicks({"off: envelope", rows, 3, volumeEnvelope, {64, 64, 64}}, withFallingEnvelope(0));
    expectTicks({"off: voice", rows, 3, voiceVolume, {95, 95, 95}}, withFallingEnvelope(0));
    // Tick 5 of the envelope is 32; then 25.6 and 19.2, truncated.
    expectTicks({"on: envelope", rows, 3, volumeEnvelope, {32, 25, 19}},
                withFallingEnvelope(envelopeOn));
    expectTicks({"on: voice", rows, 3, voiceVolume, {47, 37, 28}}, withFallingEnvelope(envelopeOn));
}

TEST(EffectTicks, KeyOffEffectWithoutVolumeEnvelopeSilencesOnTheRowTick)
{
    // The parameter is not a tick: K03 silences on tick 0.
    const std::vector<XmCell> rows = {cell(noteC4, 1), fx(effectKeyOff, 0x03)};
    expectTicks({"voice", rows, 4, voiceVolume, {95, 95, 95, 95, 0, 0, 0, 0}});
    expectTicks({"envelope", rows, 4, volumeEnvelope, {64, 64, 64, 64, 0, 0, 0, 0}});
}

TEST(EffectTicks, TremoloEndsAtTheBaseVolume)
{
    // Depth 8, speed 8 from volume 32: sine 181 at positions 8 and 24 gives 22, 255 at 16
    // gives 31; position -24 gives -22. A row's first tick hears the tremolo where it stands
    // (the position moves on the later ticks only); the rows after it play the volume itself.
    const std::vector<XmCell> rows = {cell(noteC4, 1, columnVolume(32), effectTremolo, 0x88),
                                      fx(effectTremolo, 0), fx(effectTremolo, 0), XmCell{},
                                      XmCell{}};
    expectTicks({"volume", rows, 3, volume, std::vector<std::int32_t>(15, 32)});
    expectTicks(
        {"delta", rows, 3, volumeDelta, {0, 0, 22, 31, 31, 22, 0, 0, -22, 0, 0, 0, 0, 0, 0}});
    // (volume + delta) × 255 / 128 of 127.
    expectTicks({"voice",
                 rows,
                 3,
                 voiceVolume,
                 {63, 63, 107, 125, 125, 107, 63, 63, 19, 63, 63, 63, 63, 63, 63}});
    // Above 64 the offset is cut to what is left: 60 + 42 gives 4.
    expectTicks({"limit",
                 {cell(noteC4, 1, columnVolume(60), effectTremolo, 0x8F)},
                 3,
                 volumeDelta,
                 {0, 0, 4}});
}

TEST(EffectTicks, TremorCountsTheLaterTicksOnly)
{
    // T21 at speed 4: three ticks on, two off. The first tick of a row is not counted and
    // keeps what the tick before it had: silent after an off tick, unless the row gives an
    // instrument or a volume.
    const std::vector<XmCell> rows = {cell(noteC4, 1, 0, effectTremor, 0x21), fx(effectTremor, 0),
                                      fx(effectTremor, 0),
                                      cell(0, 0, columnVolume(40), effectTremor, 0)};
    expectTicks(
        {"delta", rows, 4, volumeDelta, {0, 0, 0, 0, 0, -48, -48, 0, 0, 0, 0, -48, 0, -40, 0, 0}});
}

TEST(EffectTicks, VolumeColumnVibratoGoesOnWithTheRunningVibrato)
{
    // 4F: speed 4, depth 15. B0 keeps the depth, B8 sets 8; the first tick of their rows
    // hears the vibrato where it stands, the later ticks move it on. The sine is 97, 180, 236
    // and 255 at positions 4, 8, 12 and 16: (depth × sine) >> 5 without its two low bits.
    const std::vector<XmCell> rows = {cell(noteC4, 1, 0, effectVibrato, 0x4F),
                                      cell(0, 0, column(volumeColumnVibratoDepth, 0)),
                                      cell(0, 0, column(volumeColumnVibratoDepth, 8)), XmCell{}};
    expectTicks(
        {"delta", rows, 3, periodDelta, {0, 0, -44, -84, -84, -108, -60, -60, -56, 0, 0, 0}});
}

TEST(EffectTicks, GlissandoSlidesInSemitones)
{
    // E31, then E-4 under 308: the period falls 32 a tick from C-4 (4608) toward 4352, and
    // the note nearest to it is heard (periodDelta raises a linear period's pitch back to
    // it), on the first tick of a row too; on 4448, halfway between D#-4 and E-4, the lower
    // note. E30 ends it.
    const std::vector<XmCell> rows = {
        cell(noteC4, 1, 0, effectExtended, extended(extendedGlissando, 1)),
        cell(noteE4, 0, 0, effectTonePorta, 0x08), fx(effectTonePorta, 0),
        fx(effectExtended, extended(extendedGlissando, 0))};
    expectTicks({"linear", rows, 6, periodDelta, {0, 0,   0,   0, 0,   0, 0, -32, 0, -32,
                                                  0, -32, -32, 0, -32, 0, 0, 0,   0, 0}});

    // The Amiga table from C-4 (1712) toward E-4 (1356), 64 a tick: the nearest of C#-4
    // (1616), D-4 (1524), D#-4 (1440) and E-4 is heard.
    LoadedSong amiga({cell(noteC4, 1, 0, effectExtended, extended(extendedGlissando, 1)),
                      cell(noteE4, 0, 0, effectTonePorta, 0x10)},
                     plainInstrument(), 6);
    ASSERT_TRUE(amiga.loaded());
    amiga.song->flags = 0; // the Amiga table
    const std::vector<std::int32_t> deltas = amiga.run(12, periodDelta);
    EXPECT_EQ(std::vector<std::int32_t>(deltas.begin() + 6, deltas.end()),
              (std::vector<std::int32_t>{0, -32, 32, 4, -16, -36}));
}

TEST(EffectTicks, ArpeggioCountsBackFromTheRowsEnd)
{
    // 037 at speed 5: ticks 1 to 4 play x, the note, y and x; so the row's last tick is x.
    const std::vector<XmCell> rows = {cell(noteC4, 1, 0, effectArpeggio, 0x37)};
    expectTicks({"speed 5", rows, 5, periodDelta, {0, 192, 0, 448, 192}});
    expectTicks({"speed 3", rows, 3, periodDelta, {0, 448, 192}});
}

TEST(EffectTicks, FinetuneOfSetFinetuneActsOnItsRowsNote)
{
    // E5F gives C-4 the finetune 7 × 16 (4608 - 56), E50 gives -128 (4608 + 64), E58 none;
    // a row's note without E5y has its sample's finetune again.
    const std::vector<XmCell> rows = {
        cell(noteC4, 1, 0, effectExtended, extended(extendedSetFinetune, 15)), cell(noteC4, 0),
        cell(noteC4, 1, 0, effectExtended, extended(extendedSetFinetune, 0)),
        cell(noteC4, 0, 0, effectExtended, extended(extendedSetFinetune, 8))};
    expectTicks({"period", rows, 1, period, {4552, 4608, 4672, 4608}});
}

} // namespace
