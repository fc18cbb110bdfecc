#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "builders/xmWriter.h"
#include "intro/xmplayer/player.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/song.h"
#include "intro/xmplayer/voice.h"
#include "tests/xmplayer/fakeAudioDevice.h"
#include "tests/xmplayer/memoryModule.h"

namespace {

using namespace xmplayer;
using testing_support::FakeAudioDevice;

// The sizes at 44100 Hz that the play positions below are counted in.
static_assert(blockFrames == 884);
static_assert(ringFrames == 88400);
static_assert(blockCount == 100);
static_assert(ringFrames * bytesPerFrame == 353600);

// Counts the ticks the renderer runs; each tick lasts exactly one block, so the count says
// how many blocks have been rendered.
std::atomic<int> tickCount{0};

void countTick(Song& song)
{
    tickCount.fetch_add(1);
    song.framesPerTick = blockFrames;
}

// Every test but the one of the real audio thread starts songs with AudioThread::none and
// does the thread's work itself with serviceAudio, so nothing depends on scheduling.
class SongControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::installMemoryCallbacks();
        setAudioDevice(&device);
        song.tickRoutine = countTick;
        tickCount = 0;
    }
    void TearDown() override
    {
        stopSong(&song);
        setAudioDevice(nullptr);
    }

    // Moves the device's play position and does what one wake-up of the audio thread does.
    std::int32_t playTo(std::uint64_t bytes)
    {
        device.position = bytes;
        return serviceAudio();
    }

    FakeAudioDevice device;
    Song song; // no patterns: only the counting tick routine runs
};

TEST_F(SongControl, OpensTheDeviceThenFillsTheWholeRingThenStartsIt)
{
    int ticksAtOpen = -1;
    int ticksAtStart = -1;
    device.onOpen = [&] { ticksAtOpen = tickCount.load(); };
    device.onStart = [&] { ticksAtStart = tickCount.load(); };
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    EXPECT_EQ(ticksAtOpen, 0);
    EXPECT_EQ(ticksAtStart, 100);
    EXPECT_EQ(device.openCount, 1);
    EXPECT_EQ(device.startCount, 1);
    EXPECT_TRUE(device.isOpen);
    EXPECT_NE(device.ring, nullptr);
    EXPECT_EQ(device.frameCount, ringFrames);
    EXPECT_EQ(device.rate, 44100);
    EXPECT_EQ(playTo(0), 0); // the device still plays block 0: nothing to render
    EXPECT_EQ(tickCount.load(), 100);
    EXPECT_FALSE(device.priorityRaised.load()) << "no audio thread";
}

TEST_F(SongControl, ServiceRendersEveryBlockTheDeviceHasLeft)
{
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    EXPECT_EQ(playTo(400000), 13); // frame 100000, ring frame 11600, block 13
    EXPECT_EQ(tickCount.load(), 113);
    EXPECT_EQ(playTo(400000), 0);
    EXPECT_EQ(playTo(400000 + 3 * 884 * 4), 3);
    EXPECT_EQ(tickCount.load(), 116);
    // Past the end of the ring: 16 → 99 and round to 2.
    EXPECT_EQ(playTo(2 * 353600 + 2 * 884 * 4 + 100), 86);
    EXPECT_EQ(tickCount.load(), 202);
    EXPECT_TRUE(stopSong(&song));
}

TEST_F(SongControl, StopEndsPlaybackAndTheDevice)
{
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    EXPECT_TRUE(stopSong(&song));
    EXPECT_EQ(device.resetCount, 1);
    EXPECT_EQ(device.closeCount, 1);
    EXPECT_FALSE(device.isOpen);
    const int reads = device.positionReads.load();
    EXPECT_EQ(playTo(400000), 0);
    EXPECT_EQ(device.positionReads.load(), reads);
    EXPECT_EQ(tickCount.load(), 100);
    // Stopping again, or with nothing playing, changes nothing.
    EXPECT_TRUE(stopSong(&song));
    EXPECT_EQ(device.closeCount, 1);
    EXPECT_FALSE(stopSong(nullptr));
    EXPECT_EQ(renderBlock(), nullptr);
}

