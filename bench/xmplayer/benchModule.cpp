/*
 * Generates an XM module from index formulas and loads it into the player. Samples are wrapped
 * into instruments, patterns are filled channel by channel, and `benchModule` hands both to the
 * writer, which returns the finished bytes. The pattern cells refer to instruments by number, so
 * the shared constants at the top tie the parts together: changing a count there changes both what
 * is written and what the cells refer to. `loadBenchModule` keeps one copy of the bytes and parses
 * it anew on each call.
 */
#include "bench/xmplayer/benchModule.h"

#include <cmath>
#include <cstdint>

#include "intro/xmplayer/player.h"

namespace xmbench {

namespace {

using namespace builders;

constexpr int channels = 32;
constexpr int instruments = 8;
constexpr int patterns = 4;
constexpr int rows = 64;

// A deterministic mix of a saw, a sine and some noise, scaled to the sample's width.
XmSample makeSample(int index)
{
    XmSample sample;
    sample.sixteenBit = index % 2 == 0;
    const int length = 2000 + index * 2500;
    const double cycle = 32.0 + 8.0 * index;
    std::uint32_t noise = 12345u + static_cast<std::uint32_t>(index);
    // The three parts below are weighted 0.5, 0.4 and 0.1, so the sum stays within -1 to 1. The
    // peak is therefore also the largest frame value, and 90 fits the signed 8-bit range just as
    // 20000 fits 16 bits.
    const double peak = sample.sixteenBit ? 20000.0 : 90.0;
    for (int i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps by definition, so the noise repeats exactly from run to run.
        // Its upper 16 bits are scaled to -1 up to just below 1.
        noise = noise * 1103515245u + 12345u;
        const double phase = std::fmod(i / cycle, 1.0);
        const double value = 0.5 * (2.0 * phase - 1.0) + 0.4 * std::sin(2.0 * M_PI * i / cycle) +
                             0.1 * (static_cast<double>(noise >> 16) / 32768.0 - 1.0);
        sample.frames.push_back(static_cast<std::int16_t>(std::lround(value * peak)));
    }
    // Width alternates by 2 and loop type by 3, so the eight samples cover all six pairings. The
    // loop runs from a quarter to three quarters of the sample and so ends inside it: 500 to 1500
    // for index 0.
    sample.loopType = static_cast<std::uint8_t>(index % 3); // none, forward, ping-pong
    sample.loopStart = static_cast<std::uint32_t>(length / 4);
    sample.loopLength = static_cast<std::uint32_t>(length / 2);
    sample.volume = static_cast<std::uint8_t>(40 + index * 3);
    sample.panning = static_cast<std::uint8_t>(32 + index * 27);
    sample.finetune = static_cast<std::int8_t>(index * 9 - 30);
    return sample;
}

XmInstrument makeInstrument(int index)
{
    XmInstrument instrument = singleSampleInstrument(makeSample(index));
    if (index % 2 == 1) {
        instrument.volumeEnvelope.points = {{0, 0}, {4, 64}, {20, 40}, {60, 32}, {200, 0}};
        instrument.volumeEnvelope.type = 3; // on, sustain
        // Points count from 0, so the envelope holds at {60, 32} until key off and then falls
        // towards {200, 0} while the fadeout runs.
        instrument.volumeEnvelope.sustainPoint = 3;
        instrument.fadeout = 600;
    }
    if (index % 4 == 2) {
        instrument.vibratoType = 0;
        instrument.vibratoSweep = 8;
        instrument.vibratoDepth = 6;
        instrument.vibratoRate = 20;
    }
    return instrument;
}

XmPattern makePattern(int index)
{
    XmPattern pattern;
    pattern.rows = rows;
    for (int channel = 0; channel < channels; ++channel) {
        // Notes come every 2, 3 or 4 rows, and odd channels begin one row later, which spreads the
        // note starts over the rows.
        const int every = 2 + (channel % 3);
        for (int row = (channel % 2); row < rows; row += every) {
            XmCell cell;
            // Notes stay within 37 to 72, three octaves. Instrument numbers in cells start at 1,
            // hence the 1 added to a remainder of 0 to 7.
            cell.note = static_cast<std::uint8_t>(37 + (channel * 5 + row * 3 + index * 7) % 36);
            cell.instrument = static_cast<std::uint8_t>(1 + (channel + row / every) % instruments);
            switch ((channel + row) % 6) {
            case 0:
                cell.effect = 0x4;
                cell.parameter = 0x46;
                break; // vibrato
            case 1:
                cell.effect = 0xA;
                cell.parameter = 0x02;
                break; // volume slide down
            case 2:
                cell.effect = 0x0;
                cell.parameter = 0x37;
                break; // arpeggio
            case 3:
                cell.volume = 0x30;
                break; // set volume
            case 4:
                cell.effect = 0x1;
                cell.parameter = 0x03;
                break; // portamento up
            default:
                cell.volume = 0xC8;
                break; // set panning
            }
            pattern.cells.push_back({row, channel, cell});
            // The spacing is at least 2 rows, so the row after a note is free in this channel. The
            // first test keeps a key off from landing beyond the last row.
            if (row + 1 < rows && (row + channel) % 7 == 0) {
                pattern.cells.push_back({row + 1, channel, {97, 0, 0, 0, 0}}); // key off
            }
        }
    }
    return pattern;
}

} // namespace

XmBytes benchModule()
{
    XmWriter writer;
    // The order list names patterns 0 to 3 and must be kept in step with the pattern count. At
    // speed 6 and 125 BPM a row lasts 6 / 50 = 0.12 seconds, so the 256 rows take about 31
    // seconds.
    writer.channels(channels).linearFrequencies(true).speed(6).bpm(125).orders({0, 1, 2, 3});
    for (int p = 0; p < patterns; ++p) {
        writer.pattern(makePattern(p));
    }
    for (int i = 0; i < instruments; ++i) {
        writer.instrument(makeInstrument(i));
    }
    return writer.build();
}

xmplayer::SongPtr loadBenchModule()
{
    static const builders::XmBytes bytes = benchModule();
    return xmplayer::loadSongFromMemory(bytes);
}

} // namespace xmbench
