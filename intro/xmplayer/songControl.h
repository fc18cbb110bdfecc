#pragma once
// Playback of the current song: one looping ring of 16-bit stereo frames, divided into
// 20 ms blocks, that the device plays over and over while an audio thread renders each block
// again as soon as the device has left it, about two seconds ahead of what is heard.
// renderBlock is the one place where the song's ticks and the mixer are driven.
//
// One player per process (playerState.h): one song plays at a time. The host's thread calls
// startSong, stopSong and freeSong; while a song plays only the audio thread renders. The
// two threads share just two flags (a stop request and a rendering mark), and no locks.

#include <cstdint>

#include "intro/xmplayer/audioDevice.h"
#include "intro/xmplayer/outputFormat.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// Installs the device that startSong opens (not owned; it must outlive playback). None
// makes startSong fail. Host's thread, while nothing plays.
void setAudioDevice(AudioDevice* device);

// Who does the audio thread's work once a song is started: the player's own thread, woken
// every 5 ms, or (for tests that must not depend on scheduling) the host, by calling
// serviceAudio whenever it likes.
enum class AudioThread { start, none };

// Plays song from its beginning with fresh channel and voice state. Stops whatever played
// before, then opens the device (nothing plays yet), renders the whole ring on the calling
// thread, starts the device and, with AudioThread::start, the audio thread. False, with
// nothing playing, when song is none, the file callbacks are not installed, there is no
// device or it does not open; a device that does not open leaves song untouched.
bool startSong(Song* song, AudioThread thread = AudioThread::start);

// What one wake-up of the audio thread does: reads the device's play position and renders
// every block the device has left since the last look, never the one it plays. Returns the
// number of blocks rendered. Only for a song started with AudioThread::none, on the host's
// thread; otherwise it does nothing and returns 0.
std::int32_t serviceAudio();

// Ends playback of whatever song plays and returns once the audio thread has ended. False
// only when song is none; stopping when nothing plays changes nothing.
bool stopSong(const Song* song);

// Ends playback as stopSong does, but with a fade (fadeOut.h) instead of a cut: the ring
// right after what the device may hold already is faded and then silent, and the device is
// stopped once it has taken the fade, about 50 ms later (at most a quarter of a second where
// its position stands still). Host's thread. False only when song is none.
bool fadeOutSong(const Song* song);

// Waits until no block is being rendered, stops playback (whichever song plays), then
// releases song and everything it owns. False for none.
bool freeSong(SongPtr song);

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
