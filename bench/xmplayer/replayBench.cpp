// Speed of the tick routine on the generated 32-channel module: one processTick per
// iteration (row steps and tick effects in the module's proportion, every channel updating
// its voice). "ticksPerAudioSecond" is the rate at which the song itself asks for ticks.

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/xmplayer/benchModule.h"
#include "intro/xmplayer/memoryFile.h"
#include "intro/xmplayer/playerSettings.h"
#include "intro/xmplayer/replay.h"
#include "intro/xmplayer/songLoader.h"
#include "intro/xmplayer/voice.h"

namespace {

using namespace xmplayer;

const std::vector<std::uint8_t>& moduleBytes()
{
    static const std::vector<std::uint8_t> bytes = xmbench::benchModule();
    return bytes;
}

void installModuleCallbacks()
{
    useMemoryFiles([](const char*, const std::uint8_t*& data, std::int32_t& size) {
        data = moduleBytes().data();
        size = static_cast<std::int32_t>(moduleBytes().size());
        return true;
    });
}

void processTickOf32ChannelModule(benchmark::State& state)
{
    installModuleCallbacks();
    SongPtr song = loadSong("bench");
    if (!song) {
        state.SkipWithError(loadSongError().c_str());
        return;
    }
    clearVoiceTable();
    resetReplay(*song);
    for (auto _ : state) {
        processTick(*song);
        benchmark::DoNotOptimize(voiceTable);
    }
    state.counters["channels"] = song->channelCount;
    state.counters["ticksPerAudioSecond"] = static_cast<double>(outputRate) / song->samplesPerTick;
}
BENCHMARK(processTickOf32ChannelModule);

} // namespace

BENCHMARK_MAIN();
