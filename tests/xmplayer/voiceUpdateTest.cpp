/*
 * Checks how updateVoice turns the state of a channel into the settings of its voice: volume, left
 * and right gain targets, panning, step and note start. Each test prepares a channel of the global
 * thePlayer, sets updateFlags to the parts it wants worked out, calls updateVoice and reads the
 * voice back. Where a flagged part also depends on one that is not flagged, the test writes that
 * value straight into the voice. Two tests then run mixVoices to see the settings take effect over
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/mixer.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/voiceUpdate.h"

namespace {

using namespace xmplayer;

// The voices live in the global thePlayer and point at samples, while song and sample belong to
// the fixture and die with it. Pointers left by one test are therefore stale in the next, which is
// why SetUp clears the tables first.
class VoiceUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearVoiceTable(thePlayer.voices);
        // The tests count on channel c starting out on voice c; the voice table is passed along
        // for that link.
        clearChannelTable(thePlayer.channels, thePlayer.voices);
        song.flags = linearFrequencyTable;
        song.globalVolume = 64;
        sample.length = 1000;
        // The loop covers frames 200 to 799, so frames 800 to 999 exist but lie past the loop end.
        sample.loopStart = 200;
        sample.loopLength = 600;
        sample.loopType = loopForward;
        // The data must be longer than length by guardFrames. All frames are zero, so the tests
        // judge gains and positions rather than sound.
        sample.data.assign(sample.length + guardFrames, 0);
    }

    // Gives the channel full volume, centre panning, a neutral panning envelope (32) and the
    // linear period of middle C. It leaves volumeDelta, periodDelta, updateFlags and the voice as
    // they are, so a loop that changes one of those must set it again on every pass.
    ChannelState& playingChannel(int c)
    {
        ChannelState& channel = thePlayer.channels[c];
        channel.volume = 64;
        channel.panning = 128;
        channel.volumeEnvelopeState.output = 64;
        channel.panningEnvelopeState.output = 32;
        channel.fadeoutVolume = 65536;
        channel.period = 4608;
        return channel;
    }

    Song song;
    Sample sample;
};

// The factors are multiplied before one division, and the result is cut to a whole number. At full
// scale 64 × 64 × 65536 × 64 × 255 / 2^35 is 127.5, giving 127; halving the global volume gives
// 63.75, hence 63. volumeDelta is added to the volume first: 40 - 8 = 32 also ends at 63.
TEST_F(VoiceUpdate, FinalVolumeMultipliesVolumeEnvelopeFadeoutAndGlobalVolume)
{
    struct Case {
        std::string name;
        int volume;
        int volumeDelta;
        int envelope;
        int fadeout;
        int globalVolume;
        int expected;
    };
    const std::vector<Case> cases = {
        {"all at their maximum", 64, 0, 64, 65536, 64, 127},
        {"global volume halved", 64, 0, 64, 65536, 32, 63},
        {"faded out", 64, 0, 64, 0, 64, 0},
        {"envelope silent", 64, 0, 0, 65536, 64, 0},
        {"tremolo offset", 40, -8, 64, 65536, 64, 63},
        {"volume above 64 from Cxx", 128, 0, 64, 65536, 64, 255},
        // 16 * 43 * 57404 * 58 * 255 / 2^35 is a hair below 17.
        {"product just below a whole number truncates", 16, 0, 43, 57404, 58, 16},
        {"another one just below", 22, 0, 46, 45996, 55, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelState& channel = playingChannel(0);
        channel.volume = c.volume;
        channel.volumeDelta = c.volumeDelta;
        channel.volumeEnvelopeState.output = c.envelope;
        channel.fadeoutVolume = c.fadeout;
        song.globalVolume = c.globalVolume;
        // With updatePanning not flagged, the gain split uses the panning already in the voice. At
        // 0 the left target equals the whole volume, so one expected value serves both checks.
        channel.voice->panning = 0;
        channel.updateFlags = updateVolume;
        updateVoice(channel, sample, song);
        EXPECT_EQ(channel.voice->volume, c.expected);
        EXPECT_EQ(channel.voice->leftTarget, c.expected) << "panning 0 is hard left";
        EXPECT_EQ(channel.voice->rightTarget, 0);
    }
}

// The gains split the volume by panning out of 255, each cut to a whole number: with volume 127
// and panning 16, left is 127 × 239 / 255 = 119 and right is 127 × 16 / 255 = 7. An envelope
// output of 32 leaves the panning alone. The further the channel sits from the centre, the less
// the envelope moves it: output 0 shifts 128 by 128, but 16 only by 16.
TEST_F(VoiceUpdate, PanningFollowsTheEnvelopeAndGoesLeftToRight)
{
    struct Case {
        std::string name;
        int panning;
        int envelope;
        int expectedPanning;
        int expectedLeft;
        int expectedRight;
    };
    const std::vector<Case> cases = {
        {"centre", 128, 32, 128, 63, 63},
        {"envelope fully left", 128, 0, 0, 127, 0},
        {"envelope fully right is limited", 128, 64, 255, 0, 127},
        {"hard right", 255, 32, 255, 0, 127},
        {"near the side the envelope reaches less", 16, 0, 16, 119, 7},
        {"envelope on a side position", 100, 40, 124, 65, 61},
        {"out of range after slides", -20, 32, 0, 127, 0},
        {"out of range on the right", 300, 0, 255, 0, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelState& channel = playingChannel(0);
        // Set by hand because updateVolume is not flagged; the gain targets are still worked out
        // again from this volume when the panning changes.
        channel.voice->volume = 127;
        channel.panning = c.panning;
        channel.panningEnvelopeState.output = c.envelope;
        channel.updateFlags = updatePanning;
        updateVoice(channel, sample, song);
        EXPECT_EQ(channel.voice->panning, c.expectedPanning);
        EXPECT_EQ(channel.voice->leftTarget, c.expectedLeft);
        EXPECT_EQ(channel.voice->rightTarget, c.expectedRight);
    }
}

// Steps in 32.32 fixed point, worked out by hand as rate × 2^32 / 44100 cut to a whole
// number: C-4 is 8363 Hz on both tables (8363 × 2^32 / 44100 = 814485521.9); on the Amiga
// table the rate is 14317456 / period, its fraction kept.
TEST_F(VoiceUpdate, PitchSetsTheStepFromEitherTable)
{
    // The delta has opposite effects on the two tables. It is taken off a linear period, so 4608
    // with 768 sounds like 3840, an octave up; it is added to an Amiga period, so 1712 with 1712
    // becomes 3424 and halves the rate.
    struct Case {
        std::string name;
        bool linear;
        int period;
        int periodDelta;
        std::uint64_t step;
    };
    const std::vector<Case> cases = {
        {"linear middle C", true, 4608, 0, 814485521},
        {"linear octave up", true, 3840, 0, 1628971042},
        {"linear one unit up keeps the fraction", true, 4607, 0, 815220955}, // 8370.55 Hz
        {"linear positive delta raises the pitch", true, 4608, 768, 1628971042},
        {"amiga middle C", false, 1712, 0, 814485521},
        {"amiga one unit down keeps the fraction", false, 1713, 0, 814010048},   // 8358.12 Hz
        {"amiga positive delta lowers the pitch", false, 1712, 1712, 407242760}, // 4181.5 Hz
        {"very long linear period plays at 100 Hz", true, 30000, 0, 9739154},
        {"very long amiga period plays at 100 Hz", false, 1000000, 0, 9739154},
        {"negative amiga period plays at 100 Hz", false, -50, 0, 9739154},
        {"very short linear period is limited", true, -1000000, 0, 209146758107932}, // 2^31 - 1 Hz
        {"above the output rate", true, 4608 - 768 * 3, 0, 6515884171},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the linear flag the period is read on the Amiga table.
        song.flags = c.linear ? linearFrequencyTable : 0;
        ChannelState& channel = playingChannel(0);
        channel.period = c.period;
        channel.periodDelta = c.periodDelta;
        channel.updateFlags = updatePitch;
        updateVoice(channel, sample, song);
        // The voice keeps the step in two halves. For 6515884171 the integer part is 1 and the
        // fraction is 6515884171 - 2^32 = 2220916875, so a step above one frame checks that
        // neither half loses bits.
        EXPECT_EQ(channel.voice->stepInteger, static_cast<std::int32_t>(c.step >> 32));
        EXPECT_EQ(channel.voice->stepFraction, static_cast<std::uint32_t>(c.step));
    }
}

// A period of zero has no rate on the Amiga table, so the voice keeps its old step; the pitch flag
// is cleared all the same.
TEST_F(VoiceUpdate, ZeroPeriodLeavesTheStepAlone)
{
    ChannelState& channel = playingChannel(0);
    // The Amiga table adds the delta, so 100 and -100 meet at exactly zero. On the linear table
    // the same delta would be taken off and give 200.
    song.flags = 0;
    // A marker no other line of the test produces, so finding it afterwards shows that the step
    // was not rewritten.
    channel.voice->stepInteger = 3;
    channel.period = 100;
    channel.periodDelta = -100;
    channel.updateFlags = updatePitch;
    updateVoice(channel, sample, song);
    EXPECT_EQ(channel.voice->stepInteger, 3);
    EXPECT_EQ(channel.updateFlags & updatePitch, 0);
}

// The note stays on the channel's own voice when nothing audible has to fade out. The start offset
// is used once and then reset, so it cannot carry over to a later note.
TEST_F(VoiceUpdate, NewNoteOnASilentVoiceStartsThereFromTheStartOffset)
{
    ChannelState& channel = playingChannel(2);
    Voice& voice = *channel.voice;
    voice.startOffset = 300;
    // These leftovers differ from what a fresh note needs, so each check below fails if its field
    // is not reset. The nonzero currentLeft does not make the voice count as sounding.
    voice.position = 77;
    voice.fraction = 5;
    voice.direction = directionBackward;
    voice.currentLeft = 1000;
    voice.rampFramesLeft = 9;
    channel.updateFlags = updateNewNote;
    updateVoice(channel, sample, song);
    // Checked first because the reference voice only speaks for the channel while the channel has
    // not moved to another voice.
    EXPECT_EQ(channel.voice, &thePlayer.voices[2]);
    EXPECT_EQ(voice.sample, &sample);
    EXPECT_EQ(voice.position, 300);
    EXPECT_EQ(voice.fraction, 0u);
    EXPECT_EQ(voice.direction, directionForward);
    EXPECT_EQ(voice.startOffset, 0);
    EXPECT_EQ(voice.currentLeft, 0);
    EXPECT_EQ(voice.rampFramesLeft, 0);
}

TEST_F(VoiceUpdate, StartOffsetPastTheLoopEndStartsAtZero)
{
    // 800 is the first frame past the loop (200 + 600), 900 is inside the data but is never
    // reached by looping, and -5 lies before the sample.
    for (int offset : {800, 900, -5}) {
        SCOPED_TRACE(offset);
        // Each pass needs a silent voice 0 with nothing left from the pass before; the channel is
        // then pointed at it again.
        clearVoiceTable(thePlayer.voices);
        ChannelState& channel = playingChannel(0);
        channel.voice = &thePlayer.voices[0];
        channel.voice->startOffset = offset;
        channel.updateFlags = updateNewNote;
        updateVoice(channel, sample, song);
        EXPECT_EQ(channel.voice->position, 0);
    }
}

// Voices work in pairs 32 apart, so channel 5 alternates between voices 5 and 37. The new note
// takes the partner while the old voice keeps its sample and position and only has its targets set
// to zero, which lets it fade instead of stopping with a click.
TEST_F(VoiceUpdate, NewNoteOnASoundingVoiceMovesToThePartnerAndBack)
{
    // An equal copy at its own address, so comparing sample pointers tells which note a voice
    // plays.
    Sample other = sample;
    ChannelState& channel = playingChannel(5);
    channel.updateFlags = updateNewNote | updateVolume | updatePanning | updatePitch;
    updateVoice(channel, sample, song);
    ASSERT_EQ(channel.voice, &thePlayer.voices[5]);
    // The mixer does not run here, so the progress it would have made is written by hand. Current
    // gains are in 1/256 of a target unit: 63 × 256 means the target of 63 has been reached.
    thePlayer.voices[5].position = 400;
    thePlayer.voices[5].currentLeft = 63 * 256;
    thePlayer.voices[5].currentRight = 63 * 256;

    // updatePanning is left out on purpose: the partner can only show panning 128 if it was
    // carried over from the old voice.
    channel.updateFlags = updateNewNote | updateVolume;
    updateVoice(channel, other, song);
    const Voice& old = thePlayer.voices[5];
    const Voice& partner = thePlayer.voices[37];
    EXPECT_EQ(channel.voice, &partner);
    EXPECT_EQ(partner.index, 37);
    EXPECT_EQ(partner.sample, &other);
    EXPECT_EQ(partner.position, 0);
    EXPECT_EQ(partner.currentLeft, 0) << "the new note fades in from silence";
    EXPECT_EQ(partner.panning, 128) << "the voice's settings travel with it";
    EXPECT_EQ(partner.leftTarget, 63);
    EXPECT_EQ(old.index, 5);
    EXPECT_EQ(old.sample, &sample) << "the old note plays on while it fades";
    EXPECT_EQ(old.position, 400);
    EXPECT_EQ(old.volume, 0);
    EXPECT_EQ(old.leftTarget, 0);
    EXPECT_EQ(old.rightTarget, 0);
    EXPECT_EQ(old.currentLeft, 63 * 256) << "the mixer ramps down from the gain it had";

    // With no volume flag set, the zero target on voice 37 must come from the handover itself.
    channel.updateFlags = updateNewNote;
    updateVoice(channel, sample, song);
    EXPECT_EQ(channel.voice, &thePlayer.voices[5]);
    EXPECT_EQ(thePlayer.voices[37].leftTarget, 0);
}

// Follows the handover through the mixer: after rampFrames frames the old voice must be at zero
// and the new one at full gain.
TEST_F(VoiceUpdate, HandedOverNoteFadesToSilenceWithinOneRamp)
{
    ChannelState& channel = playingChannel(0);
    channel.updateFlags = updateNewNote | updateVolume | updatePanning | updatePitch;
    updateVoice(channel, sample, song);
    std::vector<float> frames(2 * 1024);
    // Long enough for the first ramp to finish, so the fade below starts from full gain. The
    // buffer holds 1024 frames of two values, so rampFrames must not exceed 1024.
    mixVoices(frames.data(), 1024);
    ASSERT_EQ(thePlayer.voices[0].currentLeft, 63 * 256);

    channel.updateFlags = updateNewNote | updateVolume | updatePanning | updatePitch;
    updateVoice(channel, sample, song);
    std::fill(frames.begin(), frames.end(), 0.0f);
    mixVoices(frames.data(), rampFrames);
    EXPECT_EQ(thePlayer.voices[0].currentLeft, 0);
    EXPECT_EQ(thePlayer.voices[0].currentRight, 0);
    EXPECT_NE(thePlayer.voices[0].sample, nullptr) << "it plays on silently";
    EXPECT_EQ(thePlayer.voices[32].currentLeft, 63 * 256) << "the new note has faded in meanwhile";
}

// A voice caught in the backward half of a ping-pong loop starts again forward from frame 0:
// backward, position 0 would be mirrored into the loop and the attack never heard.
TEST_F(VoiceUpdate, RestartKeepsTheSampleAndRewindsForward)
{
    // Only the ping-pong case can start backward; the forward case shows that the rewind does not
    // depend on the loop type.
    for (const std::uint8_t loopType : {loopForward, loopPingPong}) {
        SCOPED_TRACE(loopType);
        clearVoiceTable(thePlayer.voices);
        sample.loopType = loopType;
        ChannelState& channel = playingChannel(0);
        Voice& voice = *channel.voice;
        voice.sample = &sample;
        voice.position = 500;
        voice.fraction = 99;
        // A restart goes to frame 0 and drops this offset, unlike a new note, which would start at
        // it.
        voice.startOffset = 40;
        // With no pitch flag set, this step stays in force. It is exactly one frame, so ten mixed
        // frames must move the position from 0 to 10.
        voice.stepInteger = 1;
        voice.direction = loopType == loopPingPong ? directionBackward : directionForward;
        channel.updateFlags = updateRestart;
        updateVoice(channel, sample, song);
        EXPECT_EQ(voice.sample, &sample);
        EXPECT_EQ(voice.position, 0);
        EXPECT_EQ(voice.fraction, 0u);
        EXPECT_EQ(voice.startOffset, 0);
        EXPECT_EQ(voice.direction, directionForward);

        std::vector<float> frames(2 * 10, 0.0f);
        mixVoices(frames.data(), 10);
        EXPECT_EQ(voice.position, 10) << "the attack plays from frame 0 on";
    }
}

} // namespace
