#pragma once
// A sound output that plays one ring of 16-bit stereo frames in a loop and reports how many
// bytes it has played, as Windows wave-out does with a looping buffer.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Opens the device for frameCount frames at ring (not owned, valid until close) at rate
    // frames per second; nothing plays until start. False when there is no device;
    // lastError() then says why.
    virtual bool open(const std::int16_t* ring, std::int32_t frameCount, std::int32_t rate) = 0;
    // Plays the ring from its first frame, over and over.
    virtual void start() = 0;
    // Bytes handed to the device since start. Any thread.
    virtual std::uint64_t playPositionBytes() = 0;
    // Stops the sound at once and sets the position back to 0.
    virtual void reset() = 0;
    virtual void close() = 0;
    virtual const std::string& lastError() const = 0;
};

std::unique_ptr<SoundOutput> createSoundOutput();

} // namespace platform
