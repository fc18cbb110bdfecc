// The sound output on SDL's disk audio driver, which writes exactly the bytes the device is
// handed to a file, in real time. The video subsystem is never started here.

#include "intro/platform/soundOutput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"

namespace {

using testing_support::Bytes;
using testing_support::readFileBytes;
using testing_support::TempDir;

constexpr std::int32_t rate = 44100;
// Not a multiple of the device's 1024-frame buffers, so buffers straddle the ring's end.
constexpr std::int32_t ringFrames = 12347;

// A 440 Hz tone, left louder than right, whose phase jumps where the ring wraps, so that a
// stream started anywhere but at the first frame does not match. The right channel is
// offset by one so that no frame is silence.
std::vector<std::int16_t> toneRing()
{
    std::vector<std::int16_t> ring(2 * ringFrames);
    for (std::int32_t frame = 0; frame < ringFrames; ++frame) {
        const double value = std::sin(2.0 * 3.14159265358979 * 440.0 * frame / rate);
        ring[2 * frame] = static_cast<std::int16_t>(std::lround(12000.0 * value));
        ring[2 * frame + 1] = static_cast<std::int16_t>(std::lround(6000.0 * value + 1.0));
    }
    return ring;
}

// The first byteCount bytes of the ring played over and over from its first frame.
Bytes ringStream(const std::vector<std::int16_t>& ring, std::uint64_t byteCount)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(ring.data());
    const std::size_t ringBytes = ring.size() * sizeof(std::int16_t);
    Bytes stream(byteCount);
    for (std::uint64_t i = 0; i < byteCount; ++i)
        stream[i] = bytes[i % ringBytes];
    return stream;
}

// Waits (with a generous limit, never as the thing tested) until the device has played
// at least byteCount bytes.
bool waitForPosition(platform::SoundOutput& output, std::uint64_t byteCount)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output.playPositionBytes() < byteCount) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool allZero(const Bytes& bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

class SdlSoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    }

    // Whether the disk file holds the first byteCount bytes of the stream at offset.
    bool streamAt(const Bytes& file, std::size_t offset, std::uint64_t byteCount)
    {
        if (file.size() < offset || file.size() - offset < byteCount)
            return false;
        const Bytes stream = ringStream(ring, byteCount);
        return std::equal(stream.begin(), stream.end(), file.begin() + offset);
    }

    TempDir dir;
    std::vector<std::int16_t> ring = toneRing();
    std::unique_ptr<platform::SoundOutput> output = platform::createSoundOutput();
};

TEST_F(SdlSoundOutputTest, PlaysTheRingOverAndOverFromItsFirstFrame)
{
    ASSERT_TRUE(output->open(ring.data(), ringFrames, rate)) << output->lastError();
    EXPECT_EQ(output->playPositionBytes(), 0u);
    output->start();
    ASSERT_TRUE(waitForPosition(*output, 3 * rate * 4 / 2)); // 1.5 s
    output->close();
    const std::uint64_t played = output->playPositionBytes();
    EXPECT_GT(played, 5u * ringFrames * 4); // several turns of the ring

    // Before start the paused device writes whole buffers of silence.
    const Bytes file = readFileBytes(dir / "out.raw");
    ASSERT_GE(file.size(), played);
    const std::size_t silence = file.size() - played;
    EXPECT_EQ(silence % 4096, 0u);
    EXPECT_TRUE(allZero(file, silence));
    EXPECT_TRUE(streamAt(file, silence, played));
}

TEST_F(SdlSoundOutputTest, ResetStopsAtOnceAndStartPlaysFromTheFirstFrameAgain)
{
    ASSERT_TRUE(output->open(ring.data(), ringFrames, rate)) << output->lastError();
    output->start();
    ASSERT_TRUE(waitForPosition(*output, 20000));
    output->reset();
    EXPECT_EQ(output->playPositionBytes(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(output->playPositionBytes(), 0u); // paused: nothing more is handed over

    output->start();
    ASSERT_TRUE(waitForPosition(*output, 2u * ringFrames * 4 + 1000));
    output->close();
    const std::uint64_t playedAfterReset = output->playPositionBytes();

    // Silence, the first run (at least what was counted before the reset), silence while
    // paused, and the second run, which ends the file.
    const Bytes file = readFileBytes(dir / "out.raw");
    std::size_t silence = 0;
    while (silence < file.size() && file[silence] == 0)
        ++silence;
    silence -= silence % 4096;
    EXPECT_TRUE(streamAt(file, silence, 20000));
    ASSERT_GE(file.size(), silence + 20000 + playedAfterReset);
    EXPECT_TRUE(streamAt(file, file.size() - playedAfterReset, playedAfterReset));
}

TEST_F(SdlSoundOutputTest, OpensAgainAfterClose)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(output->open(ring.data(), ringFrames, rate)) << output->lastError();
        EXPECT_FALSE(output->open(ring.data(), ringFrames, rate));
        EXPECT_EQ(output->lastError(), "the sound output is open already");
        output->close();
    }
    output->close(); // closing a closed output does nothing
    output->reset();
}

TEST_F(SdlSoundOutputTest, NoDeviceOrNoRingFailsWithAReason)
{
    EXPECT_FALSE(output->open(nullptr, ringFrames, rate));
    EXPECT_EQ(output->lastError(), "no ring to play");
    EXPECT_FALSE(output->open(ring.data(), 0, rate));
    EXPECT_FALSE(output->open(ring.data(), ringFrames, 0));

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(output->open(ring.data(), ringFrames, rate));
    EXPECT_EQ(output->lastError().rfind("no audio: ", 0), 0u) << output->lastError();
    output->start(); // nothing to start
    EXPECT_EQ(output->playPositionBytes(), 0u);
}

} // namespace
