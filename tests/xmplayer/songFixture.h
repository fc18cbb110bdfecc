#pragma once
// Songs built directly as Song records for the replay's tests: one instrument per added
// sample (every note mapped to it), patterns of empty cells that a test fills, and helpers
// that start the song and run ticks while recording what channel 0 reaches.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "intro/xmplayer/channelState.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/replay.h"
#include "intro/xmplayer/song.h"
#include "intro/xmplayer/voice.h"

namespace xmplayer_test {

using namespace xmplayer;

struct SampleSpec {
    std::uint32_t length = 1000;
    std::uint32_t loopStart = 0;
    std::uint32_t loopLength = 1000;
    std::uint8_t loopType = loopForward;
    std::uint8_t volume = 48;
    std::int32_t panning = 128;
    std::int8_t finetune = 0;
    std::int8_t relativeNote = 0;
};

// What channel 0 holds after one tick.
struct ChannelTrace {
    std::int32_t period;
    std::int32_t periodDelta;
    std::int32_t volume;
    std::int32_t volumeDelta;
    std::int32_t panning;
};

class SongFixture {
public:
    // A song of `patterns` patterns of `rows` rows, played in that order, at speed 6 and
    // 125 BPM on the linear table (or the Amiga one).
    explicit SongFixture(int channels = 4, int rows = 16, int patterns = 1, bool linear = true)
    {
        song.channelCount = static_cast<std::int16_t>(channels);
        song.flags = linear ? linearFrequencyTable : 0;
        song.defaultSpeed = 6;
        song.defaultBpm = 125;
        song.initialGlobalVolume = 64;
        song.songLength = static_cast<std::int16_t>(patterns);
        song.tickRoutine = processTick;
        for (int p = 0; p < patterns; ++p) {
            addPattern(rows);
            song.orders[p] = static_cast<std::uint8_t>(p);
        }
    }

    int addPattern(int rows)
    {
        Pattern pattern;
        pattern.rows = rows;
        pattern.cells.resize(static_cast<std::size_t>(rows) * song.channelCount);
        song.patterns.push_back(std::move(pattern));
        song.patternCount = static_cast<std::int32_t>(song.patterns.size());
        return song.patternCount - 1;
    }

    // Adds an instrument whose one sample plays every note; returns the instrument.
    Instrument& addInstrument(const SampleSpec& spec = {})
    {
        auto sample = std::make_unique<Sample>();
        sample->length = spec.length;
        sample->loopStart = spec.loopStart;
        sample->loopLength = spec.loopLength;
        sample->loopType = spec.loopType;
        sample->volume = spec.volume;
        sample->panning = spec.panning;
        sample->finetune = spec.finetune;
        sample->relativeNote = spec.relativeNote;
        sample->bits = 16;
        sample->data.assign(spec.length + guardFrames, 1000);
        Instrument instrument;
        instrument.sampleCount = 1;
        instrument.samples[0] = sample.get();
        song.sampleStore.push_back(std::move(sample));
        song.instruments.push_back(instrument);
        song.instrumentCount = static_cast<std::int16_t>(song.instruments.size());
        return song.instruments.back();
    }

    // The song's own record of the instrument's first sample, to change.
    Sample& sampleOf(int instrument)
    {
        for (const std::unique_ptr<Sample>& owned : song.sampleStore) {
            if (owned.get() == song.instruments[instrument].samples[0]) {
                return *owned;
            }
        }
        throw std::logic_error("the instrument's first sample is not the song's own");
    }

    PatternCell& cell(int row, int channel, int pattern = 0)
    {
        return song.patterns[pattern]
            .cells[static_cast<std::size_t>(row) * song.channelCount + channel];
    }

    void start()
    {
        clearVoiceTable(thePlayer.voices);
        resetReplay(song);
    }

    void runTicks(int count)
    {
        for (int i = 0; i < count; ++i) {
            processTick(song);
        }
    }

    // Runs count ticks and records channel 0 after each.
    std::vector<ChannelTrace> trace(int count, int channel = 0)
    {
        std::vector<ChannelTrace> result;
        for (int i = 0; i < count; ++i) {
            processTick(song);
            const ChannelState& c = thePlayer.channels[channel];
            result.push_back({c.period, c.periodDelta, c.volume, c.volumeDelta, c.panning});
        }
        return result;
    }

    // Runs ticks until the next row step and returns (order, row) of each row step seen,
    // for `rows` row steps.
    std::vector<std::pair<int, int>> playedRows(int rows)
    {
        std::vector<std::pair<int, int>> result;
        while (static_cast<int>(result.size()) < rows) {
            const bool rowStep = song.tick == 0;
            processTick(song);
            if (rowStep) {
                result.emplace_back(song.orderPosition, song.row);
            }
        }
        return result;
    }

    Song song;
};

} // namespace xmplayer_test
