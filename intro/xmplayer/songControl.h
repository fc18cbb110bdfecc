#pragma once
// Playback of the current song: one looping ring of 16-bit stereo frames, divided into
// 20 ms blocks, that the device plays over and over while an audio thread renders each block
// again as soon as the device has left it, about two seconds ahead of what is heard.
// renderBlock is the one place where the song's ticks and the mixer are driven.
//
// One player per process: one song plays at a time. The host's thread calls startSong,
// stopSong and freeSong; while a song plays only the audio thread renders. The two threads
// share just two flags (a stop request and a rendering mark), and no locks.

#include <cstdint>

#include "intro/xmplayer/audioDevice.h"
#include "intro/xmplayer/playerSettings.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// 20 ms of frames rounded up to a multiple of 4: 884 at 44100 Hz.
inline constexpr std::int32_t blockFrames = (outputRate * 20 / 1000 + 3) / 4 * 4;
// Twice the buffer length: 88400 frames, about 2 s.
inline constexpr std::int32_t ringFrames = (bufferLengthMs / 20) * blockFrames * 2;
inline constexpr std::int32_t blockCount = ringFrames / blockFrames; // 100
inline constexpr std::int32_t bytesPerFrame = 4; // 16-bit stereo

// Installs the device that startSong opens (not owned; it must outlive playback). None
// makes startSong fail. Host's thread, while nothing plays.
void setAudioDevice(AudioDevice* device);

// Plays song from its beginning with fresh channel and voice state: renders the whole ring
// on the calling thread, opens the device on it and starts the audio thread. Stops whatever
// played before. False, with nothing playing, when song is none, the file callbacks are not
// installed or the device does not open.
bool startSong(Song* song);

// Ends playback of whatever song plays and returns once the audio thread has ended. False
// only when song is none; stopping when nothing plays changes nothing.
bool stopSong(const Song* song);

// Returns once the audio thread is not rendering a block.
void waitUntilNotRendering();

// Rendering without a device or thread (the XM-to-WAV renderer): puts song at its beginning
// as startSong does, stopping whatever played, and makes it current; renderBlock then
// renders its blocks one after another. stopSong ends it. False when song is none.
bool beginRendering(Song* song);

// Renders block writeBlock of the current song into the ring and advances writeBlock;
// returns the block's blockFrames frames (left first), valid until the block's next lap.
// Runs on the rendering thread: no allocation, no locks. None without a current song.
const std::int16_t* renderBlock();

} // namespace xmplayer
