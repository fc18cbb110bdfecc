#include "intro/xmplayer/player.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "intro/xmplayer/mixer.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/replay.h"
#include "intro/xmplayer/songLoader.h"
#include "intro/xmplayer/voice.h"

namespace xmplayer {

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(5);

// How far past the play position it reports a device may already have taken frames from the
// ring: SDL hands over 1024 frames a callback and counts them once copied, wave-out reads
// ahead of what it has played. The fade starts beyond that, about 40 ms after the stop.
constexpr std::int32_t deviceLeadFrames = 2 * blockFrames;
// A device that stops counting (a fake, a stuck driver) is not waited for longer.
constexpr auto fadeWaitLimit = std::chrono::milliseconds(250);

void prepareSong(Song& song)
{
    clearVoiceTable(thePlayer.voices);
    resetReplay(song);
    song.framesLeftInTick = 0;
    thePlayer.currentSong = &song;
    thePlayer.writeBlock = 0;
}

// The remainder folds positions past one lap back into the ring: one whole ring plus one block
// gives block 1.
std::int32_t blockBeingPlayed(std::uint64_t bytes)
{
    const std::uint64_t ringFrame = (bytes / bytesPerFrame) % ringFrames;
    return static_cast<std::int32_t>(ringFrame / blockFrames);
}

// Rewrites every block the device has left since the last look, never the one it plays.
std::int32_t renderBlocksLeftBehind()
{
    if (thePlayer.currentSong == nullptr || !thePlayer.deviceOpen) {
        return 0;
    }
    const std::int32_t playing = blockBeingPlayed(thePlayer.device->playPositionBytes());
    std::int32_t rendered = 0;
    while (thePlayer.writeBlock != playing &&
           !thePlayer.stopRequested.load(std::memory_order_acquire)) {
        thePlayer.rendering.store(true, std::memory_order_release);
        renderBlock();
        thePlayer.rendering.store(false, std::memory_order_release);
        ++rendered;
    }
    return rendered;
}

void runAudioThread()
{
    thePlayer.device->raiseThreadPriority();
    while (!thePlayer.stopRequested.load(std::memory_order_acquire)) {
        renderBlocksLeftBehind();
        std::this_thread::sleep_for(pollInterval);
    }
}

} // namespace

// Loading: the loader works on the file callbacks and the error text of the record.

SongPtr loadSong(const char* name, SampleProvider sampleProvider)
{
    return readSong(thePlayer.fileCallbacks, name, sampleProvider, thePlayer.loadError);
}

SongPtr loadSongThrough(const FileCallbacks& callbacks, const char* name,
                        SampleProvider sampleProvider)
{
    return readSong(callbacks, name, sampleProvider, thePlayer.loadError);
}

SongPtr loadSongFromMemory(std::span<const std::uint8_t> bytes, SampleProvider sampleProvider)
{
    return readSongFromMemory(bytes, sampleProvider, thePlayer.loadError);
}

const std::string& loadSongError()
{
    return thePlayer.loadError;
}

// Playback.

void setAudioDevice(AudioDevice* device)
{
    thePlayer.device = device;
}

const std::int16_t* renderBlock()
{
    if (thePlayer.currentSong == nullptr) {
        return nullptr;
    }
    Song& song = *thePlayer.currentSong;
    float* mixBlock = thePlayer.mixBlock;
    std::fill(mixBlock, mixBlock + 2 * blockFrames, 0.0f);
    std::int32_t left = song.framesLeftInTick;
    std::int32_t done = 0;
    while (done < blockFrames) {
        if (left <= 0) {
            // The tick is processed before the frames it governs.
            if (song.tickRoutine != nullptr) {
                song.tickRoutine(song);
            }
            // A tick length that is not positive (no tempo) would never end; such a tick
            // lasts one block.
            left = song.framesPerTick > 0 ? song.framesPerTick : blockFrames;
        }
        const std::int32_t n = std::min(left, blockFrames - done);
        mixVoices(mixBlock + 2 * done, n);
        done += n;
        left -= n;
    }
    song.framesLeftInTick = left;
    std::int16_t* block =
        thePlayer.ring.data() + static_cast<std::ptrdiff_t>(thePlayer.writeBlock) * blockFrames * 2;
    convertToPcm16(block, mixBlock, blockFrames);
    thePlayer.writeBlock = thePlayer.writeBlock + 1 < blockCount ? thePlayer.writeBlock + 1 : 0;
    return block;
}

