// Envelopes of a loaded instrument, tick by tick: the loop from its end point back to its
// start point, the sustain point held until key off, the panning envelope on row ticks and
// later ticks alike, a one-point volume envelope held, and a one-point panning envelope
// switched off by the loader.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/xmplayer/loadedSong.h"

namespace {

using namespace xmplayer;
using namespace xmplayer_test;

using namespace xmplayer_test::fields;

XmInstrument withVolumeEnvelope(XmEnvelope envelope)
{
    XmInstrument instrument = plainInstrument();
    instrument.volumeEnvelope = std::move(envelope);
    return instrument;
}

XmInstrument withPanningEnvelope(XmEnvelope envelope)
{
    XmInstrument instrument = plainInstrument();
    instrument.panningEnvelope = std::move(envelope);
    return instrument;
}

const XmCell noteOn = cell(noteC4, 1);
const XmCell keyOff = cell(fileKeyOffNote);
const XmCell empty{};

struct EnvelopeCase {
    TickCase ticks;
    XmInstrument instrument;
};

TEST(LoadedEnvelope, TicksOfTheEnvelopes)
{
    XmEnvelope loop;
    loop.points = {{0, 64}, {2, 32}, {4, 48}, {6, 16}, {8, 0}};
    loop.loopStart = 1;
    loop.loopEnd = 3;
    loop.type = envelopeOn | envelopeLoop;

    XmEnvelope sustain;
    sustain.points = {{0, 64}, {3, 16}, {6, 40}};
    sustain.sustainPoint = 1;
    sustain.type = envelopeOn | envelopeSustain;
    XmEnvelope sustainBitClear = sustain;
    sustainBitClear.type = envelopeOn;

    XmEnvelope panning;
    panning.points = {{0, 32}, {4, 64}, {8, 0}};
    panning.type = envelopeOn;

    XmEnvelope onePoint;
    onePoint.points = {{0, 16}};
    onePoint.type = envelopeOn;
    XmEnvelope twoPoints = onePoint;
    twoPoints.points = {{0, 16}, {4, 16}};

    const std::vector<XmCell> sustainRows = {noteOn, empty, empty, keyOff};
    const std::vector<EnvelopeCase> cases = {
        // Slopes -16, +8, -16 per tick; at tick 6 the loop end (point 3) goes back to the
        // loop start (point 1, tick 2).
        {{"loop from its end point back to its start point",
          {noteOn},
          3,
          volumeEnvelope,
          {64, 48, 32, 40, 48, 32, 32, 40, 48, 32, 32, 40, 48, 32}},
         withVolumeEnvelope(loop)},
        {{"sustain point holds until key off",
          sustainRows,
          3,
          volumeEnvelope,
          {64, 48, 32, 16, 16, 16, 16, 16, 16, 16, 24, 32, 40, 40}},
         withVolumeEnvelope(sustain)},
        // 48 × envelope × 255 / 8192 of 127.
        {{"the voice's volume follows the envelope",
          sustainRows,
          3,
          voiceVolume,
          {95, 71, 47, 23, 23, 23, 23, 23, 23, 23, 35, 47, 59, 59}},
         withVolumeEnvelope(sustain)},
        {{"without the sustain bit the sustain point does not hold",
          {noteOn},
          3,
          volumeEnvelope,
          {64, 48, 32, 16, 24, 32, 40, 40}},
         withVolumeEnvelope(sustainBitClear)},
        // Ticks 0, 3 and 6 are row ticks.
        {{"panning envelope on row ticks and later ticks",
          {noteOn},
          3,
          panningEnvelope,
          {32, 40, 48, 56, 64, 48, 32, 16, 0, 0}},
         withPanningEnvelope(panning)},
        // Centre panning reaches 4 × (envelope - 32) to either side.
        {{"the voice's panning follows the envelope",
          {noteOn},
          3,
          voicePanning,
          {128, 160, 192, 224, 255, 192, 128, 64, 0, 0}},
         withPanningEnvelope(panning)},
        // 48 × 16 × 255 / 8192: the single point holds, and a key off without fadeout lets
        // the note ring on.
        {{"one-point volume envelope stays on: key off does not silence",
          {noteOn, keyOff},
          2,
          voiceVolume,
          {23, 23, 23, 23}},
         withVolumeEnvelope(onePoint)},
        {{"two-point volume envelope is on: key off does not silence",
          {noteOn, keyOff},
          2,
          voiceVolume,
          {23, 23, 23, 23}},
         withVolumeEnvelope(twoPoints)},
        {{"one-point panning envelope is off", {noteOn}, 2, voicePanning, {128, 128}},
         withPanningEnvelope(onePoint)},
    };
    for (const EnvelopeCase& c : cases) {
        expectTicks(c.ticks, c.instrument);
    }
}

} // namespace
