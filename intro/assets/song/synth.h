#pragma once
// Sound synthesis for the intro's song: every sample of the module is computed here, from
// sums of sine partials, filtered noise and pitch sweeps. Signals are plain doubles in the
// range -1..1, one value per frame; quantize() turns one into the values of an 8-bit or
// 16-bit XM sample. Everything is deterministic: the noise is a fixed-seed xorshift, and
// nothing depends on the machine beyond the standard mathematical functions.

#include <cstdint>
#include <vector>

namespace song {

using Signal = std::vector<double>;

// Uniform white noise in -1..1 from a 32-bit xorshift generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
    double next();

private:
    std::uint32_t state_;
};

// One sine partial. With decayFrames 0 it holds startAmplitude for ever; otherwise it falls
// exponentially from startAmplitude towards steadyAmplitude with that time constant.
struct Partial {
    double cyclesPerFrame = 0.0;
    double startAmplitude = 0.0;
    double steadyAmplitude = 0.0;
    double decayFrames = 0.0;
    double phase = 0.0; // in cycles
};

// A pitched tone of frames frames whose steady part is periodic: everything that is not
// steady (the decaying share of each partial) is faded out smoothly before settleFrame, so
// that from there on the signal repeats exactly after any whole number of periods, as long
// as every partial makes a whole number of cycles in that many frames.
Signal partialTone(const std::vector<Partial>& partials, int frames, int settleFrame);

// Harmonic h (1 = fundamental) of a tone with the given period in frames.
double harmonicCycles(int harmonic, int periodFrames);

// Filters, in place. The coefficient is the share of the new value per frame (0..1).
void lowpass(Signal& signal, double coefficient);
void highpass(Signal& signal, double coefficient);
// A two-pole resonator at the given frequency (cycles per frame) with the given bandwidth.
Signal resonate(const Signal& input, double cyclesPerFrame, double bandwidth);

void add(Signal& to, const Signal& from, double gain);
// Scales the signal so that its largest magnitude is peak.
void normalize(Signal& signal, double peak);

// Sample values for an XmSample: -127..127 when eightBit, else -32767..32767.
std::vector<std::int16_t> quantize(const Signal& signal, bool eightBit);

} // namespace song
