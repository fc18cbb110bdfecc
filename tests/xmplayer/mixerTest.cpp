/*
 * Sets up samples and voices by hand in the global player state, mixes a number of frames and
 * compares the floats, and the state the voices are left in, with values worked out from position,
 * step and gain. The usual path is makeSample, then playVoice, then mix, whose output interleaves
 * left and right, so frame n is at 2n and 2n + 1. Voices hold pointers to their samples, so a
 * sample has to outlive the mixing. The selected kernel is shared state as well, and tests that
 * switch it put the earlier one back.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "intro/xmplayer/mixer.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/song.h"
#include "intro/xmplayer/voice.h"

namespace {

using namespace xmplayer;

// Positions and steps are 32.32 fixed point: the high 32 bits count whole frames and the low 32
// bits are the fraction. Multiplying by unit turns a number of frames into that form.
constexpr double unit = 4294967296.0; // 2^32

// A sample as the loader leaves it: 8 zero frames behind the data, the guard frame written.
Sample makeSample(std::vector<std::int16_t> frames, std::uint8_t loopType = loopNone,
                  std::uint32_t loopStart = 0, std::uint32_t loopLength = 0)
{
    Sample sample;
    sample.length = static_cast<std::uint32_t>(frames.size());
    sample.data = frames;
    sample.data.resize(frames.size() + guardFrames, 0);
    sample.loopType = loopType;
    sample.bits = 16;
    // Without a loop the loop fields span the whole sample, and the frame behind the data stays 0,
    // so interpolation past the last frame fades toward silence.
    if (loopType == loopNone) {
        sample.loopStart = 0;
        sample.loopLength = sample.length;
    } else {
        sample.loopStart = loopStart;
        sample.loopLength = loopLength;
        // Interpolation in the last loop frame reads one frame further, so that frame must hold
        // what is heard next: the loop's first frame when it wraps, the last one again when it
        // turns round. With {0, 10, 20, 30, 40} and a ping-pong loop of 3 from 1, guard is 4 and
        // the 40 becomes 30. The loop must end within the data or its guard frames, or this write
        // leaves the vector.
        const std::uint32_t guard = loopStart + loopLength;
        sample.data[guard] =
            loopType == loopForward ? sample.data[loopStart] : sample.data[guard - 1];
    }
    return sample;
}

void setPosition(Voice& voice, double position)
{
    // For 1499.25 the high word is 1499 and the low word 2^30, a quarter of 2^32. A negative
    // position rounds down in the high word: -0.5 gives -1 with fraction 2^31.
    const auto fixed = static_cast<std::int64_t>(std::llround(position * unit));
    voice.position = static_cast<std::int32_t>(fixed >> 32);
    voice.fraction = static_cast<std::uint32_t>(fixed);
}

// Voice 0 plays sample at steady gains (no ramp pending); every other voice is silent.
Voice& playVoice(const Sample& sample, double position, double step, std::int32_t left,
                 std::int32_t right)
{
    // The table is cleared first, so nothing a former test left in another voice can reach the
    // output or carry over into this one.
    clearVoiceTable(thePlayer.voices);
    Voice& voice = thePlayer.voices[0];
    voice.sample = &sample;
    setPosition(voice, position);
    const auto fixedStep = static_cast<std::uint64_t>(std::llround(step * unit));
    voice.stepInteger = static_cast<std::int32_t>(fixedStep >> 32);
    voice.stepFraction = static_cast<std::uint32_t>(fixedStep);
    // Current gains are kept in 1/256 of a gain step while targets are whole steps from 0 to 255.
    // With both targets equal and the current gain at the target, the mixer has no reason to start
    // a ramp. Tests that want one change currentLeft or leftTarget afterwards.
    voice.leftTarget = voice.rampLeftTarget = left;
    voice.rightTarget = voice.rampRightTarget = right;
    voice.currentLeft = left * 256;
    voice.currentRight = right * 256;
    return voice;
}

// Every mixing kernel this processor has; the one chosen at start is chosen again when a
// KernelChoice ends.
std::vector<MixKernel> availableKernels()
{
    // Trying a kernel also selects it, so the kernel in use is remembered before the loop and
    // selected again after it. A kernel the processor lacks returns false and is not listed.
    const MixKernel chosen = selectedMixKernel();
    std::vector<MixKernel> kernels;
    for (MixKernel kernel : {MixKernel::portable, MixKernel::avx2, MixKernel::avx512}) {
        if (selectMixKernel(kernel)) {
            kernels.push_back(kernel);
        }
    }
    selectMixKernel(chosen);
    return kernels;
}

// Selects a kernel for one scope. The initializer of chosen runs before the constructor's body, so
// it records the kernel in use before the switch, and the destructor goes back to it even when a
// failed ASSERT leaves the test early. Copies are deleted because a second destructor would
// restore the kernel again at another time.
struct KernelChoice {
    explicit KernelChoice(MixKernel kernel) { selectMixKernel(kernel); }
    ~KernelChoice() { selectMixKernel(chosen); }
    KernelChoice(const KernelChoice&) = delete;
    KernelChoice& operator=(const KernelChoice&) = delete;
    MixKernel chosen = selectedMixKernel();
};

// Mixes into a fresh buffer of zeros, two floats a frame. The voices in the player move on with
// each call, so a second mix continues where the first stopped unless playVoice is called in
// between.
std::vector<float> mix(int frames)
{
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    mixVoices(out.data(), frames);
    return out;
}

TEST(Mixer, InterpolatesLinearly)
{
    std::vector<std::int16_t> frames(20, 0);
    frames[10] = 1000;
    frames[11] = 2000;
    const Sample sample = makeSample(frames);
    // Position 10.5 lies half way between frames 10 and 11: 1000 + (2000 - 1000) × 0.5 = 1500. A
    // gain of 255 is full scale, so the value comes through unchanged.
    playVoice(sample, 10.5, 1.0, 255, 0);
    const std::vector<float> out = mix(1);
    EXPECT_FLOAT_EQ(out[0], 1500.0f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
}

TEST(Mixer, GainsFollowTheTargets)
{
    // 1020 is 4 × 255, so each gain step is worth 4: gain 127 gives 508 and gain 63 gives 252.
    // Index 6 is the left value of frame 3, and 7 its right value.
    const Sample sample = makeSample(std::vector<std::int16_t>(64, 1020), loopForward, 0, 64);
    playVoice(sample, 0.0, 1.0, 127, 0); // panning 0 at volume 127: left only
    std::vector<float> out = mix(4);
    EXPECT_FLOAT_EQ(out[6], 1020.0f * 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(out[7], 0.0f);
    playVoice(sample, 0.0, 1.0, 63, 63);
    out = mix(4);
    EXPECT_FLOAT_EQ(out[2], 1020.0f * 63.0f / 255.0f);
    EXPECT_FLOAT_EQ(out[3], 1020.0f * 63.0f / 255.0f);
}

TEST(Mixer, SampleWithoutLoopStopsAtItsEnd)
{
    const Sample sample = makeSample(std::vector<std::int16_t>(100, 500));
    Voice& voice = playVoice(sample, 95.0, 2.0, 255, 255);
    const std::vector<float> out = mix(10);
    // Frames at 95, 97 and 99, then silence.
    EXPECT_FLOAT_EQ(out[0], 500.0f);
    EXPECT_FLOAT_EQ(out[4], 500.0f);
    EXPECT_FLOAT_EQ(out[5], 500.0f);
    for (std::size_t i = 6; i < out.size(); ++i) {
        EXPECT_EQ(out[i], 0.0f) << i;
    }
    // The next position, 101, is beyond the 100 frames, so the mixer lets go of the sample and
    // resets the position. A null sample is how a voice is seen to have finished.
    EXPECT_EQ(voice.sample, nullptr);
    EXPECT_EQ(voice.position, 0);
    EXPECT_EQ(voice.fraction, 0u);
}

TEST(Mixer, ForwardLoopWrapsKeepingTheOvershoot)
{
    const Sample sample = makeSample(std::vector<std::int16_t>(2000, 1), loopForward, 1000, 500);
    // One step takes 1499.25 to 1503.25, which is 3.25 past the loop end at 1500. That overshoot
    // is carried to the start, giving 1003.25, where the quarter is 1 << 30. Dropping it would
    // shift the pitch of short loops.
    Voice& voice = playVoice(sample, 1499.25, 4.0, 255, 255);
    mix(1);
    EXPECT_EQ(voice.position, 1003);
    EXPECT_EQ(voice.fraction, 1u << 30);
    EXPECT_EQ(voice.direction, directionForward);
}

TEST(Mixer, PingPongLoopMirrorsAtBothEnds)
{
    const Sample sample = makeSample(std::vector<std::int16_t>(2000, 1), loopPingPong, 1000, 500);
    Voice& voice = playVoice(sample, 1499.25, 1.0, 255, 255);
    mix(1);
    // 1500.25 mirrored at 1500 is 1499.75 less one unit.
    EXPECT_EQ(voice.position, 1499);
    // Without the one unit taken off, a position of exactly 1500 would mirror onto 1500 itself,
    // which is already outside the loop's frames 1000 to 1499. With it the mirrored position falls
    // just inside.
    EXPECT_EQ(voice.fraction, (3u << 30) - 1);
    EXPECT_EQ(voice.direction, directionBackward);

    // Moving backward past the start at 999.5: 2 × 1000 - 999.5 - one unit.
    setPosition(voice, 1000.5);
    mix(1);
    EXPECT_EQ(voice.position, 1000);
    EXPECT_EQ(voice.fraction, (1u << 31) - 1);
    EXPECT_EQ(voice.direction, directionForward);
}

TEST(Mixer, PingPongPlaysTheLoopBackAndForth)
{
    const Sample sample =
        makeSample({0, 10, 20, 30, 40}, loopPingPong, 1, 3); // loop frames 10, 20, 30
    // Starting at 0, the voice reaches 4 on the fifth frame and turns to just under 4. Three steps
    // later it is just under 1 and turns at the start, where the second unit taken off cancels the
    // first, so it lands on exactly 1. From frame 1 on, a round trip of the three loop frames
    // therefore takes six output frames.
    playVoice(sample, 0.0, 1.0, 255, 0);
    const std::vector<float> out = mix(12);
    std::vector<float> left;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        left.push_back(out[i]);
    }
    // Mirroring subtracts one unit, so the backward frames sit just below whole positions
    // and read (nearly) the frame above: 3.99.. and 2.99.. both give 30.
    const std::vector<float> expected = {0, 10, 20, 30, 30, 30, 20, 10, 20, 30, 30, 30};
    ASSERT_EQ(left.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(left[i], expected[i], 0.01f) << i;
    }
}

TEST(Mixer, NewNoteRampsFromSilenceOverRampFrames)
{
    // The frame indices below are written for a ramp of 128 frames, so a different length has to
    // stop the test here.
    ASSERT_EQ(rampFrames, 128);
    const Sample sample = makeSample(std::vector<std::int16_t>(64, 1000), loopForward, 0, 64);
    Voice& voice = playVoice(sample, 0.0, 1.0, 255, 0);
    // Only the current gain is lowered, so it differs from the target and the next mix starts a
    // ramp. Each frame adds 1/128 of full gain: 500 at frame 64, 127/128 of 1000 at frame 127, and
    // the target itself from frame 128 on.
    voice.currentLeft = 0; // a new note starts from gain 0
    const std::vector<float> out = mix(200);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_NEAR(out[2 * 64], 500.0f, 0.01f);
    EXPECT_NEAR(out[2 * 127], 1000.0f * 127 / 128, 0.01f);
    EXPECT_FLOAT_EQ(out[2 * 128], 1000.0f);
    EXPECT_FLOAT_EQ(out[2 * 199], 1000.0f);
    EXPECT_EQ(voice.rampFramesLeft, 0);
    EXPECT_EQ(voice.currentLeft, 255 * 256);
}

TEST(Mixer, TargetChangeMidRampStartsFromTheGainReached)
{
    const Sample sample = makeSample(std::vector<std::int16_t>(64, 1000), loopForward, 0, 64);
    Voice& voice = playVoice(sample, 0.0, 1.0, 255, 0);
    voice.currentLeft = 0;
    // Stopping after 64 of 128 frames leaves the voice in the middle of its ramp, with the gain
    // reached so far stored in currentLeft. The new target then has to start a full ramp from
    // there, without a jump to the old target or to 0.
    mix(64);
    EXPECT_EQ(voice.rampFramesLeft, 64);
    EXPECT_EQ(voice.currentLeft, 128 * 255); // half way: 127.5 × 256
    voice.leftTarget = 0;
    const std::vector<float> out = mix(130);
    EXPECT_NEAR(out[0], 500.0f, 0.01f);
    // The new ramp's step comes from the whole gain reached (127), not 127.5.
    EXPECT_NEAR(out[2 * 64], 1000.0f * (0.5f - 64.0f * 127.0f / 255.0f / 128.0f), 0.01f);
    // Stepping by 127/128 of a gain step for 128 frames from 127.5 would leave half a step, about
    // 1.96 in the output. An exact 0 shows that the end of a ramp sets the gain to the target
    // instead of keeping the sum.
    EXPECT_FLOAT_EQ(out[2 * 128], 0.0f);
    EXPECT_EQ(voice.currentLeft, 0);
}

TEST(Mixer, SilentVoiceKeepsMovingLikeAnAudibleOne)
{
    const Sample looped = makeSample(std::vector<std::int16_t>(300, 7), loopPingPong, 100, 150);
    const Sample once = makeSample(std::vector<std::int16_t>(50, 7));
    struct Case {
        std::string name;
        const Sample* sample;
        double step;
    };
    for (const Case& c : std::vector<Case>{{"ping-pong", &looped, 1.37}, {"no loop", &once, 1.5}}) {
        SCOPED_TRACE(c.name);
        Voice& audible = playVoice(*c.sample, 3.0, c.step, 100, 100);
        mix(1000);
        // A copy is needed: audible and silent both refer to voice 0, which the next playVoice
        // clears. The comparison covers the end of a sample too, since 50 frames at step 1.5 from
        // 3 run out after 32 frames and both voices must then have a null sample.
        const Voice heard = audible;
        Voice& silent = playVoice(*c.sample, 3.0, c.step, 0, 0);
        const std::vector<float> out = mix(1000);
        EXPECT_EQ(silent.sample, heard.sample);
        EXPECT_EQ(silent.position, heard.position);
        EXPECT_EQ(silent.fraction, heard.fraction);
        EXPECT_EQ(silent.direction, heard.direction);
        for (float value : out) {
            ASSERT_EQ(value, 0.0f);
        }
    }
}

// Mixing in pieces gives the same frames as mixing at once: every run boundary (loop turns,
// ramp ends, odd frame counts) carries its state over exactly. (A ramp split between two
// calls restarts from its gain rounded to 1/256, so the pieces do not split ramps.)
TEST(Mixer, MixingInPiecesEqualsMixingAtOnce)
{
    std::vector<std::int16_t> frames(777);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = static_cast<std::int16_t>((i * 7919) % 20000 - 10000);
    }
    const Sample pingPong = makeSample(frames, loopPingPong, 300, 401);
    const Sample forward = makeSample(frames, loopForward, 10, 700);
    // Brings three voices back to the same start before each run, with their current gains already
    // at their targets so that no ramp is pending. The steps range from 0.37 to 11.3, so the loops
    // turn at different frames and at different fractions.
    auto setUp = [&]() {
        clearVoiceTable(thePlayer.voices);
        const Sample* samples[] = {&pingPong, &forward, &pingPong};
        const double steps[] = {2.71, 0.37, 11.3};
        for (int v = 0; v < 3; ++v) {
            Voice& voice = thePlayer.voices[v * 20];
            voice.sample = samples[v];
            const auto step = static_cast<std::uint64_t>(steps[v] * unit);
            voice.stepInteger = static_cast<std::int32_t>(step >> 32);
            voice.stepFraction = static_cast<std::uint32_t>(step);
            voice.leftTarget = 40 + v * 50;
            voice.rightTarget = 200 - v * 60;
            voice.currentLeft = voice.leftTarget * 256;
            voice.currentRight = voice.rightTarget * 256;
        }
    };
    setUp();
    const std::vector<float> whole = mix(3000);

    setUp();
    std::vector<float> pieces(whole.size(), 0.0f);
    int done = 0;
    for (int piece : {1, 127, 3, 500, 369, 128, 1, 871, 999, 1}) {
        // The first five pieces add up to 1000 frames. The gain change starts a ramp there, and
        // the next piece is exactly 128 frames long, so the ramp ends with the call and is not
        // split.
        if (done == 1000) {
            thePlayer.voices[20].leftTarget = 7; // a change in the middle, made in both runs below
        }
        mixVoices(pieces.data() + 2 * done, piece);
        done += piece;
    }
    ASSERT_EQ(done, 3000);

    setUp();
    std::vector<float> wholeWithChange(whole.size(), 0.0f);
    mixVoices(wholeWithChange.data(), 1000);
    thePlayer.voices[20].leftTarget = 7;
    mixVoices(wholeWithChange.data() + 2000, 2000);
    EXPECT_EQ(pieces, wholeWithChange);
    // Guards the comparison above: had the change at frame 1000 had no effect on the output, equal
    // results would say nothing about ramps.
    EXPECT_NE(whole, wholeWithChange);
}

// Every form of the steady mixing (eight, four and one frame at a time, slow and fast steps,
// both directions) gives exactly the frames of the plain formula.
TEST(Mixer, SteadyRunsMatchThePlainFormulaExactly)
{
    std::vector<std::int16_t> frames(5000);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Multiplying the index by a large odd number and keeping 16 of the product's bits
        // scatters the values over the whole signed range, so reading a wrong neighbouring frame
        // shows up as a different result.
        frames[i] = static_cast<std::int16_t>((i * 2654435761u) >> 16);
    }
    const Sample forward = makeSample(frames, loopForward, 0, 5000);
    const Sample pingPong = makeSample(frames, loopPingPong, 0, 5000);
    struct Case {
        double start;
        double step;
        bool backward;
    };
    // None of these runs reaches a loop end, so the formula below needs no wrapping: the farthest
    // forward run goes from 2.0 by 501 × 3.999 to about 2005 of 5000 frames, and the farthest
    // backward one from 4900 by 501 × 2.3 to about 3748.
    const std::vector<Case> cases = {{0.25, 0.1, false}, {3.0, 0.73, false},  {10.5, 1.0, false},
                                     {7.1, 1.37, false}, {2.0, 3.999, false}, {4000.5, 0.61, true},
                                     {4900.0, 2.3, true}};
    for (MixKernel kernel : availableKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        const KernelChoice choice(kernel);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.step);
            // The counts sit on and around multiples of 4 and 8, so that whole blocks, a block of
            // four and single frames left over are met in different combinations. 13, for example,
            // is 8 + 4 + 1.
            for (int count : {1, 3, 4, 7, 8, 13, 15, 16, 17, 33, 64, 501}) {
                SCOPED_TRACE(count);
                Voice& voice = playVoice(c.backward ? pingPong : forward, c.start, c.step, 200, 37);
                voice.direction = c.backward ? directionBackward : directionForward;
                std::int64_t position =
                    (static_cast<std::int64_t>(voice.position) << 32) | voice.fraction;
                const std::int64_t step =
                    (static_cast<std::int64_t>(voice.stepInteger) << 32) | voice.stepFraction;
                const std::vector<float> out = mix(count);
                for (int i = 0; i < count; ++i) {
                    // The comparison is for equal floats, so the order of operations is part of
                    // the rule: the fraction loses its lowest bit before it is scaled by 2^-31,
                    // and the two gains are each formed before they multiply the value. An
                    // equivalent formula that rounds elsewhere can differ in the last bit.
                    const float s0 = frames[static_cast<std::size_t>(position >> 32)];
                    const float s1 = frames[static_cast<std::size_t>(position >> 32) + 1];
                    const float t = static_cast<float>(static_cast<std::uint32_t>(position) >> 1) *
                                    (1.0f / 2147483648.0f);
                    const float value = s0 + (s1 - s0) * t;
                    ASSERT_EQ(out[2 * i], 0.0f + value * (200.0f / 255.0f)) << i;
                    ASSERT_EQ(out[2 * i + 1], 0.0f + value * (37.0f / 255.0f)) << i;
                    // The step is stored as a positive number also when the voice moves backward;
                    // the direction alone decides its sign.
                    position += c.backward ? -step : step;
                }
            }
        }
    }
}

// A ramp run gives exactly the plain formula with gains summed frame by frame.
TEST(Mixer, RampRunsMatchThePlainFormulaExactly)
{
    std::vector<std::int16_t> frames(3000);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = static_cast<std::int16_t>((i * 40503u) >> 2);
    }
    const Sample sample = makeSample(frames, loopForward, 0, 3000);
    for (MixKernel kernel : availableKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        const KernelChoice choice(kernel);
        for (double step : {0.37, 1.0, 2.61}) {
            SCOPED_TRACE(step);
            Voice& voice = playVoice(sample, 5.5, step, 0, 0);
            // The left gain starts at 40 and 99/256, between two whole steps. The ramp begins from
            // that exact gain, but its step is worked out from the whole part, 40, as leftStep
            // below does.
            voice.currentLeft = 40 * 256 + 99;
            voice.currentRight = 200 * 256;
            voice.leftTarget = 255;
            voice.rightTarget = 3;
            std::int64_t position =
                (static_cast<std::int64_t>(voice.position) << 32) | voice.fraction;
            const std::int64_t fixedStep =
                (static_cast<std::int64_t>(voice.stepInteger) << 32) | voice.stepFraction;
            const std::vector<float> out = mix(rampFrames);
            float left = (40.0f * 256 + 99) / 256.0f / 255.0f;
            float right = 200.0f * 256 / 256.0f / 255.0f;
            const float leftStep =
                static_cast<float>(255 - 40) * (1.0f / 255.0f) * (1.0f / rampFrames);
            const float rightStep =
                static_cast<float>(3 - 200) * (1.0f / 255.0f) * (1.0f / rampFrames);
            for (int i = 0; i < rampFrames; ++i) {
                const float s0 = frames[static_cast<std::size_t>(position >> 32)];
                const float s1 = frames[static_cast<std::size_t>(position >> 32) + 1];
                const float t = static_cast<float>(static_cast<std::uint32_t>(position) >> 1) *
                                (1.0f / 2147483648.0f);
                const float value = s0 + (s1 - s0) * t;
                ASSERT_EQ(out[2 * i], 0.0f + value * left) << i;
                ASSERT_EQ(out[2 * i + 1], 0.0f + value * right) << i;
                // The gains are summed once per frame, rounding each time. Computing left + i ×
                // leftStep instead would round differently and break the exact comparison.
                left += leftStep;
                right += rightStep;
                position += fixedStep;
            }
            EXPECT_EQ(voice.rampFramesLeft, 0);
            // The sum ends 99/256 of a step above 255 because the slope was taken from 40. The
            // stored gain is nevertheless exactly the target.
            EXPECT_EQ(voice.currentLeft, 255 * 256);
        }
    }
}

// Many voices at once, mixed in pieces, with every kernel: ramps of more than four voices
// together, ramps cut by a loop's end, both directions of ping-pong loops, slow and fast
// steps and runs that end near the end of the data all give the same frames and leave the
// same voices behind.
TEST(Mixer, EveryKernelMixesTheSameFramesAndVoices)
{
    std::vector<std::int16_t> frames(1500);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = static_cast<std::int16_t>((i * 2654435761u) >> 17);
    }
    const Sample samples[] = {makeSample(frames, loopForward, 1400, 37),
                              makeSample(frames, loopPingPong, 900, 61), makeSample(frames),
                              makeSample(frames, loopPingPong, 0, 1500)};
    // Spreads position, step, direction and gains by the voice number, so that neighbouring voices
    // reach loop ends and ramp ends at different frames. Voices of the second sample start 400
    // frames earlier, near their loop at 900 to 960, while the others start around the loop at
    // 1400.
    auto setUp = [&]() {
        clearVoiceTable(thePlayer.voices);
        for (int v = 0; v < voiceCount; v += 3) {
            Voice& voice = thePlayer.voices[v];
            voice.sample = &samples[v % 4];
            setPosition(voice, 1380.0 + v * 1.7 - (v % 4 == 1 ? 400.0 : 0.0));
            const auto step = static_cast<std::uint64_t>(
                (0.05 + 0.23 * (v % 7) + (v % 5 == 0 ? 1.5 : 0.0)) * unit);
            voice.stepInteger = static_cast<std::int32_t>(step >> 32);
            voice.stepFraction = static_cast<std::uint32_t>(step);
            voice.direction = v % 2 == 0 ? directionBackward : directionForward;
            voice.leftTarget = (v * 37) % 256;
            voice.rightTarget = (v * 91) % 256;
            // Every other voice still has its ramp ahead, some from gains of their own.
            voice.currentLeft = v % 2 == 0 ? voice.leftTarget * 256 : (v * 53) % 65536;
            voice.currentRight = v % 2 == 0 ? voice.rightTarget * 256 : 0;
        }
    };
    auto mixInPieces = [&]() {
        setUp();
        std::vector<float> out(2 * 2000, 0.0f);
        int done = 0;
        for (int piece : {1, 130, 17, 500, 96, 3, 884, 369}) {
            // 648 is the sum of the first four pieces. The following pieces of 96 and 3 frames are
            // shorter than a ramp, so the one started here on voice 9 is carried through two calls
            // before the third finishes it. The kernels see the same cuts, so their results stay
            // comparable.
            if (done == 648) {
                thePlayer.voices[9].leftTarget = 3;
                thePlayer.voices[12].volume = 5;
                thePlayer.voices[12].rightTarget = 250;
            }
            mixVoices(out.data() + 2 * done, piece);
            done += piece;
        }
        return out;
    };
    const std::vector<MixKernel> kernels = availableKernels();
    std::vector<float> expected;
    std::vector<Voice> expectedVoices;
    {
        // The portable kernel supplies the reference. The voices are copied because the next run
        // clears the table, and the block ends the choice before the loop makes its own.
        const KernelChoice choice(MixKernel::portable);
        expected = mixInPieces();
        expectedVoices.assign(thePlayer.voices.begin(), thePlayer.voices.end());
    }
    for (MixKernel kernel : kernels) {
        SCOPED_TRACE(static_cast<int>(kernel));
        const KernelChoice choice(kernel);
        // Frames are compared for equal floats, with no tolerance, so a kernel must also add the
        // voices in an order that rounds alike.
        ASSERT_EQ(mixInPieces(), expected);
        for (int v = 0; v < voiceCount; ++v) {
            SCOPED_TRACE(v);
            const Voice& voice = thePlayer.voices[v];
            const Voice& want = expectedVoices[v];
            EXPECT_EQ(voice.sample, want.sample);
            EXPECT_EQ(voice.position, want.position);
            EXPECT_EQ(voice.fraction, want.fraction);
            EXPECT_EQ(voice.direction, want.direction);
            EXPECT_EQ(voice.currentLeft, want.currentLeft);
            EXPECT_EQ(voice.currentRight, want.currentRight);
            EXPECT_EQ(voice.rampFramesLeft, want.rampFramesLeft);
        }
    }
}

// Ramps are summed eight voices side by side; every voice ramping at once fills whole
// batches, and a target changed between calls starts new ramps in the middle of others.
TEST(Mixer, EveryKernelRampsAllVoicesAtOnceAlike)
{
    std::vector<std::int16_t> frames(700);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = static_cast<std::int16_t>((i * 40503u) % 65536u - 32768u);
    }
    const Sample sample = makeSample(frames, loopForward, 100, 555);
    // Gives each voice its own step and its own left gain to start from, between 0 and just under
    // 256 steps, so the ramps have different slopes while they run side by side.
    auto mixAll = [&]() {
        clearVoiceTable(thePlayer.voices);
        for (int v = 0; v < voiceCount; ++v) {
            Voice& voice = thePlayer.voices[v];
            voice.sample = &sample;
            setPosition(voice, 3.0 * v);
            const auto step = static_cast<std::uint64_t>((0.3 + 0.09 * v) * unit);
            voice.stepInteger = static_cast<std::int32_t>(step >> 32);
            voice.stepFraction = static_cast<std::uint32_t>(step);
            voice.leftTarget = (v * 29 + 7) % 256;
            voice.rightTarget = 255 - (v * 13) % 256;
            voice.currentLeft = (v * 997) % 65536;
        }
        std::vector<float> out(2 * 600, 0.0f);
        int done = 0;
        for (int piece : {77, 5, 200, 318}) {
            // 77 + 5 frames are done, so ramps begun at frame 0 have 46 of their 128 frames to go.
            // Every fifth voice now gets a mirrored target, for example 7 becomes 248, and starts
            // a new full ramp beside the older ones.
            if (done == 82) {
                for (int v = 0; v < voiceCount; v += 5) {
                    thePlayer.voices[v].leftTarget = 255 - thePlayer.voices[v].leftTarget;
                }
            }
            mixVoices(out.data() + 2 * done, piece);
            done += piece;
        }
        return out;
    };
    std::vector<float> expected;
    std::vector<Voice> expectedVoices;
    {
        const KernelChoice choice(MixKernel::portable);
        expected = mixAll();
        expectedVoices.assign(thePlayer.voices.begin(), thePlayer.voices.end());
    }
    for (MixKernel kernel : availableKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        const KernelChoice choice(kernel);
        // The voices left behind are checked as well as the frames: a wrong gain or ramp counter
        // would otherwise be heard only in a later call.
        ASSERT_EQ(mixAll(), expected);
        for (int v = 0; v < voiceCount; ++v) {
            SCOPED_TRACE(v);
            EXPECT_EQ(thePlayer.voices[v].position, expectedVoices[v].position);
            EXPECT_EQ(thePlayer.voices[v].fraction, expectedVoices[v].fraction);
            EXPECT_EQ(thePlayer.voices[v].currentLeft, expectedVoices[v].currentLeft);
            EXPECT_EQ(thePlayer.voices[v].currentRight, expectedVoices[v].currentRight);
            EXPECT_EQ(thePlayer.voices[v].rampFramesLeft, expectedVoices[v].rampFramesLeft);
        }
    }
}

TEST(Mixer, KernelsThisProcessorLacksAreNotChosen)
{
    const MixKernel chosen = selectedMixKernel();
    // This holds only while earlier tests have put the kernel back after switching it, as
    // availableKernels and KernelChoice do.
    EXPECT_EQ(chosen, fastestKernel(thisProcessor())) << "the fastest one is chosen at start";
    // Selecting the portable kernel first gives a known state, so a refused choice can be told
    // from one that quietly took effect.
    EXPECT_TRUE(selectMixKernel(MixKernel::portable));
    EXPECT_EQ(selectedMixKernel(), MixKernel::portable);
    for (MixKernel kernel : {MixKernel::avx2, MixKernel::avx512}) {
        SCOPED_TRACE(static_cast<int>(kernel));
        if (!kernelRuns(kernel, thisProcessor())) {
            EXPECT_FALSE(selectMixKernel(kernel));
            EXPECT_EQ(selectedMixKernel(), MixKernel::portable)
                << "a refused kernel changes nothing";
        }
    }
    // Puts back the kernel from the start for the tests that run after this one.
    EXPECT_TRUE(selectMixKernel(chosen));

    // Processors of every kind, whatever this one has.
    struct Case {
        ProcessorFeatures features;
        bool avx2Runs;
        bool avx512Runs;
        MixKernel fastest;
    };
    // The two features are judged separately: the third row has only the second one, and avx512
    // runs without avx2. When both are present avx512 is preferred, and portable remains when
    // neither is.
    const std::vector<Case> cases = {
        {{false, false}, false, false, MixKernel::portable},
        {{true, false}, true, false, MixKernel::avx2},
        {{false, true}, false, true, MixKernel::avx512},
        {{true, true}, true, true, MixKernel::avx512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fastest));
        EXPECT_TRUE(kernelRuns(MixKernel::portable, c.features));
        EXPECT_EQ(kernelRuns(MixKernel::avx2, c.features), c.avx2Runs);
        EXPECT_EQ(kernelRuns(MixKernel::avx512, c.features), c.avx512Runs);
        EXPECT_EQ(fastestKernel(c.features), c.fastest);
    }
}

// A voice panned to one side sounds on that side at full gain; only a voice at zero gain on
// both sides is left silent.
TEST(Mixer, VoicePannedToOneSideSoundsOnThatSide)
{
    const Sample sample = makeSample(std::vector<std::int16_t>(64, 1000), loopForward, 0, 64);
    for (MixKernel kernel : availableKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        const KernelChoice choice(kernel);
        // Both sides are tried because a kernel that judged silence by one gain alone would pass
        // one pair and drop the voice in the other. Gain 255 scales by exactly 1, so the output
        // can be compared with 1000 directly.
        for (const auto& [left, right] : {std::pair{0, 255}, std::pair{255, 0}}) {
            playVoice(sample, 0.0, 1.0, left, right);
            const std::vector<float> out = mix(40);
            for (std::size_t i = 0; i < out.size(); i += 2) {
                ASSERT_EQ(out[i], left == 0 ? 0.0f : 1000.0f) << "frame " << i / 2;
                ASSERT_EQ(out[i + 1], right == 0 ? 0.0f : 1000.0f) << "frame " << i / 2;
            }
        }
    }
}

// A voice without a step (its period was 0) stays where it is, but its run ends where a
// 256 Hz voice would reach the end of the sample: 10 frames at 256 / 44100 of a frame per
// output frame take 1723 output frames.
TEST(Mixer, VoiceWithoutStepEndsAsA256HzVoiceWould)
{
    const Sample sample = makeSample(std::vector<std::int16_t>(10, 500));
    for (MixKernel kernel : availableKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        const KernelChoice choice(kernel);
        Voice& voice = playVoice(sample, 0.0, 0.0, 255, 255);
        // 10 × 44100 / 256 is about 1722.7, so 1722 frames fall short of the end. The position has
        // not moved, so the second call measures the same distance afresh, and its 1723 frames are
        // enough without counting the first call's.
        mix(1722);
        EXPECT_EQ(voice.sample, &sample);
        EXPECT_EQ(voice.position, 0);
        mix(1723);
        EXPECT_EQ(voice.sample, nullptr);
    }
}

TEST(Mixer, EmptySampleStopsAtOnceWithoutReading)
{
    // With no frames to play, the voice has to be let go before anything is read for
    // interpolation, and the buffer keeps its zeros.
    Voice& voice = playVoice(emptySample, 0.0, 1.0, 255, 255);
    const std::vector<float> out = mix(16);
    EXPECT_EQ(voice.sample, nullptr);
    for (float value : out) {
        EXPECT_EQ(value, 0.0f);
    }
}

// Voices whose fields say anything at all never read outside their sample's data (checked
// by AddressSanitizer), mix nothing louder than their sample holds, and either stop or are
// left at a frame of their data.
TEST(Mixer, HostileVoicesNeverReadOutsideTheirSample)
{
    // Each sample is built with valid loop fields and changed only afterwards, since makeSample
    // itself writes a guard frame at the loop's end. The voices later point into this vector,
    // which no longer grows by then, so the pointers stay valid.
    std::vector<Sample> samples;
    Sample loopBeyond = makeSample({1, 2, 3, 4}, loopForward, 2, 2);
    loopBeyond.loopLength = 1000;
    samples.push_back(loopBeyond);
    Sample pingBeyond = makeSample({1, 2, 3, 4}, loopPingPong, 1, 2);
    pingBeyond.loopStart = 3000;
    pingBeyond.loopLength = 5;
    samples.push_back(pingBeyond);
    Sample lengthBeyondData = makeSample({1, 2, 3}, loopPingPong, 0, 3);
    lengthBeyondData.length = 100000;
    lengthBeyondData.loopLength = 100000;
    samples.push_back(lengthBeyondData);
    // A loop of length 0 cannot be left by subtracting its length, so wrapping that repeats until
    // the position fits would never finish.
    Sample zeroLoop = makeSample({1, 2, 3}, loopForward, 1, 1);
    zeroLoop.loopLength = 0;
    samples.push_back(zeroLoop);
    // Claims 50 frames but holds none. Its peak below is 0, so the output has to be pure silence.
    Sample noData;
    noData.length = 50;
    noData.loopType = loopForward;
    noData.loopLength = 50;
    samples.push_back(noData);
    Sample oddType = makeSample({5, 6, 7});
    oddType.loopType = 9;
    samples.push_back(oddType);

    const double positions[] = {0.0, 2.5, 99999.0, -5.0};
    // The largest step tests position arithmetic: from 99999, two steps of 1.0e9 give 2000099999,
    // which still fits in 32 signed bits, and a third does not.
    const double steps[] = {0.0, 0.001, 1.0, 3.7, 70000.0, 1.0e9};
    for (MixKernel kernel : availableKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        const KernelChoice choice(kernel);
        for (const Sample& sample : samples) {
            for (double position : positions) {
                for (double step : steps) {
                    for (std::int32_t direction : {directionForward, directionBackward}) {
                        Voice& voice = playVoice(sample, 0.0, 0.0, 200, 100);
                        // The cast drops the fraction, so 2.5 starts at frame 2, and a fixed
                        // nonzero fraction is set instead. That way interpolation also needs the
                        // following frame, even at the last frame of the data.
                        voice.position = static_cast<std::int32_t>(position);
                        voice.fraction = 123456789u;
                        // The limits keep the conversions in range: the product stays below 2^63
                        // and the whole part within a signed 32-bit number. The largest step
                        // listed, about 4.3e18 as a product, passes both unchanged.
                        const auto fixed =
                            static_cast<std::uint64_t>(std::min(step * unit, 9.0e18));
                        voice.stepInteger = static_cast<std::int32_t>(
                            std::min<std::uint64_t>(fixed >> 32, 0x7FFFFFFF));
                        voice.stepFraction = static_cast<std::uint32_t>(fixed);
                        voice.direction = direction;
                        // The left gain now ramps up from 0 to 200 while the right one is already
                        // at 100, so the run starts in a ramp and goes on at steady gains.
                        voice.currentLeft = 0;
                        // Interpolation stays between frames, and the gains are below 1.
                        float peak = 0.0f;
                        for (std::int16_t frame : sample.data) {
                            peak = std::max(peak, std::fabs(static_cast<float>(frame)));
                        }
                        for (float value : mix(2000)) {
                            ASSERT_TRUE(std::isfinite(value));
                            ASSERT_LE(std::fabs(value), peak);
                        }
                        if (voice.sample != nullptr) {
                            ASSERT_GE(voice.position, 0);
                            // The bound is the size of the data with its guard frames, not the
                            // length field, which some of these samples set far too high.
                            ASSERT_LT(static_cast<std::size_t>(voice.position), sample.data.size());
                        }
                    }
                }
            }
        }
    }
}

TEST(Mixer, ConvertsToPcm16WithRoundingAndClipping)
{
    struct Case {
        float input;
        std::int16_t expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Values beyond
    // the 16-bit range stop at its ends, also when they are far too large for an integer
    // conversion, such as 1.0e30.
    const std::vector<Case> cases = {
        {40000.0f, 32767}, {-40000.4f, -32768}, {2.5f, 2},        {3.5f, 4},
        {-2.5f, -2},       {0.49f, 0},          {-0.51f, -1},     {32767.4f, 32767},
        {32767.6f, 32767}, {-32768.6f, -32768}, {1.0e30f, 32767}, {-1.0e30f, -32768},
        {0.0f, 0},
    };
    std::vector<float> source;
    for (const Case& c : cases) {
        source.push_back(c.input);
    }
    // The 13 cases and this value make 14 floats, or 7 stereo frames, which is the unit the count
    // is given in. What it converts to is left unchecked.
    source.push_back(std::numeric_limits<float>::quiet_NaN()); // even count: whole frames
    std::vector<std::int16_t> destination(source.size(), 1234);
    convertToPcm16(destination.data(), source.data(), static_cast<std::int32_t>(source.size() / 2));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(destination[i], cases[i].expected) << cases[i].input;
    }
    // A count of 0 and a null pointer on either side must be accepted without touching memory, so
    // these calls have nothing to compare.
    convertToPcm16(destination.data(), source.data(), 0);
    convertToPcm16(nullptr, source.data(), 4);
    convertToPcm16(destination.data(), nullptr, 4);
}

} // namespace

namespace {

// A forward loop over frames 10..29 of a 100-frame sample, each frame 10 times its index:
// a voice at frame 50 plays frames 50 to 99, then goes on in the loop at frame 20 (100 less
// four loop lengths).
TEST(Mixer, PositionBeyondTheLoopEndPlaysOnToTheSampleEnd)
{
    std::vector<std::int16_t> frames(100);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = static_cast<std::int16_t>(10 * i);
    }
    // The guard frame written at index 30 replaces 300 with frame 10's value, 100. Starting at 50
    // keeps the first pass clear of it, and at step 1.0 the loop plays frame 29 without blending
    // in the next one.
    const Sample sample = makeSample(frames, loopForward, 10, 20);
    std::vector<float> expected;
    for (int frame = 50; frame < 100; ++frame) {
        expected.push_back(static_cast<float>(10 * frame));
    }
    for (int frame = 20; frame < 30; ++frame) {
        expected.push_back(static_cast<float>(10 * frame));
    }
    for (MixKernel kernel : availableKernels()) {
        SCOPED_TRACE(static_cast<int>(kernel));
        KernelChoice choice(kernel);
        Voice& voice = playVoice(sample, 50.0, 1.0, 255, 0);
        // 60 frames are the 50 up to the sample's end and 10 more in the loop, frames 20 to 29.
        // The next position, 30, is the loop's end and wraps to 10, which is where the voice must
        // be left.
        const std::vector<float> out = mix(60);
        std::vector<float> left;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            left.push_back(out[i]);
        }
        EXPECT_EQ(left, expected);
        EXPECT_EQ(voice.sample, &sample);
        EXPECT_EQ(voice.position, 10);
    }
}

} // namespace
