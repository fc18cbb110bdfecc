/*
 * Steps volume envelopes tick by tick, or jumps to a tick, and compares the output with values
 * worked out by hand. The tests build a fixed point array with makePoints, and the stepping ones
 * feed it through EnvelopeRun into stepEnvelope. Position, slope and the finished flag live in the
 * ChannelState a test passes in, so a second run on the same channel goes on where the first
 * stopped and a new channel starts over. The damaged inputs are checked only for an output within
 * 0 to 64.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "intro/xmplayer/envelope.h"

namespace {

using namespace xmplayer;

using Points = std::array<EnvelopePoint, storedEnvelopePoints>;

// Points not given stay (0, 0), and those beyond the array's size are dropped, so a case may claim
// a larger point count than it fills in.
Points makePoints(const std::vector<EnvelopePoint>& given)
{
    Points points{};
    for (std::size_t i = 0; i < given.size() && i < points.size(); ++i) {
        points[i] = given[i];
    }
    return points;
}

// An aggregate: the tests fill it by position, so the order of the fields matters. Whatever they
// leave out is an envelope that is on, without loop or sustain.
struct EnvelopeRun {
    Points points;
    int pointCount;
    std::uint8_t type = envelopeOn;
    int loopStart = 0;
    int loopEnd = 0;
    int sustain = 0;

    // Steps while not finished, as the replay does, and returns the output of each step.
    std::vector<int> outputs(ChannelState& channel, int steps)
    {
        std::vector<int> result;
        EnvelopeState& envelope = channel.volumeEnvelopeState;
        for (int i = 0; i < steps; ++i) {
            // A finished envelope is not stepped again; its last output is repeated in the result.
            if (envelope.finished == 0) {
                // The loop end goes in before the loop start, the reverse of the order of the
                // fields above.
                stepEnvelope(channel, envelope, type, pointCount, points, loopEnd, loopStart,
                             sustain, updateVolume);
            }
            result.push_back(envelope.output);
        }
        return result;
    }
};

TEST(Envelope, HoldsThenFallsAndFinishesAtTheLastPoint)
{
    EnvelopeRun run{makePoints({{0, 64}, {4, 64}, {111, 0}}), 3};
    ChannelState channel;
    const std::vector<int> outputs = run.outputs(channel, 120);

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(outputs[i], 64) << "step " << i;
    }
    // 64 × 65536 over the 107 ticks from 4 to 111 is 39199.1, cut toward zero. After 107 steps
    // 11/65536 is left, which still shifts down to 0.
    EXPECT_EQ(channel.volumeEnvelopeState.slope, -39199);
    EXPECT_EQ(outputs[5], (64 * 65536 - 39199) >> 16);
    for (int i = 5; i < 110; ++i) {
        EXPECT_LE(outputs[i + 1], outputs[i]) << "step " << i;
    }
    for (int i = 111; i < 120; ++i) {
        EXPECT_EQ(outputs[i], 0) << "step " << i;
    }
    EXPECT_EQ(channel.volumeEnvelopeState.finished, 1);
    // The flag handed to stepEnvelope ends up in the channel's updateFlags.
    EXPECT_EQ(channel.updateFlags, updateVolume);
}

TEST(Envelope, SustainHoldsUntilKeyOff)
{
    EnvelopeRun run{makePoints({{0, 64}, {2, 32}, {4, 0}}), 3, envelopeOn | envelopeSustain};
    run.sustain = 1;
    ChannelState channel;
    EXPECT_EQ(run.outputs(channel, 8), (std::vector<int>{64, 48, 32, 32, 32, 32, 32, 32}));
    channel.keyReleased = 1;
    // The first step after the release gives the sustain point's 32 once more; the fall of 16 per
    // tick shows from the next step.
    EXPECT_EQ(run.outputs(channel, 4), (std::vector<int>{32, 16, 0, 0}));
    EXPECT_EQ(channel.volumeEnvelopeState.finished, 1);
}

TEST(Envelope, LoopJumpsBackToTheLoopStart)
{
    // Rises from 0 to 40 by tick 4, then falls to 0 at tick 8 and loops back to point 1.
    EnvelopeRun run{makePoints({{0, 0}, {4, 40}, {8, 0}, {12, 64}}), 4, envelopeOn | envelopeLoop};
    run.loopStart = 1;
    run.loopEnd = 2;
    ChannelState channel;
    // The 0 of the loop end is not heard: step 8 already gives the loop start's 40, so the loop
    // repeats every 4 steps.
    EXPECT_EQ(run.outputs(channel, 14),
              (std::vector<int>{0, 10, 20, 30, 40, 30, 20, 10, 40, 30, 20, 10, 40, 30}));
    EXPECT_EQ(channel.volumeEnvelopeState.finished, 0);
}

TEST(Envelope, SustainOnTheLoopEndHoldsOnlyWhenItIsAlsoTheLoopStart)
{
    EnvelopeRun run{makePoints({{0, 0}, {4, 40}, {8, 0}, {12, 64}}), 4,
                    envelopeOn | envelopeLoop | envelopeSustain};
    run.loopStart = 1;
    run.loopEnd = 2;
    run.sustain = 2;
    ChannelState channel;
    const std::vector<int> outputs = run.outputs(channel, 12);
    EXPECT_EQ(outputs[8], 40) << "the loop is taken, the sustain is not";

    run.loopStart = 2;
    // A new channel, since the first has already run 12 steps into the loop.
    ChannelState holding;
    EXPECT_EQ(run.outputs(holding, 12)[11], 0);
    EXPECT_EQ(holding.volumeEnvelopeState.envelopeTick, 8);
}

TEST(Envelope, DamagedEnvelopesStayInsideThePointsAndTheRange)
{
    struct Case {
        std::string name;
        std::vector<EnvelopePoint> points;
        int pointCount;
        std::uint8_t type;
        int loopStart;
        int loopEnd;
        int sustain;
    };
    const std::vector<Case> cases = {
        {"point count far above the stored points", {{0, 64}, {3, 0}}, 255, envelopeOn, 0, 0, 0},
        {"all stored points used", {{0, 10}, {1, 20}}, 20, envelopeOn | envelopeLoop, 0, 19, 0},
        {"loop start beyond the points",
         {{0, 10}, {5, 20}, {9, 0}},
         3,
         envelopeOn | envelopeLoop,
         200,
         1,
         0},
        {"loop start beyond the stored points",
         {{0, 10}, {5, 20}},
         255,
         envelopeOn | envelopeLoop,
         254,
         1,
         0},
        {"y far above 64", {{0, 65535}, {10, 65535}, {20, 0}}, 3, envelopeOn, 0, 0, 0},
        {"x running backwards", {{0, 0}, {100, 64}, {50, 0}}, 3, envelopeOn, 0, 0, 0},
        {"one point", {{5, 30}}, 1, envelopeOn, 0, 0, 0},
        {"no points", {}, 0, envelopeOn, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvelopeRun run{makePoints(c.points), c.pointCount, c.type,
                        c.loopStart,          c.loopEnd,    c.sustain};
        ChannelState channel;
        // Many more steps than the envelopes have ticks, so that loops go round often. ASSERT ends
        // the whole test at the first output out of range, leaving the later cases unrun.
        for (int output : run.outputs(channel, 3000)) {
            ASSERT_GE(output, 0);
            ASSERT_LE(output, 64);
        }
    }
}

TEST(EnvelopePosition, SetsTickSlopeAndOutputBetweenPoints)
{
    const Points points = makePoints({{0, 0}, {10, 40}, {30, 0}});
    struct Case {
        std::string name;
        int position;
        int pointIndex;
        int output;
        std::uint8_t finished;
    };
    // pointIndex is the point that ends the segment: position 20 lies between points 1 and 2 and
    // gives index 2, with 40 - 2 × 10 = 20.
    const std::vector<Case> cases = {
        {"first segment", 5, 1, 20, 0},
        {"on a point", 10, 1, 40, 0},
        {"second segment", 20, 2, 20, 0},
        {"past the last point", 31, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvelopeState envelope;
        // Starts as the opposite of what is expected, so the case passes only if the call writes
        // the flag in both directions.
        envelope.finished = 1 - c.finished;
        setEnvelopePosition(envelope, 3, points, c.position);
        EXPECT_EQ(envelope.pointIndex, c.pointIndex);
        EXPECT_EQ(envelope.output, c.output);
        EXPECT_EQ(envelope.finished, c.finished);
        if (c.finished == 0) {
            EXPECT_EQ(envelope.envelopeTick, c.position);
        }
    }
}

TEST(EnvelopePosition, ContinuesStepByStepFromTheNewPosition)
{
    EnvelopeRun run{makePoints({{0, 0}, {10, 40}, {30, 0}}), 3};
    ChannelState channel;
    // Position 8 lies on the rise of 4 per tick, so 32 is the output at once and the next step
    // gives 36.
    setEnvelopePosition(channel.volumeEnvelopeState, 3, run.points, 8);
    EXPECT_EQ(channel.volumeEnvelopeState.output, 32);
    // Reaching point 1 gives its y once more while the slope toward point 2 is taken.
    EXPECT_EQ(run.outputs(channel, 5), (std::vector<int>{36, 40, 40, 38, 36}));
}

TEST(EnvelopePosition, DamagedCountsStayInsideThePoints)
{
    const Points points = makePoints({{0, 64}, {10, 0}});
    // Counts without a full segment and counts above the two points given, with a position far
    // past the last x.
    for (int count : {0, 1, 20, 255}) {
        SCOPED_TRACE(count);
        EnvelopeState envelope;
        setEnvelopePosition(envelope, count, points, 65535);
        EXPECT_GE(envelope.output, 0);
        EXPECT_LE(envelope.output, 64);
    }
}

} // namespace
