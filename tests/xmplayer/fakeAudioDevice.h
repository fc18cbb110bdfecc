#pragma once
// Stands in for the sound device: remembers what the player opened and did, in order, and
// reports the play position that the test sets.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "intro/xmplayer/player.h"

namespace testing_support {

class FakeAudioDevice : public xmplayer::AudioDevice {
public:
    bool open(const std::int16_t* openedRing, std::int32_t openedFrameCount,
              std::int32_t openedRate) override
    {
        ++openCount;
        if (onOpen) {
            onOpen();
        }
        if (failOpen) {
            return false;
        }
        ring = openedRing;
        frameCount = openedFrameCount;
        rate = openedRate;
        isOpen = true;
        return true;
    }
    void start() override
    {
        ++startCount;
        if (onStart) {
            onStart();
        }
    }
    std::uint64_t playPositionBytes() override
    {
        positionReads.fetch_add(1);
        return position.fetch_add(advancePerRead.load());
    }
    void reset() override { ++resetCount; }
    void close() override
    {
        ++closeCount;
        isOpen = false;
    }
    void raiseThreadPriority() override
    {
        priorityThread = std::this_thread::get_id();
        priorityRaised.store(true);
    }

    // Waits, up to timeout, until the audio thread has read the position at least count
    // more times than before; true when it did.
    bool waitForPositionReads(int count,
                              std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const int target = positionReads.load() + count;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (positionReads.load() < target && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return positionReads.load() >= target;
    }

    bool failOpen = false;
    std::function<void()> onOpen;  // called inside open, before it answers
    std::function<void()> onStart; // called inside start
    std::atomic<std::uint64_t> position{0};
    std::atomic<std::uint64_t> advancePerRead{0}; // bytes the position moves after each read
    std::atomic<int> positionReads{0};
    std::atomic<bool> priorityRaised{false};
    std::thread::id priorityThread; // written before priorityRaised
    const std::int16_t* ring = nullptr;
    std::int32_t frameCount = 0;
    std::int32_t rate = 0;
    bool isOpen = false;
    int openCount = 0;
    int startCount = 0;
    int resetCount = 0;
    int closeCount = 0;
};

} // namespace testing_support