bool beginRendering(Song* song)
{
    if (song == nullptr) {
        return false;
    }
    stopSong(song);
    prepareSong(*song);
    return true;
}

bool startSong(Song* song, AudioThread thread)
{
    if (song == nullptr) {
        return false;
    }
    stopSong(song);
    if (!fileCallbacksInstalled() || thePlayer.device == nullptr) {
        return false;
    }
    // The device is opened before anything is rendered: a device that does not open leaves
    // the song as it was.
    if (!thePlayer.device->open(thePlayer.ring.data(), ringFrames, outputRate)) {
        return false;
    }
    thePlayer.deviceOpen = true;
    prepareSong(*song);
    thePlayer.stopRequested.store(false, std::memory_order_release);
    thePlayer.hostDrivesAudio = thread == AudioThread::none;
    // The whole ring is rendered before the device starts, on the calling thread.
    do {
        renderBlock();
    } while (thePlayer.writeBlock != 0);
    thePlayer.device->start();
    if (thread == AudioThread::none) {
        return true;
    }
    try {
        thePlayer.audioThread = std::thread(runAudioThread);
    } catch (const std::system_error&) {
        // Without the thread the device would only repeat the ring.
        stopSong(song);
        return false;
    }
    return true;
}

std::int32_t serviceAudio()
{
    if (!thePlayer.hostDrivesAudio) {
        return 0;
    }
    return renderBlocksLeftBehind();
}

void waitUntilNotRendering()
{
    while (thePlayer.rendering.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
}

namespace {

void endAudioThread()
{
    thePlayer.stopRequested.store(true, std::memory_order_release);
    waitUntilNotRendering();
    if (thePlayer.audioThread.joinable()) {
        thePlayer.audioThread.join();
    }
}

// With the audio thread ended, the ring is the host's. From deviceLeadFrames past the play
// position the ring is faded and then silent all the way round, so that the device plays the
// fade next and silence after it; the frames before that are what it may hold already.
// Returns the play position, in bytes, at which the device has taken the whole fade.
std::uint64_t fadeRingAfterPlayPosition()
{
    const std::uint64_t played = thePlayer.device->playPositionBytes() / bytesPerFrame;
    const std::uint64_t from = played + deviceLeadFrames;
    std::int16_t* ring = thePlayer.ring.data();
    for (std::int32_t k = 0; k < ringFrames - deviceLeadFrames; ++k) {
        const auto frame =
            static_cast<std::ptrdiff_t>((from + static_cast<std::uint64_t>(k)) % ringFrames);
        fadeOut(ring + 2 * frame, 1, k);
    }
    return (from + fadeOutFrames) * bytesPerFrame;
}

void waitUntilPlayed(std::uint64_t bytes)
{
    const auto giveUp = std::chrono::steady_clock::now() + fadeWaitLimit;
    while (thePlayer.device->playPositionBytes() < bytes &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

bool fadeOutSong(const Song* song)
{
    if (song == nullptr) {
        return false;
    }
    endAudioThread();
    if (thePlayer.deviceOpen && thePlayer.currentSong != nullptr) {
        waitUntilPlayed(fadeRingAfterPlayPosition());
    }
    return stopSong(song);
}

bool stopSong(const Song* song)
{
    if (song == nullptr) {
        return false;
    }
    endAudioThread();
    if (thePlayer.deviceOpen) {
        thePlayer.device->reset();
        thePlayer.device->close();
        thePlayer.deviceOpen = false;
    }
    thePlayer.currentSong = nullptr;
    thePlayer.writeBlock = 0;
    thePlayer.hostDrivesAudio = false;
    return true;
}

void SongDeleter::operator()(Song* song) const
{
    // Playback ends before the delete because currentSong may still point to this song.
    waitUntilNotRendering();
    stopSong(song);
    delete song;
}

bool freeSong(SongPtr song)
{
    if (!song) {
        return false;
    }
    song.reset();
    return true;
}

} // namespace xmplayer
