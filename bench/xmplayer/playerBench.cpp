// Speed of the XM player. Both benchmarks report "realtime": seconds of audio produced per
// CPU second.

#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/xmplayer/benchModule.h"
#include "intro/xmplayer/mixer.h"
#include "intro/xmplayer/player.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/voice.h"

namespace {

using namespace xmplayer;

// Call this after the timed loop, when the iteration count is final. The counter gets the total
// seconds of audio, and the rate flag makes the library divide it by the elapsed time: 60 seconds
// of audio in 2 seconds reports 30.
void reportRealtime(benchmark::State& state, std::int64_t framesPerIteration)
{
    const double seconds = static_cast<double>(framesPerIteration) *
                           static_cast<double>(state.iterations()) / outputRate;
    state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

std::vector<Sample> benchSamples()
{
    std::vector<Sample> samples(8);
    for (int s = 0; s < 8; ++s) {
        Sample& sample = samples[s];
        sample.length = 5000 + 3000 * static_cast<std::uint32_t>(s);
        sample.data.resize(sample.length + guardFrames);
        for (std::uint32_t i = 0; i < sample.length; ++i) {
            sample.data[i] =
                static_cast<std::int16_t>(std::lround(12000.0 * std::sin(i * 0.05 * (s + 1))));
        }
        sample.loopType = s % 2 == 0 ? loopForward : loopPingPong;
        sample.loopStart = sample.length / 3;
        sample.loopLength = sample.length / 2;
        // This is the first frame past the loop, still inside the sample because a third plus a
        // half is less than the whole: 1666 + 2500 = 4166 of 5000 for the first sample. It is
        // overwritten with the frame that playback reaches next, which is the loop start for a
        // forward loop and the last loop frame again for a ping-pong loop that turns back.
        const std::uint32_t guard = sample.loopStart + sample.loopLength;
        sample.data[guard] =
            sample.loopType == loopForward ? sample.data[sample.loopStart] : sample.data[guard - 1];
    }
    return samples;
}

// Runs the benchmark with the mixing kernel named by its argument, or skips it when this
// processor lacks that kernel; the fastest kernel is chosen again afterwards.
bool useKernelOf(benchmark::State& state)
{
    const auto kernel = static_cast<MixKernel>(state.range(0));
    state.SetLabel(kernel == MixKernel::portable ? "portable"
                   : kernel == MixKernel::avx2   ? "avx2"
                                                 : "avx512");
    // On false the run is already marked as skipped, and the caller must return without entering
    // its timed loop.
    if (!selectMixKernel(kernel)) {
        state.SkipWithError("kernel not available on this processor");
        return false;
    }
    return true;
}

void restoreFastestKernel()
{
    // Tried from fastest to slowest. The short circuit stops at the first kernel that is accepted,
    // so AVX2 is not selected over a working AVX-512.
    if (!selectMixKernel(MixKernel::avx512) && !selectMixKernel(MixKernel::avx2)) {
        selectMixKernel(MixKernel::portable);
    }
}

// 64 voices, all audible, at steps from 0.1 to 3 frames per frame; blocks of 884 frames.
void mixVoicesWith64Voices(benchmark::State& state)
{
    if (!useKernelOf(state)) {
        return;
    }
    // The voices hold plain pointers into this vector, so it must stay alive and keep its size
    // while they are mixed.
    const std::vector<Sample> samples = benchSamples();
    clearVoiceTable(thePlayer.voices);
    for (int v = 0; v < voiceCount; ++v) {
        Voice& voice = thePlayer.voices[v];
        voice.sample = &samples[v % samples.size()];
        const double step = 0.1 + 2.9 * v / voiceCount;
        // Multiplying by 2^32 gives a 32.32 fixed-point step: the high half is whole frames and
        // the low half the fraction. Voice 32 gets 0.1 + 2.9 * 32 / 64 = 1.55, so its integer part
        // is 1 and its fraction 0.55 * 2^32.
        const auto fixed = static_cast<std::uint64_t>(step * 4294967296.0);
        voice.stepInteger = static_cast<std::int32_t>(fixed >> 32);
        voice.stepFraction = static_cast<std::uint32_t>(fixed);
        voice.leftTarget = voice.rampLeftTarget = 20 + v;
        voice.rightTarget = voice.rampRightTarget = 90 - v;
        // The current levels are in 1/256 of the target's unit. Starting them at the target means
        // that the voices begin at their final volume.
        voice.currentLeft = voice.leftTarget * 256;
        voice.currentRight = voice.rightTarget * 256;
    }
    alignas(16) static float frames[blockFrames * 2];
    for (auto _ : state) {
        // Clearing the buffer is part of the timed work.
        std::fill(std::begin(frames), std::end(frames), 0.0f);
        mixVoices(frames, blockFrames);
        benchmark::DoNotOptimize(frames);
    }
    reportRealtime(state, blockFrames);
    restoreFastestKernel();
}
BENCHMARK(mixVoicesWith64Voices)->DenseRange(0, 2);

// The generated 32-channel module through renderBlock: ticks, voice updates and mixing.
void renderBlocksOf32ChannelModule(benchmark::State& state)
{
    if (!useKernelOf(state)) {
        return;
    }
    SongPtr song = xmbench::loadBenchModule();
    if (!song) {
        state.SkipWithError(loadSongError().c_str());
        return;
    }
    // The player gets a raw pointer here, while `song` keeps ownership until `freeSong` below.
    // Playback carries on from one iteration to the next, so each iteration times a different
    // block of the song.
    beginRendering(song.get());
    int playingVoices = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderBlock());
    }
    // A snapshot after the last block, not an average, taken before the song is given up.
    for (const Voice& voice : thePlayer.voices) {
        playingVoices += voice.sample != nullptr ? 1 : 0;
    }
    state.counters["playingVoices"] = playingVoices;
    reportRealtime(state, blockFrames);
    freeSong(std::move(song));
    restoreFastestKernel();
}
BENCHMARK(renderBlocksOf32ChannelModule)->DenseRange(0, 2);

} // namespace

BENCHMARK_MAIN();