// The fade is written where the device will play next, beyond what it may hold already (two
// blocks past its position), and silence after it all the way round the ring; the device is
// reset once it has taken the fade.
TEST_F(SongControl, FadeOutFadesTheRingAheadOfTheDeviceThenStopsIt)
{
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    constexpr std::int16_t level = 8000;
    thePlayer.ring.fill(level);
    constexpr std::uint64_t playing = ringFrames - 1000; // the fade wraps round the ring's end
    device.position = playing * bytesPerFrame;
    device.advancePerRead = 1024 * bytesPerFrame; // SDL's callback of 1024 frames
    EXPECT_TRUE(fadeOutSong(&song));
    EXPECT_EQ(device.resetCount, 1);
    EXPECT_EQ(device.closeCount, 1);
    EXPECT_GE(device.position.load(), (playing + 2 * blockFrames + fadeOutFrames) * bytesPerFrame);
    const auto sampleAt = [&](std::uint64_t frame, int channel) {
        return thePlayer.ring[static_cast<std::size_t>((frame % ringFrames) * 2 + channel)];
    };
    for (std::uint64_t k = 0; k < ringFrames; ++k) {
        const std::uint64_t frame = playing + k;
        const std::uint64_t fadeStart = 2 * blockFrames;
        const int want =
            k < fadeStart ? level
            : k < fadeStart + fadeOutFrames
                ? level * static_cast<int>(fadeOutFrames - (k - fadeStart)) / fadeOutFrames
                : 0;
        ASSERT_EQ(sampleAt(frame, 0), want) << "frame " << k << " past the play position";
        ASSERT_EQ(sampleAt(frame, 1), want) << "frame " << k << " past the play position";
    }
}

TEST_F(SongControl, FadeOutStopsADeviceThatNoLongerCountsAndDoesNothingWithoutASong)
{
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    EXPECT_TRUE(fadeOutSong(&song));
    EXPECT_EQ(device.resetCount, 1);
    EXPECT_FALSE(device.isOpen);
    EXPECT_TRUE(fadeOutSong(&song));
    EXPECT_EQ(device.resetCount, 1);
    EXPECT_FALSE(fadeOutSong(nullptr));
}

