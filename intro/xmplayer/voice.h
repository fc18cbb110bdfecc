#pragma once
// The mixer's voices: what one sounding sample is doing right now. Channel c plays on voice c
// or on its partner c + 32; a note handed over to the partner fades out on the old voice.

#include <array>
#include <cstdint>

#include "intro/xmplayer/song.h"

namespace xmplayer {

inline constexpr int voiceCount = 64; // two per channel

// Frames over which a change of a voice's gains is spread: 128 at 44100 Hz, about 2.9 ms.
inline constexpr std::int32_t rampFrames = outputRate * 128 / 44100;
// A ramp's gains for each of its frames and for the frame after it.
inline constexpr std::int32_t rampTableFrames = rampFrames + 1;

inline constexpr std::int32_t directionForward = 1;
inline constexpr std::int32_t directionBackward = 2; // ping-pong loops only

struct Voice {
    std::int32_t index = 0;         // own number in the voice table, 0..63
    std::int32_t volume = 0;        // final volume from updateVoice, normally 0..127
    std::int32_t panning = 0;       // final panning, 0 hard left .. 255 hard right
    std::int32_t startOffset = 0;   // frame at which the next new note starts (9xx)
    const Sample* sample = nullptr; // none when the voice is silent
    std::int32_t leftTarget = 0;    // (255 - panning) * volume / 255
    std::int32_t rightTarget = 0;   // panning * volume / 255
    // Playing position in 32.32 fixed point: whole frames and units of 2^-32 frame.
    std::int32_t position = 0;
    std::uint32_t fraction = 0;
    // Advance per output frame in 32.32 fixed point.
    std::uint32_t stepFraction = 0;
    std::int32_t stepInteger = 0;
    std::int32_t direction = directionForward;
    std::int32_t rampLeftTarget = 0; // targets the running ramp was computed for
    std::int32_t rampRightTarget = 0;
    std::int32_t currentLeft = 0; // gains now, times 256
    std::int32_t currentRight = 0;
    float leftRampStep = 0.0f; // change of the float gain per frame during a ramp
    float rightRampStep = 0.0f;
    std::int32_t rampFramesLeft = 0; // 0 when no ramp runs
};

// The player's voices: entries 0..31 are the channels' first voices, 32..63 their partners.
using VoiceTable = std::array<Voice, voiceCount>;

// Clears every voice, giving each its index and the forward direction. Called by startSong;
// the voices are touched only by the thread that renders.
void clearVoiceTable(VoiceTable& voices);

} // namespace xmplayer
