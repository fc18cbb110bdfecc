#pragma once
// Everything the player changes while it runs, in one record: one player per process. The
// public operations (player.h) are free functions over thePlayer. Only the tick
// (songControl.cpp), the replay, the mixer and the record's own file reach into it (and the
// player's tests); the other files are handed the parts they work on.
//
// Threads: the host's thread owns the record while nothing plays. While a song plays the
// audio thread alone touches the song, the channels, the voices, the mix block and the ring;
// the two threads share just stopRequested and rendering.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/mixKernelChoice.h"
#include "intro/xmplayer/player.h"
#include "intro/xmplayer/song.h"
#include "intro/xmplayer/voice.h"

namespace xmplayer {

struct PlayerState {
    PlayerState();

    // Playback.
    AudioDevice* device = nullptr; // not owned
    bool deviceOpen = false;
    Song* currentSong = nullptr;  // the song being played or rendered; not owned
    bool hostDrivesAudio = false; // started with AudioThread::none
    // Entries 0..31 are the channels' first voices, 32..63 their partners.
    std::array<ChannelState, maxChannels> channels;
    std::array<Voice, voiceCount> voices;
    // Float frames of the block being rendered; only ever needed for one block at a time.
    alignas(64) float mixBlock[blockFrames * 2] = {};
    // ringFrames 16-bit stereo frames; block b starts at frame b × blockFrames. Every block
    // is rendered before the device plays it, so the ring is never cleared.
    std::array<std::int16_t, ringFrames* 2> ring = {};
    std::int32_t writeBlock = 0; // the next block renderBlock writes

    // Mixing.
    MixKernel mixKernel = MixKernel::portable; // the constructor chooses the fastest
    // The vector kernels' ramp gains, summed ahead for eight voices side by side: each
    // voice's interleaved left and right gains for the frames of its first ramp run in a
    // mixVoices call and the frame after them, the frames each table covers (0 for none),
    // and a spare row that takes the chains of a batch of fewer than eight voices.
    alignas(64) float rampGains[voiceCount][2 * rampTableFrames] = {};
    std::int32_t rampGainFrames[voiceCount] = {};
    alignas(64) float spareRampGains[2 * rampTableFrames] = {};

    // stopRequested is written by the host's thread and read by the audio thread, rendering
    // the other way round; release on writes and acquire on reads, no locks.
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> rendering{false};
    std::thread audioThread;

    // Loading.
    FileCallbacks fileCallbacks;
    MemoryBlockSource memoryBlocks; // what useMemoryFiles installed
    std::string loadError;          // why the last loadSong returned none
};

// The one player of the process.
extern PlayerState thePlayer;

} // namespace xmplayer
