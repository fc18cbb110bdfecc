/*
 * Synthesises the song's instruments, with no recorded material. Each builder makes a signal, from
 * a list of partials for most pitched sounds and frame by frame for the strings and the
 * percussion, and passes it through sampleOf for level and bit depth. Loop points are set on the
 * finished sample, and instrumentOf adds the name, volume envelope and fadeout; some pitched
 * builders then add auto-vibrato or a panning envelope. Decay times are given in seconds and
 * turned into frames at a chosen playback rate, so notes above that rate decay faster and notes
 * below it more slowly.
 */
#include "intro/assets/song/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "intro/assets/song/synth.h"

namespace song {

namespace {

using builders::XmEnvelope;
using builders::XmInstrument;
using builders::XmSample;

// Envelope type bits as the file holds them.
constexpr std::uint8_t envelopeOn = 1;
constexpr std::uint8_t envelopeSustain = 2;
constexpr std::uint8_t envelopeLoop = 4;

constexpr int shortPeriod = 64;      // frames per period with relative note +12
constexpr int longPeriod = 128;      // frames per period with relative note +24
constexpr double c4Rate12 = 16726.0; // C-4 playback rate of a sample with relative note +12
constexpr double c4Rate24 = 33452.0;

// Samples peak a little below full scale so that interpolation never overshoots.
constexpr double samplePeak = 0.95;

// Each point is a tick and a level from 0 to 64. The sustain and loop arguments are indexes into
// the points, not ticks: sustain 3 in the celesta's envelope means its fourth point, tick 40 at
// level 36. They take effect only with the matching type bit.
XmEnvelope envelope(std::vector<std::array<std::uint16_t, 2>> points, std::uint8_t type,
                    std::uint8_t sustain = 0, std::uint8_t loopStart = 0, std::uint8_t loopEnd = 0)
{
    XmEnvelope e;
    e.points = std::move(points);
    e.type = type;
    e.sustainPoint = sustain;
    e.loopStart = loopStart;
    e.loopEnd = loopEnd;
    return e;
}

// Takes the signal by value, so levelling it leaves the caller's copy as it was. Since all samples
// are levelled to the same peak, the balance between instruments has to come from envelopes and
// pattern volumes; scaling a whole signal beforehand changes nothing.
XmSample sampleOf(Signal signal, bool eightBit, std::int8_t relativeNote)
{
    normalize(signal, samplePeak);
    XmSample sample;
    sample.frames = quantize(signal, eightBit);
    sample.sixteenBit = !eightBit;
    sample.relativeNote = relativeNote;
    return sample;
}

// A one-shot ends at exactly 0: the voice stops at the end, and anything else would click.
void fadeEnd(Signal& signal, int frames)
{
    const int size = static_cast<int>(signal.size());
    for (int i = 0; i < frames && i < size; ++i) {
        // Counts back from the last frame, whose factor is 0. With 66 frames the factors going
        // backwards are 0, 1/66, 2/66 and so on up to 65/66, so the fade joins the untouched part
        // without a step.
        signal[static_cast<std::size_t>(size - 1 - i)] *= static_cast<double>(i) / frames;
    }
}

// The fadeout starts at key off and works together with whatever the volume envelope still does
// after its sustain point.
XmInstrument instrumentOf(const char* name, XmSample sample, XmEnvelope volume,
                          std::uint16_t fadeout)
{
    XmInstrument instrument = builders::singleSampleInstrument(sample);
    instrument.name = name;
    instrument.volumeEnvelope = std::move(volume);
    instrument.fadeout = fadeout;
    return instrument;
}

// A tone whose steady part loops forward over loopPeriods whole periods at the end.
XmSample loopedTone(const std::vector<Partial>& partials, int period, int settlePeriods,
                    int loopPeriods, bool eightBit)
{
    // For the celesta, 96 and 8 periods of 64 frames give 6144 frames to settle and a loop of 512.
    // Harmonics complete whole cycles in each period, so they meet themselves at the loop's seam.
    // Other partials do not: ratio 2.76 makes 22.08 cycles in 512 frames, which is why inharmonic
    // partials get a steady level of 0.
    const int settle = period * settlePeriods;
    const int loop = period * loopPeriods;
    // The relative note must match the period, or the instrument sounds in the wrong octave. Only
    // the two period constants are handled: anything but longPeriod is treated as 64 frames.
    XmSample sample = sampleOf(partialTone(partials, settle + loop, settle), eightBit,
                               period == longPeriod ? 24 : 12);
    sample.loopType = 1;
    sample.loopStart = static_cast<std::uint32_t>(settle);
    sample.loopLength = static_cast<std::uint32_t>(loop);
    return sample;
}

Partial harmonic(int h, int period, double start, double steady, double decaySeconds, double rate,
                 double phase = 0.0)
{
    return {harmonicCycles(h, period), start, steady, decaySeconds * rate, phase};
}

// The frequency is in cycles per frame, so ratio 2.76 over a period of 64 is about 0.043.
Partial inharmonic(double ratio, int period, double start, double decaySeconds, double rate)
{
    return {ratio / period, start, 0.0, decaySeconds * rate, 0.0};
}

XmInstrument celestaInstrument()
{
    // Rates are those of the notes the lead plays most (around A-4).
    const double rate = c4Rate12 * 1.68;
    const int p = shortPeriod;
    const std::vector<Partial> partials = {
        harmonic(1, p, 1.0, 0.8, 0.5, rate),        harmonic(2, p, 0.35, 0.10, 0.25, rate, 0.25),
        harmonic(3, p, 0.08, 0.03, 0.2, rate, 0.5), harmonic(4, p, 0.25, 0.0, 0.08, rate),
        inharmonic(2.76, p, 0.2, 0.06, rate),       inharmonic(5.4, p, 0.1, 0.03, rate),
        inharmonic(8.93, p, 0.05, 0.015, rate),
    };
    // Sustain point 3 holds the note at level 36 until key off, then the envelope needs 30 more
    // ticks to reach 0.
    XmInstrument lead = instrumentOf(
        "celesta", loopedTone(partials, p, 96, 8, false),
        envelope({{0, 64}, {3, 60}, {12, 46}, {40, 36}, {70, 0}}, envelopeOn | envelopeSustain, 3),
        1024);
    lead.vibratoType = 0;
    // The sweep lets the auto-vibrato grow in over 24 ticks, so short notes stay nearly straight.
    lead.vibratoSweep = 24;
    lead.vibratoDepth = 4;
    lead.vibratoRate = 36;
    return lead;
}

// A band-limited sawtooth of a few voices, each slightly detuned and drifting, so that the
// ensemble never repeats: the sample is looped ping-pong, which needs no periodic signal.
Signal stringEnsemble(int frames)
{
    const double detuneCents[] = {-11.0, -5.0, 0.0, 6.0, 12.0};
    const double driftHz[] = {0.31, 0.53, 0.42, 0.67, 0.37};
    Signal out(static_cast<std::size_t>(frames), 0.0);
    Noise noise(1234);
    for (int v = 0; v < 5; ++v) {
        // Seventeen entries, so that harmonic h from 1 to 16 is its own index.
        std::vector<double> phases(17);
        for (double& phase : phases)
            phase = noise.next();
        const double driftPhase = noise.next() * std::numbers::pi;
        for (int n = 0; n < frames; ++n) {
            // The drift adds at most 2.5 cents either way, so the five voices range from -13.5 to
            // 14.5 cents around the true pitch.
            const double cents =
                detuneCents[v] +
                2.5 * std::sin(2.0 * std::numbers::pi * driftHz[v] * n / c4Rate12 + driftPhase);
            const double cycles = std::pow(2.0, cents / 1200.0) / shortPeriod;
            double value = 0.0;
            for (int h = 1; h <= 16; ++h) {
                // The phase is summed frame by frame because the frequency keeps changing;
                // multiplying the current frequency by n would make the drift bend the pitch more
                // and more as n grows.
                phases[static_cast<std::size_t>(h)] += h * cycles;
                // A sawtooth's 1/h with a soft roll-off, which halves harmonic 7 to about 0.07.
                // The highest harmonic, 16, lies at about a quarter of the sample rate, well below
                // the half where aliasing begins.
                const double amplitude = 1.0 / h / (1.0 + (h / 7.0) * (h / 7.0));
                value += amplitude *
                         std::sin(2.0 * std::numbers::pi * phases[static_cast<std::size_t>(h)]);
            }
            out[static_cast<std::size_t>(n)] += value;
        }
    }
    return out;
}

// The frame near wanted where the signal turns (smallest slope): a ping-pong loop reflects
// there without a kink.
int turningFrame(const Signal& s, int wanted, int search)
{
    // Reads one frame beyond the search range on both sides, so wanted - search must be at least 1
    // and wanted + search + 1 must lie inside the signal. Of equal slopes the earliest frame wins.
    int best = wanted;
    double bestSlope = 1e9;
    for (int i = wanted - search; i <= wanted + search; ++i) {
        const double slope =
            std::fabs(s[static_cast<std::size_t>(i + 1)] - s[static_cast<std::size_t>(i - 1)]);
        if (slope < bestSlope) {
            bestSlope = slope;
            best = i;
        }
    }
    return best;
}

XmInstrument stringsInstrument()
{
    const int frames = 10240;
    Signal signal = stringEnsemble(frames);
    normalize(signal, samplePeak);
    const int start = turningFrame(signal, 1200, 60);
    // Searches frames 10080 to 10200, leaving room for the neighbour read before the signal ends
    // at 10240.
    const int end = turningFrame(signal, frames - 100, 60);
    XmSample sample = sampleOf(signal, false, 12);
    // The sample is cut right after the turning frame, which stays in as the loop's last frame;
    // hence the + 1 here and in loopLength. With start 1200 and end 10140 the sample has 10141
    // frames and the loop 8941.
    sample.frames.resize(static_cast<std::size_t>(end + 1));
    sample.loopType = 2;
    sample.loopStart = static_cast<std::uint32_t>(start);
    sample.loopLength = static_cast<std::uint32_t>(end + 1 - start);
    XmInstrument strings = instrumentOf(
        "strings", sample,
        envelope({{0, 0}, {8, 48}, {16, 58}, {34, 0}}, envelopeOn | envelopeSustain, 2), 1400);
    strings.vibratoType = 0;
    strings.vibratoSweep = 40;
    strings.vibratoDepth = 6;
    strings.vibratoRate = 40;
    return strings;
}

// Three copies of a soft harmonic tone at 127, 128 and 129 cycles per loop: a slow chorus
// that repeats exactly after the loop.
XmInstrument padInstrument()
{
    // 128 cycles in 8192 frames make exactly 64 frames per period, so the middle copy is in tune
    // with relative note +12. The outer two lie about 13.5 cents below and above it. Changing the
    // loop length or the cycle counts alone would shift the pitch.
    const int loop = 8192;
    const int cycles[] = {127, 128, 129};
    std::vector<Partial> partials;
    Noise noise(77);
    for (int c : cycles) {
        for (int h = 1; h <= 10; ++h) {
            // Lifts the harmonics around 3 and 4 like a vowel: harmonic 3 is raised by a factor of
            // about 1.71, harmonic 1 by only 1.04.
            const double formant = 1.0 + 0.8 * std::exp(-(h - 3.5) * (h - 3.5) / 2.0);
            const double amplitude = formant / std::pow(h, 1.5);
            // h * c is a whole number of cycles per loop, so every partial closes at the seam.
            // Start and steady levels are equal because the loop begins at frame 0 and leaves no
            // time to settle. Scattered phases keep the partials from peaking together.
            partials.push_back(
                {static_cast<double>(h * c) / loop, amplitude, amplitude, 0.0, noise.next()});
        }
    }
    XmSample sample = sampleOf(partialTone(partials, loop, 0), false, 12);
    sample.loopType = 1;
    sample.loopStart = 0;
    sample.loopLength = loop;
    // Held: the attack rises to the sustain point. Released: it sinks and pulses gently in
    // its loop while the fadeout takes it away.
    XmInstrument pad =
        instrumentOf("pad", sample,
                     envelope({{0, 0}, {16, 36}, {36, 56}, {52, 42}, {68, 48}, {84, 42}},
                              envelopeOn | envelopeSustain | envelopeLoop, 2, 3, 5),
                     600);
    // Loops over points 1 to 3, ticks 60 to 180. Both ends have the value 22, so the panning does
    // not jump when the loop repeats.
    pad.panningEnvelope =
        envelope({{0, 32}, {60, 22}, {120, 42}, {180, 22}}, envelopeOn | envelopeLoop, 0, 1, 3);
    return pad;
}

// Harmonics start at the levels of a string plucked at 22% of its length: harmonic 9, with a node
// close to that point (9 * 0.22 = 1.98), is almost silent. Higher harmonics die sooner, and only
// the first four keep a steady level and so remain in the loop.
XmInstrument bassInstrument()
{
    const double rate = c4Rate24 / 2.38; // around A-2
    const int p = longPeriod;
    const double steady[] = {0.55, 0.25, 0.1, 0.04};
    std::vector<Partial> partials;
    for (int h = 1; h <= 24; ++h) {
        const double start =
            1.2 / h * std::fabs(std::sin(std::numbers::pi * h * 0.22)) + (h == 1 ? 0.4 : 0.0);
        const double hold = h <= 4 ? steady[h - 1] : 0.0;
        // The start level is raised to at least the steady one, so that no harmonic swells after
        // the pluck.
        partials.push_back(
            harmonic(h, p, std::max(start, hold), hold, 0.5 / std::pow(h, 0.9), rate, 0.0));
    }
    // There is no sustain point: a held note dies away by itself and is silent at tick 220.
    return instrumentOf(
        "plucked bass", loopedTone(partials, p, 40, 4, false),
        envelope({{0, 64}, {4, 56}, {20, 40}, {60, 22}, {140, 8}, {220, 0}}, envelopeOn), 2000);
}

// Built like the bass, but plucked at 13% of the length, which weakens harmonic 8 (8 * 0.13 =
// 1.04), and with higher harmonics dying faster still. The rate is that of notes around G-4.
XmInstrument harpInstrument()
{
    const double rate = c4Rate12 * 1.5;
    const int p = shortPeriod;
    const double steady[] = {0.35, 0.1, 0.04};
    std::vector<Partial> partials;
    for (int h = 1; h <= 20; ++h) {
        const double start =
            1.0 / std::pow(h, 0.9) * std::fabs(std::sin(std::numbers::pi * h * 0.13));
        const double hold = h <= 3 ? steady[h - 1] : 0.0;
        partials.push_back(
            harmonic(h, p, std::max(start, hold), hold, 0.6 / std::pow(h, 1.1), rate, 0.0));
    }
    XmInstrument harp = instrumentOf(
        "harp", loopedTone(partials, p, 80, 4, true),
        envelope({{0, 64}, {4, 54}, {16, 38}, {48, 20}, {110, 6}, {180, 0}}, envelopeOn), 1500);
    // Each note drifts from left of its panning to right of it and stays there.
    harp.panningEnvelope = envelope({{0, 22}, {24, 42}, {48, 32}}, envelopeOn | envelopeSustain, 1);
    return harp;
}

XmInstrument glassInstrument()
{
    const double rate = c4Rate12 * 2.0;
    const int p = shortPeriod;
    // Harmonic 3 stays at one level throughout, while 5 and 7 have no steady level and only
    // brighten the attack for a few hundredths of a second.
    const std::vector<Partial> partials = {
        harmonic(1, p, 1.0, 0.9, 0.3, rate),        harmonic(2, p, 0.2, 0.1, 0.2, rate, 0.3),
        harmonic(3, p, 0.15, 0.15, 0.0, rate, 0.1), harmonic(5, p, 0.2, 0.0, 0.03, rate),
        harmonic(7, p, 0.1, 0.0, 0.02, rate),
    };
    return instrumentOf(
        "glass", loopedTone(partials, p, 40, 4, false),
        envelope({{0, 64}, {6, 48}, {30, 30}, {60, 0}}, envelopeOn | envelopeSustain, 2), 1200);
}

// The rate serves only to turn 4 ms into frames: 66 at 16726 Hz, 133 at 33452 Hz. It must be the
// C-4 rate that belongs to relativeNote, since the drums are played at that note.
XmSample oneShot(Signal signal, bool eightBit, std::int8_t relativeNote, double rate)
{
    fadeEnd(signal, static_cast<int>(rate * 0.004));
    return sampleOf(std::move(signal), eightBit, relativeNote);
}

XmInstrument kickInstrument()
{
    const double rate = c4Rate12;
    const int frames = static_cast<int>(rate * 0.45);
    Signal signal(static_cast<std::size_t>(frames));
    Noise noise(9);
    double phase = 0.0;
    double click = 0.0;
    for (int n = 0; n < frames; ++n) {
        const double t = n / rate;
        // The pitch falls from 112 Hz towards 42 Hz and is near 68 Hz after 35 ms. As it changes
        // on each frame, the phase has to be summed.
        phase += (42.0 + 70.0 * std::exp(-t / 0.035)) / rate;
        const double body = std::sin(2.0 * std::numbers::pi * phase) * std::exp(-t / 0.2) *
                            (1.0 - std::exp(-t / 0.002));
        // A one-pole low-pass softens the noise, which then lasts only a few milliseconds as the
        // stroke's attack.
        click += 0.3 * (noise.next() - click);
        signal[static_cast<std::size_t>(n)] = body + 0.25 * click * std::exp(-t / 0.004);
    }
    return instrumentOf("kick", oneShot(signal, false, 12, rate), {}, 0);
}

XmInstrument taborInstrument()
{
    const double rate = c4Rate12;
    const int frames = static_cast<int>(rate * 0.3);
    Signal hiss(static_cast<std::size_t>(frames));
    Noise noise(31);
    for (double& value : hiss)
        value = noise.next();
    highpass(hiss, 0.08);
    lowpass(hiss, 0.6);
    Signal signal(static_cast<std::size_t>(frames));
    for (int n = 0; n < frames; ++n) {
        const double t = n / rate;
        // Both frequencies are fixed, so the phase can come straight from t. The upper tone dies
        // first, then the lower, and the noise outlasts both.
        const double body =
            std::sin(2.0 * std::numbers::pi * 185.0 * t) * std::exp(-t / 0.05) +
            0.4 * std::sin(2.0 * std::numbers::pi * 330.0 * t) * std::exp(-t / 0.03);
        signal[static_cast<std::size_t>(n)] =
            body + 0.8 * hiss[static_cast<std::size_t>(n)] * std::exp(-t / 0.08);
    }
    return instrumentOf("tabor", oneShot(signal, true, 12, rate), {}, 0);
}

XmInstrument shakerInstrument()
{
    const double rate = c4Rate24;
    const int frames = static_cast<int>(rate * 0.09);
    Signal signal(static_cast<std::size_t>(frames));
    Noise noise(57);
    for (double& value : signal)
        value = noise.next();
    highpass(signal, 0.5);
    for (int n = 0; n < frames; ++n) {
        const double t = n / rate;
        // The rise and the decay multiply to a gain that starts at 0 and peaks near 0.56 after
        // about 7 ms.
        signal[static_cast<std::size_t>(n)] *= (1.0 - std::exp(-t / 0.004)) * std::exp(-t / 0.018);
    }
    return instrumentOf("shaker", oneShot(signal, true, 24, rate), {}, 0);
}

XmInstrument tambourineInstrument()
{
    // The higher rate is needed for the 9400 Hz resonance, which lies above half of 16726 Hz.
    const double rate = c4Rate24;
    const int frames = static_cast<int>(rate * 0.25);
    Signal hiss(static_cast<std::size_t>(frames));
    Noise noise(101);
    for (double& value : hiss)
        value = noise.next();
    Signal signal(static_cast<std::size_t>(frames), 0.0);
    for (double hz : {5200.0, 7100.0, 9400.0})
        add(signal, resonate(hiss, hz / rate, 0.01), 1.0);
    // Levelling the resonances first fixes their proportion to the hiss added below at 0.3. The
    // high-pass changes hiss in place, so it has to come after the resonators have read the full
    // noise.
    normalize(signal, 1.0);
    highpass(hiss, 0.4);
    add(signal, hiss, 0.3);
    for (int n = 0; n < frames; ++n) {
        const double t = n / rate;
        signal[static_cast<std::size_t>(n)] *= (1.0 - std::exp(-t / 0.002)) * std::exp(-t / 0.07);
    }
    return instrumentOf("tambourine", oneShot(signal, true, 24, rate), {}, 0);
}

} // namespace

// The position in this list plus one is the number used in the cells, so the order must follow the
// Instrument enum; a swap here would make the parts play each other's sounds.
std::vector<XmInstrument> songInstruments()
{
    return {celestaInstrument(), stringsInstrument(),   padInstrument(),  bassInstrument(),
            harpInstrument(),    glassInstrument(),     kickInstrument(), taborInstrument(),
            shakerInstrument(),  tambourineInstrument()};
}

} // namespace song
