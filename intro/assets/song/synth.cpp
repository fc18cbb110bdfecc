/*
 * Computes sample signals in double precision, one value per frame, and turns them into integers
 * as the last step. Tones and noise are the raw material, which the filters, the mixer and the
 * scaling then reshape. Each filter starts from rest in every call, so a signal must be filtered
 * whole, not in pieces. Only the noise generator carries state from one call to the next.
 */
#include "intro/assets/song/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace song {

// The state is never 0, from which the shifts could not escape, so results lie strictly between -1
// and 1; a state of 2147483648 gives 0.
double Noise::next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double harmonicCycles(int harmonic, int periodFrames)
{
    return static_cast<double>(harmonic) / periodFrames;
}

namespace {

// 1 up to the start of the fade, then a raised-cosine fall to exactly 0 at settleFrame.
double settleWindow(int frame, int settleFrame)
{
    // With settleFrame 1000 the fade starts at 600 and has reached 0.5 at frame 800. A settleFrame
    // of 0 returns 0 below before the division.
    const int fadeStart = settleFrame * 3 / 5;
    if (frame < fadeStart)
        return 1.0;
    if (frame >= settleFrame)
        return 0.0;
    const double t = static_cast<double>(frame - fadeStart) / (settleFrame - fadeStart);
    return 0.5 + 0.5 * std::cos(std::numbers::pi * t);
}

} // namespace

Signal partialTone(const std::vector<Partial>& partials, int frames, int settleFrame)
{
    Signal out(static_cast<std::size_t>(frames), 0.0);
    for (const Partial& p : partials) {
        for (int n = 0; n < frames; ++n) {
            double amplitude = p.startAmplitude;
            if (p.decayFrames > 0.0) {
                // Only the share above the steady level is windowed, so from settleFrame on the
                // amplitude is exactly steadyAmplitude.
                const double transient =
                    (p.startAmplitude - p.steadyAmplitude) * std::exp(-n / p.decayFrames);
                amplitude = p.steadyAmplitude + transient * settleWindow(n, settleFrame);
            }
            const double cycles = p.cyclesPerFrame * n + p.phase;
            out[static_cast<std::size_t>(n)] +=
                amplitude * std::sin(2.0 * std::numbers::pi * (cycles - std::floor(cycles)));
        }
    }
    return out;
}

void lowpass(Signal& signal, double coefficient)
{
    double state = 0.0;
    for (double& value : signal) {
        state += coefficient * (value - state);
        value = state;
    }
}

void highpass(Signal& signal, double coefficient)
{
    double state = 0.0;
    for (double& value : signal) {
        state += coefficient * (value - state);
        // Subtracts the running average, already updated with this value: a constant 1 with
        // coefficient 0.25 gives 0.75, then 0.5625.
        value -= state;
    }
}

Signal resonate(const Signal& input, double cyclesPerFrame, double bandwidth)
{
    // A positive bandwidth keeps the radius below 1, so the ringing dies away.
    const double radius = std::exp(-std::numbers::pi * bandwidth);
    const double a1 = 2.0 * radius * std::cos(2.0 * std::numbers::pi * cyclesPerFrame);
    const double a2 = -radius * radius;
    Signal out(input.size(), 0.0);
    double y1 = 0.0;
    double y2 = 0.0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const double y = (1.0 - radius) * input[i] + a1 * y1 + a2 * y2;
        out[i] = y;
        y2 = y1;
        y1 = y;
    }
    return out;
}

void add(Signal& to, const Signal& from, double gain)
{
    if (to.size() < from.size())
        to.resize(from.size(), 0.0);
    for (std::size_t i = 0; i < from.size(); ++i)
        to[i] += gain * from[i];
}

void normalize(Signal& signal, double peak)
{
    double largest = 0.0;
    for (double value : signal)
        largest = std::max(largest, std::fabs(value));
    // Silence stays as it is; scaling it would divide by zero.
    if (largest == 0.0)
        return;
    for (double& value : signal)
        value *= peak / largest;
}

std::vector<std::int16_t> quantize(const Signal& signal, bool eightBit)
{
    const double scale = eightBit ? 127.0 : 32767.0;
    std::vector<std::int16_t> values;
    values.reserve(signal.size());
    for (double value : signal) {
        // Limited before the cast, so 1.2 becomes 127 in eight bits and -128 never occurs.
        const double scaled = std::clamp(std::round(value * scale), -scale, scale);
        values.push_back(static_cast<std::int16_t>(scaled));
    }
    return values;
}

} // namespace song
