// Times `quillmark -s -v -V` (and the silent -v -V run) on a generated first-game directory
// about ten times the size of a real one: 20,000 routines split between the game file and the
// 30 TABLES resources, 29 TEXT resources of about 20 KB and 2,000 items with voice pairings.
// Run by hand: build/default/bench/texttool/scriptAnalysisBench

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/texttool/largeGame.h"
#include "tests/support/programRun.h"

namespace {

using namespace testing_support;

using namespace builders;

// One generated game for all benchmarks, written once.
const TempDir& gameDir()
{
    static TempDir dir;
    static bool written = [] {
        bench_support::largeGame().write(dir / "game");
        std::filesystem::create_directories(dir / "out");
        return true;
    }();
    (void)written;
    return dir;
}

void runQuillmark(benchmark::State& state, const std::vector<std::string>& flags)
{
    const TempDir& dir = gameDir();
    std::vector<std::string> args = flags;
    args.insert(args.end(), {"-p", (dir / "game").string(), "-d", (dir / "out").string()});
    for (auto _ : state) {
        ProgramResult result = runProgram(QUILLMARK_PATH, args, dir.path());
        if (result.exitStatus != 0 || !result.err.empty()) {
            state.SkipWithError(result.err.c_str());
            break;
        }
    }
    state.counters["gameFileBytes"] =
        static_cast<double>(std::filesystem::file_size(dir / "game" / "GAMEPC"));
    state.counters["archiveBytes"] =
        static_cast<double>(std::filesystem::file_size(dir / "game" / "SIMON.GME"));
    if (std::filesystem::exists(dir / "out" / "SCRIPTS.TXT")) {
        state.counters["listingBytes"] =
            static_cast<double>(std::filesystem::file_size(dir / "out" / "SCRIPTS.TXT"));
    }
}

void listingAndVoiceLists(benchmark::State& state)
{
    runQuillmark(state, {"-s", "-v", "-V"});
}

void listingWithAddresses(benchmark::State& state)
{
    runQuillmark(state, {"-s", "-O", "-w"});
}

void voiceListsOnly(benchmark::State& state)
{
    runQuillmark(state, {"-v", "-V"});
}

} // namespace

BENCHMARK(listingAndVoiceLists)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(listingWithAddresses)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(voiceListsOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
