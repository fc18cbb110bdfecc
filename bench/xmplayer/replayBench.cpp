// Speed of the tick routine on the generated 32-channel module: one processTick per
// iteration (row steps and tick effects in the module's proportion, every channel updating
// its voice). "ticksPerAudioSecond" is the rate at which the song itself asks for ticks.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/xmplayer/benchModule.h"
#include "intro/xmplayer/player.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/replay.h"
#include "intro/xmplayer/voice.h"

namespace {

using namespace xmplayer;

void processTickOf32ChannelModule(benchmark::State& state)
{
    SongPtr song = xmbench::loadBenchModule();
    if (!song) {
        state.SkipWithError(loadSongError().c_str());
        return;
    }
    clearVoiceTable(thePlayer.voices);
    resetReplay(*song);
    for (auto _ : state) {
        processTick(*song);
        benchmark::DoNotOptimize(thePlayer.voices.data());
    }
    state.counters["channels"] = song->channelCount;
    state.counters["ticksPerAudioSecond"] = static_cast<double>(outputRate) / song->framesPerTick;
}
BENCHMARK(processTickOf32ChannelModule);

} // namespace

BENCHMARK_MAIN();
