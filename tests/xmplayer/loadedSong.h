#pragma once
// A one-channel module written with XmWriter, loaded from memory and played tick by tick,
// recording after each tick what channel 0 and its voice reached. The tests built on it
// state the rules as tables of ticks.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "builders/xmWriter.h"
#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/player.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/replay.h"
#include "intro/xmplayer/song.h"
#include "intro/xmplayer/voice.h"

namespace xmplayer_test {

using builders::XmCell;
using builders::XmEnvelope;
using builders::XmInstrument;
using builders::XmSample;

inline constexpr std::uint8_t noteC4 = 49; // realNote 48: linear period 4608
inline constexpr std::uint8_t noteD4 = 51; // 4480
inline constexpr std::uint8_t noteE4 = 53; // 4352

// What channel 0 and its voice hold after one tick.
struct TickState {
    std::int32_t period;
    std::int32_t periodDelta;
    std::int32_t volume;
    std::int32_t volumeDelta;
    std::int32_t panning;
    std::int32_t volumeEnvelope; // output, 0..64
    std::int32_t panningEnvelope;
    std::int32_t globalVolume;
    std::int32_t voiceIndex;
    std::int32_t voiceVolume;
    std::int32_t voicePanning;
    std::int32_t voicePosition;
};

using TickField = std::int32_t TickState::*;

// The fields by name, for the tables of the tests.
namespace fields {
inline constexpr TickField period = &TickState::period;
inline constexpr TickField periodDelta = &TickState::periodDelta;
inline constexpr TickField volume = &TickState::volume;
inline constexpr TickField volumeDelta = &TickState::volumeDelta;
inline constexpr TickField panning = &TickState::panning;
inline constexpr TickField volumeEnvelope = &TickState::volumeEnvelope;
inline constexpr TickField panningEnvelope = &TickState::panningEnvelope;
inline constexpr TickField globalVolume = &TickState::globalVolume;
inline constexpr TickField voiceIndex = &TickState::voiceIndex;
inline constexpr TickField voiceVolume = &TickState::voiceVolume;
inline constexpr TickField voicePanning = &TickState::voicePanning;
inline constexpr TickField voicePosition = &TickState::voicePosition;
} // namespace fields

// A 16-bit sample of 2000 frames (value 1000) with a forward loop over all of it, volume
// 48 and centre panning 128.
inline XmSample plainSample()
{
    XmSample sample;
    sample.frames.assign(2000, 1000);
    sample.sixteenBit = true;
    sample.loopLength = 2000;
    sample.loopType = 1;
    sample.volume = 48;
    return sample;
}

inline XmInstrument plainInstrument()
{
    return builders::singleSampleInstrument(plainSample());
}

inline XmCell cell(std::uint8_t note, std::uint8_t instrument = 0, std::uint8_t volume = 0,
                   std::uint8_t effect = 0, std::uint8_t parameter = 0)
{
    return XmCell{note, instrument, volume, effect, parameter};
}

inline XmCell fx(std::uint8_t effect, std::uint8_t parameter)
{
    return XmCell{0, 0, 0, effect, parameter};
}

// The parameter of extended effect Exy.
inline std::uint8_t extended(xmplayer::ExtendedEffect x, int y)
{
    return static_cast<std::uint8_t>((x << 4) | y);
}

// A volume-column command byte with its value.
inline std::uint8_t column(xmplayer::VolumeColumnCommand command, int y)
{
    return static_cast<std::uint8_t>((command << 4) | y);
}

inline std::uint8_t columnVolume(int volume)
{
    return static_cast<std::uint8_t>(xmplayer::volumeColumnSetVolume + volume);
}

// One channel on the linear table; rows[r] is the cell of row r, and the pattern has the
// rows given plus 8 empty ones.
inline builders::XmBytes oneChannelModule(const std::vector<XmCell>& rows,
                                          const XmInstrument& instrument, int speed)
{
    builders::XmPattern pattern;
    pattern.rows = static_cast<int>(rows.size()) + 8;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        pattern.cells.push_back({static_cast<int>(r), 0, rows[r]});
    }
    return builders::XmWriter()
        .channels(1)
        .linearFrequencies(true)
        .speed(static_cast<std::uint16_t>(speed))
        .pattern(pattern)
        .instrument(instrument)
        .build();
}

class LoadedSong {
public:
    explicit LoadedSong(const builders::XmBytes& bytes) : song(xmplayer::loadSongFromMemory(bytes))
    {
        if (song != nullptr) {
            xmplayer::clearVoiceTable(xmplayer::thePlayer.voices);
            xmplayer::resetReplay(*song);
        }
    }

    LoadedSong(const std::vector<XmCell>& rows, const XmInstrument& instrument, int speed)
        : LoadedSong(oneChannelModule(rows, instrument, speed))
    {
    }

    bool loaded() const { return song != nullptr; }

    xmplayer::ChannelState& channel() { return xmplayer::thePlayer.channels[0]; }

    TickState tick()
    {
        xmplayer::processTick(*song);
        const xmplayer::ChannelState& c = channel();
        const xmplayer::Voice& v = *c.voice;
        return {c.period,
                c.periodDelta,
                c.volume,
                c.volumeDelta,
                c.panning,
                c.volumeEnvelopeState.output,
                c.panningEnvelopeState.output,
                song->globalVolume,
                v.index,
                v.volume,
                v.panning,
                v.position};
    }

    std::vector<TickState> run(int ticks)
    {
        std::vector<TickState> states;
        for (int i = 0; i < ticks; ++i) {
            states.push_back(tick());
        }
        return states;
    }

    std::vector<std::int32_t> run(int ticks, TickField field)
    {
        std::vector<std::int32_t> values;
        for (const TickState& state : run(ticks)) {
            values.push_back(state.*field);
        }
        return values;
    }

    xmplayer::SongPtr song;
};

// A table row: the rows of channel 0, the speed, and what one field reaches on each tick.
struct TickCase {
    const char* name;
    std::vector<XmCell> rows;
    int speed;
    TickField field;
    std::vector<std::int32_t> expected;
};

inline void expectTicks(const TickCase& c, const XmInstrument& instrument = plainInstrument())
{
    SCOPED_TRACE(c.name);
    LoadedSong song(c.rows, instrument, c.speed);
    ASSERT_TRUE(song.loaded());
    EXPECT_EQ(song.run(static_cast<int>(c.expected.size()), c.field), c.expected);
}

} // namespace xmplayer_test