TEST(FadeOut, GainFallsInAStraightLineAndRoundsTowardZero)
{
    EXPECT_EQ(fadeOutFrames, 441);
    std::vector<std::int16_t> frames;
    for (int k = 0; k < 500; ++k) {
        frames.insert(frames.end(), {32767, -32768});
    }
    fadeOut(frames.data(), 250, 0);
    fadeOut(frames.data() + 500, 250, 250); // the rest of the fade, and past it
    const struct {
        int frame;
        int left;
        int right;
    } cases[] = {{0, 32767, -32768}, {1, 32692, -32693}, {220, 16420, -16421},
                 {440, 74, -74},     {441, 0, 0},        {499, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(frames[2 * c.frame], c.left) << c.frame;
        EXPECT_EQ(frames[2 * c.frame + 1], c.right) << c.frame;
    }
}

TEST_F(SongControl, StartingAgainRestartsFromTheBeginning)
{
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    playTo(400000);
    song.row = 5;
    song.orderPosition = 1;
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    EXPECT_EQ(device.closeCount, 1);
    EXPECT_EQ(device.openCount, 2);
    EXPECT_EQ(tickCount.load(), 213);
    EXPECT_EQ(song.row, 0);
    EXPECT_EQ(song.orderPosition, 0);
}

TEST_F(SongControl, StartRefusesWithoutSongCallbacksOrDevice)
{
    EXPECT_FALSE(startSong(nullptr));
    setFileCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(startSong(&song));
    EXPECT_EQ(device.openCount, 0);
    testing_support::installMemoryCallbacks();
    setAudioDevice(nullptr);
    EXPECT_FALSE(startSong(&song));
    setAudioDevice(&device);
    EXPECT_TRUE(startSong(&song, AudioThread::none));
}

// Nothing is rendered for a device that does not open: the song stays where it was, at its
// beginning when it was just loaded, and nothing plays.
TEST_F(SongControl, DeviceThatDoesNotOpenLeavesTheSongUntouched)
{
    builders::XmPattern pattern;
    pattern.rows = 4;
    SongPtr loaded = testing_support::loadModule(builders::XmWriter().pattern(pattern).build());
    ASSERT_TRUE(loaded);
    loaded->framesLeftInTick = 300; // as a renderer would leave it
    device.failOpen = true;
    for (const AudioThread thread : {AudioThread::none, AudioThread::start}) {
        EXPECT_FALSE(startSong(loaded.get(), thread));
    }
    EXPECT_EQ(device.openCount, 2);
    EXPECT_EQ(device.startCount, 0);
    EXPECT_EQ(device.closeCount, 0);
    EXPECT_EQ(loaded->tick, 0);
    EXPECT_EQ(loaded->row, 0);
    EXPECT_EQ(loaded->orderPosition, 0);
    EXPECT_EQ(loaded->speed, 0) << "not even reset";
    EXPECT_EQ(loaded->framesLeftInTick, 300);
    EXPECT_EQ(renderBlock(), nullptr); // nothing plays
    EXPECT_EQ(serviceAudio(), 0);
    EXPECT_FALSE(device.priorityRaised.load());
    device.failOpen = false;
    EXPECT_TRUE(startSong(loaded.get(), AudioThread::none));
    stopSong(loaded.get());
}

TEST_F(SongControl, FreeSongStopsPlaybackFirst)
{
    builders::XmPattern pattern;
    pattern.rows = 4;
    SongPtr loaded = testing_support::loadModule(builders::XmWriter().pattern(pattern).build());
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(startSong(loaded.get(), AudioThread::none));
    playTo(100000);
    EXPECT_TRUE(freeSong(std::move(loaded)));
    EXPECT_EQ(device.closeCount, 1);
    EXPECT_EQ(renderBlock(), nullptr);
}

TEST_F(SongControl, FailedLoadLeavesThePlayingSongPlaying)
{
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    const std::vector<std::uint8_t> notAModule(100, 'x');
    EXPECT_FALSE(testing_support::loadModule(notAModule));
    EXPECT_FALSE(loadSong("XMFILE")); // the installed callbacks open an empty file
    EXPECT_FALSE(loadSong("missing"));
    EXPECT_EQ(device.closeCount, 0);
    EXPECT_EQ(playTo(400000), 13);
    EXPECT_EQ(tickCount.load(), 113);
}

// The one test of the real audio thread asserts only what holds under any schedule: it
// renders up to the block being played and no further, on a thread of its own, and stopSong
// ends it.
TEST_F(SongControl, AudioThreadRendersUpToTheBlockBeingPlayed)
{
    ASSERT_TRUE(startSong(&song));
    EXPECT_EQ(tickCount.load(), 100);
    EXPECT_EQ(serviceAudio(), 0) << "the audio thread does this work";
    device.position = 400000; // block 13
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tickCount.load() < 113 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(device.waitForPositionReads(2));
    EXPECT_EQ(tickCount.load(), 113);
    EXPECT_TRUE(stopSong(&song));
    EXPECT_TRUE(device.priorityRaised.load());
    EXPECT_NE(device.priorityThread, std::this_thread::get_id());
    EXPECT_EQ(device.closeCount, 1);
    EXPECT_FALSE(thePlayer.audioThread.joinable());
    // No audio thread outlives stopSong: a song started next for the host to drive is read and
    // rendered only when the host asks, however far the device plays in ten wake-ups' time.
    ASSERT_TRUE(startSong(&song, AudioThread::none));
    EXPECT_EQ(tickCount.load(), 213);
    const int reads = device.positionReads.load();
    device.position = 800000; // block 26
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(device.positionReads.load(), reads);
    EXPECT_EQ(tickCount.load(), 213);
}

// Starting again gives fresh channel and voice state; playing writes nothing into the song's
// samples (E5y changes its row's note only).
TEST_F(SongControl, RestartGivesFreshVoicesOverUnchangedSamples)
{
    using namespace testing_support;
    using namespace builders;
    XmSample sample;
    sample.frames = std::vector<std::int16_t>(100, 50);
    sample.loopType = 1;
    sample.loopLength = 100;
    XmPattern pattern;
    pattern.rows = 64;
    pattern.cells = {{0, 0, {49, 1, 0, effectExtended, 0x5F}}};
    SongPtr loaded =
        loadModule(XmWriter().pattern(pattern).instrument(singleSampleInstrument(sample)).build());
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(startSong(loaded.get(), AudioThread::none));
    stopSong(loaded.get());
    EXPECT_EQ(loaded->instruments[0].samples[0]->finetune, 0);
    EXPECT_NE(thePlayer.voices[0].sample, nullptr);
    thePlayer.voices[40].sample = &emptySample; // left over from some earlier note
    ASSERT_TRUE(beginRendering(loaded.get()));
    EXPECT_EQ(thePlayer.voices[0].sample, nullptr);
    EXPECT_EQ(thePlayer.voices[40].sample, nullptr);
    EXPECT_EQ(thePlayer.voices[40].index, 40);
    EXPECT_EQ(loaded->row, 0);
    EXPECT_EQ(loaded->orderPosition, 0);
    EXPECT_EQ(loaded->instruments[0].samples[0]->finetune, 0);
    stopSong(loaded.get());
}

// The song's ticks run before the frames they govern and carry over block boundaries.
TEST_F(SongControl, TicksRunAcrossBlockBoundaries)
{
    static std::vector<int> tickStarts;
    static int framesSeen;
    tickStarts.clear();
    framesSeen = 0;
    song.tickRoutine = [](Song& s) {
        tickStarts.push_back(framesSeen);
        s.framesPerTick = 500;
        framesSeen += 500;
    };
    ASSERT_TRUE(beginRendering(&song));
    renderBlock();
    renderBlock();
    // Two blocks of 884 frames: ticks at 0, 500, 1000 and 1500; 232 frames of the last left.
    EXPECT_EQ(tickStarts, (std::vector<int>{0, 500, 1000, 1500}));
    EXPECT_EQ(song.framesLeftInTick, 4 * 500 - 2 * 884);
    stopSong(&song);
}

TEST_F(SongControl, RenderedBlockHoldsTheMixedVoices)
{
    static Sample constant;
    constant.data.assign(64 + guardFrames, 0);
    for (int i = 0; i < 65; ++i) {
        constant.data[i] = 1000;
    }
    constant.length = 64;
    constant.loopLength = 64;
    constant.loopType = loopForward;
    song.tickRoutine = [](Song& s) {
        s.framesPerTick = 100000;
        Voice& voice = thePlayer.voices[5];
        if (voice.sample == nullptr) {
            voice.sample = &constant;
            voice.stepInteger = 1;
            voice.leftTarget = voice.rampLeftTarget = 255;
            voice.rightTarget = voice.rampRightTarget = 51;
            voice.currentLeft = 255 * 256;
            voice.currentRight = 51 * 256;
        }
    };
    ASSERT_TRUE(beginRendering(&song));
    const std::int16_t* block = renderBlock();
    ASSERT_NE(block, nullptr);
    for (int frame = 0; frame < blockFrames; ++frame) {
        ASSERT_EQ(block[2 * frame], 1000);
        ASSERT_EQ(block[2 * frame + 1], 200);
    }
    stopSong(&song);
}

} // namespace
