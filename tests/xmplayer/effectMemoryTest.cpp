// Effect memories through a loaded module: a parameter of 0 goes on with the value an
// earlier row gave, and each effect keeps its own memory except where they share one.
// Speed 3 or 2: every row is three or two ticks of the table.

#include <gtest/gtest.h>

#include <vector>

#include "tests/xmplayer/loadedSong.h"

namespace {

using namespace xmplayer;
using namespace xmplayer_test;

using namespace xmplayer_test::fields;

// Plays C-4 with instrument 1 and an effect in the same cell, so the case begins at period 4608
// and, without a volume column, at volume 48. The effect's parameter is also the first value put
// in its memory.
XmCell start(std::uint8_t effect, std::uint8_t parameter, std::uint8_t volumeColumn = 0)
{
    return cell(noteC4, 1, volumeColumn, effect, parameter);
}

TEST(EffectMemory, ZeroParameterGoesOnWithTheLastValue)
{
    const std::vector<TickCase> cases = {
        {"1xx and 2xx keep a memory each",
         {start(effectPortaUp, 0x02), fx(effectPortaDown, 0x03), fx(effectPortaUp, 0),
          fx(effectPortaDown, 0)},
         3,
         period,
         {4608, 4600, 4592, 4592, 4604, 4616, 4616, 4608, 4600, 4600, 4612, 4624}},
        // 20 per tick down to D-4 and back up to C-4, stopping at each target.
        {"3xx keeps its speed for a new target",
         {cell(noteC4, 1), cell(noteD4, 0, 0, effectTonePorta, 0x05), fx(effectTonePorta, 0),
          fx(effectTonePorta, 0), fx(effectTonePorta, 0), cell(noteC4, 0, 0, effectTonePorta, 0),
          fx(effectTonePorta, 0), fx(effectTonePorta, 0), fx(effectTonePorta, 0)},
         3,
         period,
         {4608, 4608, 4608, 4608, 4588, 4568, 4568, 4548, 4528, 4528, 4508, 4488, 4488, 4480,
          4480, 4480, 4500, 4520, 4520, 4540, 4560, 4560, 4580, 4600, 4600, 4608, 4608}},
        // Sine vibrato: position 8 is 181, 16 is 255, 24 is 181, -32 is 0, -29 is 74.
        {"4xy keeps speed and depth apart",
         {start(effectVibrato, 0x8F), fx(effectVibrato, 0x04), fx(effectVibrato, 0x30)},
         3,
         periodDelta,
         {0, 0, -84, -28, -28, -20, 0, 0, 8}},
        {"5xy, 6xy and Axy share the volume slide memory",
         {start(effectVolumeSlide, 0x02), cell(noteD4, 0, 0, effectTonePorta, 0x04),
          fx(effectTonePortaVolumeSlide, 0), fx(effectTonePortaVolumeSlide, 0x30),
          fx(effectVibratoVolumeSlide, 0), fx(effectVolumeSlide, 0)},
         3,
         volume,
         {48, 46, 44, 44, 44, 44, 44, 42, 40, 40, 43, 46, 46, 49, 52, 52, 55, 58}},
        {"5xy slides with the speed of 3xx",
         {cell(noteC4, 1), cell(noteD4, 0, 0, effectTonePorta, 0x04),
          fx(effectTonePortaVolumeSlide, 0), fx(effectTonePortaVolumeSlide, 0x30)},
         3,
         period,
         {4608, 4608, 4608, 4608, 4592, 4576, 4576, 4560, 4544, 4544, 4528, 4512}},
        {"6xy goes on with the vibrato of 4xy",
         {start(effectVibrato, 0x8F), fx(effectVibratoVolumeSlide, 0x02)},
         3,
         periodDelta,
         {0, 0, -84, -116, -116, -84}},
        // Tremolo from volume 32: depth 4 at position 8 gives 11, depth 2 at 16 gives 7, at
        // 24 gives 5, at -29 gives -2. A row's first tick hears the tremolo where it stands.
        {"7xy keeps speed and depth apart",
         {start(effectTremolo, 0x84, columnVolume(32)), fx(effectTremolo, 0x02),
          fx(effectTremolo, 0x30)},
         3,
         volumeDelta,
         {0, 0, 11, 7, 7, 5, 0, 0, -2}},
        {"9xx starts the next note at the remembered offset",
         {start(effectSampleOffset, 0x03), cell(noteC4, 0, 0, effectSampleOffset, 0),
          cell(noteC4, 0, 0, effectSampleOffset, 0x01)},
         2,
         voicePosition,
         {768, 768, 768, 768, 256, 256}},
        {"E1y and E2y keep a memory each",
         {start(effectExtended, extended(extendedFinePortaUp, 2)),
          fx(effectExtended, extended(extendedFinePortaUp, 0)),
          fx(effectExtended, extended(extendedFinePortaDown, 3)),
          fx(effectExtended, extended(extendedFinePortaDown, 0)),
          fx(effectExtended, extended(extendedFinePortaUp, 0))},
         2,
         period,
         {4600, 4600, 4592, 4592, 4604, 4604, 4616, 4616, 4608, 4608}},
        {"EAy and EBy share one memory",
         {start(effectExtended, extended(extendedFineVolumeUp, 3)),
          fx(effectExtended, extended(extendedFineVolumeUp, 0)),
          fx(effectExtended, extended(extendedFineVolumeDown, 0)),
          fx(effectExtended, extended(extendedFineVolumeDown, 2)),
          fx(effectExtended, extended(extendedFineVolumeUp, 0))},
         2,
         volume,
         {51, 51, 54, 54, 51, 51, 49, 49, 51, 51}},
        {"X1y and X2y keep a memory each",
         {start(effectExtraFinePorta, 0x13), fx(effectExtraFinePorta, 0x10),
          fx(effectExtraFinePorta, 0x22), fx(effectExtraFinePorta, 0x20),
          fx(effectExtraFinePorta, 0x10)},
         2,
         period,
         {4605, 4605, 4602, 4602, 4604, 4604, 4606, 4606, 4603, 4603}},
        {"Hxy keeps its memory",
         {start(effectGlobalVolumeSlide, 0x02), fx(effectGlobalVolumeSlide, 0),
          fx(effectGlobalVolumeSlide, 0x10), fx(effectGlobalVolumeSlide, 0)},
         3,
         globalVolume,
         {64, 62, 60, 60, 58, 56, 56, 57, 58, 58, 59, 60}},
        {"Pxy keeps its memory",
         {start(effectPanningSlide, 0x04), fx(effectPanningSlide, 0), fx(effectPanningSlide, 0x20),
          fx(effectPanningSlide, 0)},
         3,
         panning,
         {128, 124, 120, 120, 116, 112, 112, 114, 116, 116, 118, 120}},
        {"Pxy moves the voice's panning on every later tick",
         {start(effectPanningSlide, 0x04), fx(effectPanningSlide, 0)},
         3,
         voicePanning,
         {128, 124, 120, 120, 116, 112}},
        // R21: -2 on every later tick; R92: +1 on every second tick.
        {"Rxy keeps volume change and interval",
         {start(effectMultiRetrig, 0x21), fx(effectMultiRetrig, 0), fx(effectMultiRetrig, 0x92),
          fx(effectMultiRetrig, 0)},
         3,
         volume,
         {48, 46, 44, 44, 42, 40, 40, 40, 41, 41, 41, 42}},
        // T12: two ticks on, three off, counted on across the rows on the later ticks only; a
        // row's first tick keeps what the tick before it had.
        {"Txy keeps on and off times",
         {start(effectTremor, 0x12), fx(effectTremor, 0), fx(effectTremor, 0)},
         3,
         volumeDelta,
         {0, 0, 0, 0, -48, -48, -48, -48, 0}},
    };
    for (const TickCase& c : cases) {
        expectTicks(c);
    }
}

} // namespace
