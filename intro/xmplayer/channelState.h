#pragma once
// The state of one playing channel: what the rows have set (note, instrument, period,
// volume, panning), the memories of the effects, the two envelope cursors, the fadeout and
// the positions of the modulation waveforms. The replay owns these records while a song
// plays; each one points at the voice its channel sounds on.
//
// Fixed point: envelope values are 16.16; periods are linear units (64 per semitone, 7680
// for note 0) or Amiga units, depending on the song's frequency table.

#include <array>
#include <cstdint>

#include "intro/xmplayer/song.h"
#include "intro/xmplayer/voice.h"

namespace xmplayer {

// Bits of ChannelState::updateFlags: what updateVoice recomputes.
inline constexpr std::uint8_t updatePitch = 0x01;
inline constexpr std::uint8_t updateVolume = 0x02;
inline constexpr std::uint8_t updatePanning = 0x04;
inline constexpr std::uint8_t updateNewNote = 0x08;
inline constexpr std::uint8_t updateRestart = 0x20; // restart the voice's position

// Cursor of one envelope of a channel.
struct EnvelopeState {
    std::int32_t envelopeTick = 0;
    std::int32_t pointIndex = 0; // the next point to reach
    std::int32_t value = 0;      // 16.16 fixed point
    std::int32_t output = 0;     // volume 0..64, or panning 0..64 with 32 as centre
    std::int32_t slope = 0;      // 16.16 per tick
    std::uint8_t finished = 0;
};

struct ChannelState {
    std::uint8_t note = 0;         // last note given, 0-based
    std::uint8_t updateFlags = 0;  // updatePitch | updateVolume | ...; cleared every row and tick
    Voice* voice = nullptr;        // entry c or c + 32 of the voice table
    Voice* partnerVoice = nullptr; // the other one of the two, where a new note moves to
    std::int32_t period = 0;
    std::int32_t volume = 0;      // 0..64 (Cxx can set more)
    std::int32_t panning = 0;     // 0 left .. 255 right (volume-column slides can leave the range)
    std::int32_t volumeDelta = 0; // offset of the current tick (tremolo, tremor)
    std::int32_t periodDelta = 0; // offset of the current tick (vibrato, arpeggio, auto-vibrato)
    EnvelopeState volumeEnvelopeState;
    EnvelopeState panningEnvelopeState;
    std::int32_t fadeoutVolume = 0;       // 65536 until key off, then falls to 0
    std::int32_t autoVibratoPosition = 0; // 0..255
    std::int32_t autoVibratoSweepCount = 0;
    std::uint8_t keyReleased = 0;
    std::uint8_t instrumentIndex = 0; // 0-based
    std::uint8_t realNote = 0;        // note + the sample's relative note, modulo 256
    std::int32_t notePeriod = 0;      // period of the last note given
    std::int32_t finetune = 0;        // of the last note: its sample's, or E5y's on its row
    std::int32_t sampleOffsetMemory = 0;
    std::uint8_t portaDownMemory = 0;
    std::uint8_t portaUpMemory = 0;
    std::uint8_t extraFineDownMemory = 0;
    std::uint8_t extraFineUpMemory = 0;
    std::uint8_t volumeSlideMemory = 0;
    std::uint8_t panningSlideMemory = 0;
    std::uint8_t retrigVolumeChange = 0;
    std::uint8_t retrigInterval = 0;
    std::int32_t tonePortaTarget = 0;
    std::uint8_t tonePortaSpeed = 0;
    std::int8_t vibratoPosition = 0; // -32..31
    std::uint8_t vibratoSpeed = 0;
    std::uint8_t vibratoDepth = 0;
    std::int8_t tremoloPosition = 0; // -32..31
    std::uint8_t tremoloSpeed = 0;
    std::uint8_t tremoloDepth = 0;
    std::uint8_t tremorCount = 0;
    std::uint8_t tremorOn = 0;
    std::uint8_t tremorOff = 0;
    std::uint8_t tremorMuted = 0; // the tremor silenced the last tick
    std::uint8_t glissando = 0;   // E3y: tone portamento heard in semitones
    std::int32_t loopRow = 0;     // pattern loop (E6y)
    std::int32_t loopCount = 0;
    // Low nibble the vibrato waveform, high nibble the tremolo waveform; bit 2 of a nibble
    // keeps the position when a new instrument is given.
    std::uint8_t waveforms = 0;
    std::uint8_t fineVolumeMemory = 0;
    std::uint8_t finePortaUpMemory = 0;
    std::uint8_t finePortaDownMemory = 0;
};

// One record per channel of the playing song.
using ChannelTable = std::array<ChannelState, maxChannels>;

// Clears every channel and gives channel c voices c and c + 32 of voices, c first. Called by
// resetReplay; the channels are touched only by the thread that renders.
void clearChannelTable(ChannelTable& channels, VoiceTable& voices);

// What an instrument number in a row does: volume and panning from the sample, both
// envelopes back to their start (their 16.16 value is kept), key and fadeout back on, the
// auto-vibrato restarted, the vibrato and tremolo positions reset unless their waveform
// keeps them; volume and panning get updated.
void resetChannelInstrument(ChannelState& channel, const Sample& sample);

} // namespace xmplayer
