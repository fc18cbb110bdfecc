#pragma once
// The sound device as the player sees it: one ring of 16-bit stereo frames at outputRate
// that the device plays in a loop until reset. The platform implements it; tests use a fake.
//
// Glossary:
//   sample - one 16-bit value of one channel (or one instrument's recorded sound, in song.h)
//   frame  - one sample per output channel: left then right, 4 bytes in the ring
//   block  - blockFrames consecutive frames of the ring, rendered in one go (20 ms)
//   ring   - blockCount blocks that the device plays over and over
//   byte   - what the device counts its play position in: 4 per frame

#include <cstdint>

namespace xmplayer {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Takes the device for frameCount stereo frames at ring, played in a loop at rate frames
    // per second once start is called; nothing plays yet. The ring is owned by the player
    // and stays valid until close; the player fills it between open and start. False when
    // the device cannot be opened.
    virtual bool open(const std::int16_t* ring, std::int32_t frameCount, std::int32_t rate) = 0;

    // Starts playing the ring from its first frame, over and over; the play position counts
    // from here.
    virtual void start() = 0;

    // Bytes played since start; the block being played is derived from it. Called from the
    // audio thread.
    virtual std::uint64_t playPositionBytes() = 0;

    // Stops the sound at once and gives the ring back.
    virtual void reset() = 0;

    // Releases the device; the ring is not touched afterwards.
    virtual void close() = 0;

    // Gives the calling thread (the audio thread) the highest scheduling priority it can.
    virtual void raiseThreadPriority() = 0;
};

} // namespace xmplayer
