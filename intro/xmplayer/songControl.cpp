#include "intro/xmplayer/songControl.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "intro/xmplayer/mixer.h"
#include "intro/xmplayer/replay.h"
#include "intro/xmplayer/songLoader.h"
#include "intro/xmplayer/voice.h"

namespace xmplayer {

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(5);

AudioDevice* audioDevice = nullptr;
bool deviceOpen = false;
Song* currentSong = nullptr;

// ringFrames 16-bit stereo frames; block b starts at frame b × blockFrames.
std::vector<std::int16_t> outputRing;
// Float frames of the block being rendered; it is only ever needed for one block at a time.
alignas(64) float mixBlock[blockFrames * 2];
std::int32_t writeBlock = 0;

// stopRequested is written by the host's thread and read by the audio thread, rendering the
// other way round; release on writes and acquire on reads, no locks.
std::atomic<bool> stopRequested{false};
std::atomic<bool> rendering{false};
std::thread audioThread;

void releaseRing()
{
    std::vector<std::int16_t>().swap(outputRing);
}

bool prepareSong(Song& song)
{
    try {
        outputRing.assign(static_cast<std::size_t>(ringFrames) * 2, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    clearVoiceTable();
    resetReplay(song);
    song.framesLeftInTick = 0;
    currentSong = &song;
    writeBlock = 0;
    return true;
}

std::int32_t blockBeingPlayed(std::uint64_t bytes)
{
    const std::uint64_t ringFrame = (bytes / bytesPerFrame) % ringFrames;
    return static_cast<std::int32_t>(ringFrame / blockFrames);
}

// Rewrites every block the device has left since the last look, never the one it plays.
void runAudioThread()
{
    audioDevice->raiseThreadPriority();
    while (!stopRequested.load(std::memory_order_acquire)) {
        const std::int32_t playing = blockBeingPlayed(audioDevice->playPositionBytes());
        while (writeBlock != playing && !stopRequested.load(std::memory_order_acquire)) {
            rendering.store(true, std::memory_order_release);
            renderBlock();
            rendering.store(false, std::memory_order_release);
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

} // namespace

void setAudioDevice(AudioDevice* device)
{
    audioDevice = device;
}

const std::int16_t* renderBlock()
{
    if (currentSong == nullptr || outputRing.empty()) {
        return nullptr;
    }
    Song& song = *currentSong;
    std::fill(std::begin(mixBlock), std::end(mixBlock), 0.0f);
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
    std::int16_t* block = outputRing.data() + static_cast<std::ptrdiff_t>(writeBlock) * blockFrames * 2;
    convertToPcm16(block, mixBlock, blockFrames);
    writeBlock = writeBlock + 1 < blockCount ? writeBlock + 1 : 0;
    return block;
}

bool beginRendering(Song* song)
{
    if (song == nullptr) {
        return false;
    }
    stopSong(song);
    return prepareSong(*song);
}

bool startSong(Song* song)
{
    if (song == nullptr) {
        return false;
    }
    stopSong(song);
    if (!fileCallbacksInstalled() || audioDevice == nullptr) {
        return false;
    }
    if (!prepareSong(*song)) {
        return false;
    }
    if (!audioDevice->open(outputRing.data(), ringFrames, outputRate)) {
        currentSong = nullptr;
        releaseRing();
        return false;
    }
    deviceOpen = true;
    // The whole ring is rendered before the device starts, on the calling thread.
    do {
        renderBlock();
    } while (writeBlock != 0);
    audioDevice->start();
    stopRequested.store(false, std::memory_order_release);
    try {
        audioThread = std::thread(runAudioThread);
    } catch (const std::system_error&) {
        // Without the thread the device would only repeat the ring.
        stopSong(song);
        return false;
    }
    return true;
}

void waitUntilNotRendering()
{
    while (rendering.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
}

bool stopSong(const Song* song)
{
    if (song == nullptr) {
        return false;
    }
    stopRequested.store(true, std::memory_order_release);
    waitUntilNotRendering();
    if (audioThread.joinable()) {
        audioThread.join();
    }
    if (deviceOpen) {
        audioDevice->reset();
        audioDevice->close();
        deviceOpen = false;
    }
    releaseRing();
    currentSong = nullptr;
    writeBlock = 0;
    return true;
}

} // namespace xmplayer
