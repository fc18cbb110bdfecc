/*
 * Checks music playback from the embedded song down to the audio output, using a fake device that
 * counts its calls. A song is loaded first, then started, stopped, reloaded and freed, and each
 * start or reload must open the device afresh. Other tests cover a device that will not open, an
 * unknown song name, and an error that is printed only once.
 */
#include "intro/show/playerMusic.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "intro/show/songResource.h"
#include "intro/show/soundAdapter.h"
#include "intro/xmplayer/player.h"
#include "tests/support/testing.h"
#include "tests/xmplayer/fakeAudioDevice.h"

namespace {

using testing_support::captureStderr;
using testing_support::FakeAudioDevice;

TEST(PlayerMusic, PlaysTheEmbeddedSongAndPlaysItAnewAfterAStop)
{
    FakeAudioDevice device;
    show::PlayerMusic music(device);
    ASSERT_TRUE(music.load());
    music.start();
    EXPECT_EQ(device.openCount, 1);
    EXPECT_EQ(device.startCount, 1);
    music.stop();
    EXPECT_EQ(device.closeCount, 1);
    EXPECT_FALSE(device.isOpen);
    music.reload();
    // Stopping closed the device, so playing again needs a second open and a second start.
    EXPECT_EQ(device.openCount, 2);
    EXPECT_EQ(device.startCount, 2);
    EXPECT_TRUE(device.isOpen);
    music.free();
    EXPECT_FALSE(device.isOpen);
    // Freeing again, or stopping without a song, does nothing.
    music.free();
    music.stop();
    // Two closes in all, one from the stop and one from the first free; the repeated calls add
    // none.
    EXPECT_EQ(device.closeCount, 2);
}

TEST(PlayerMusic, WithoutADeviceTheSongStillLoadsAndNothingPlays)
{
    FakeAudioDevice device;
    device.failOpen = true;
    show::PlayerMusic music(device);
    ASSERT_TRUE(music.load());
    music.start();
    music.reload();
    // Both start and reload try the device, so an earlier failure does not stop later attempts.
    EXPECT_EQ(device.openCount, 2);
    EXPECT_EQ(device.startCount, 0);
}

TEST(SongResource, UnknownNameOpensAsAnEmptyFileThatTheLoaderRefuses)
{
    show::useSongResources();
    EXPECT_EQ(xmplayer::loadSong("NO_SUCH_SONG"), nullptr);
    EXPECT_NE(xmplayer::loadSongError(), "");
    // The name does open, as an empty file, so the error must come from reading the contents and
    // not from opening.
    EXPECT_EQ(xmplayer::loadSongError().find("can't open"), std::string::npos)
        << xmplayer::loadSongError();
    xmplayer::SongPtr song = xmplayer::loadSong(show::songName);
    EXPECT_NE(song, nullptr) << xmplayer::loadSongError();
}

class FailingSoundOutput : public platform::SoundOutput {
public:
    // The count lives in the test, because the adapter takes ownership of this object and the test
    // keeps no pointer to it.
    explicit FailingSoundOutput(int& opens) : opens_(opens) {}
    bool open(const std::int16_t*, std::int32_t, std::int32_t) override
    {
        ++opens_;
        return false;
    }
    void start() override {}
    std::uint64_t playPositionBytes() override { return 0; }
    void reset() override {}
    void close() override {}
    const std::string& lastError() const override { return error_; }

private:
    int& opens_;
    std::string error_ = "no sound device: ALSA: no card";
};

TEST(SoundAdapter, MissingDeviceIsReportedOnceOnStandardError)
{
    int opens = 0;
    show::SoundAdapter device(std::make_unique<FailingSoundOutput>(opens));
    std::int16_t ring[8] = {};
    const std::string err = captureStderr([&] {
        EXPECT_FALSE(device.open(ring, 2, 44100));
        EXPECT_FALSE(device.open(ring, 2, 44100));
        EXPECT_FALSE(device.open(ring, 2, 44100));
    });
    // Every attempt reaches the output, and only the message is held back after the first failure.
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(err, "lumivane: no music (no sound device: ALSA: no card)\n");
}

} // namespace
