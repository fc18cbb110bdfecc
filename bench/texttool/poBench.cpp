// Times `quillmark -o -P` and `quillmark -i -P` on a generated first-game directory about ten
// times the size of a real one (largeGame.h): the export with its voice analysis, and the
// import of PO files in which every one of the 16,500 strings is translated.
// Run by hand: build/default/bench/texttool/poBench

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/texttool/largeGame.h"
#include "tests/support/programRun.h"

namespace {

using namespace testing_support;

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

std::vector<std::string> withDirs(std::vector<std::string> args)
{
    const TempDir& dir = gameDir();
    args.insert(args.end(), {"-p", (dir / "game").string(), "-d", (dir / "out").string()});
    return args;
}

bool runOnce(benchmark::State& state, const std::vector<std::string>& args)
{
    const ProgramResult result = runProgram(QUILLMARK_PATH, withDirs(args), gameDir().path());
    if (result.exitStatus != 0 || !result.err.empty()) {
        state.SkipWithError(result.err.c_str());
        return false;
    }
    return true;
}

// Every entry of an exported PO file translated: its msgid, changed, as its msgstr. The
// generated game's texts are short, so every msgid is one line.
std::string translatedPo(const std::string& po)
{
    std::istringstream in(po);
    std::ostringstream out;
    std::string line;
    std::string lastId;
    while (std::getline(in, line)) {
        if (line.rfind("msgid \"", 0) == 0) {
            lastId = line.substr(6);
        }
        if (line == "msgstr \"\"" && lastId != "\"\"") {
            line = "msgstr " + lastId.substr(0, lastId.size() - 1) +
                   " (\xC3\xBC"
                   "bersetzt)\"";
        }
        out << line << '\n';
    }
    return out.str();
}

void exportPo(benchmark::State& state)
{
    for (auto _ : state) {
        if (!runOnce(state, {"-oP", "-l", "de"})) {
            break;
        }
    }
    const TempDir& dir = gameDir();
    state.counters["poBytes"] =
        static_cast<double>(std::filesystem::file_size(dir / "out" / "GAMEPC.po") +
                            std::filesystem::file_size(dir / "out" / "SIMON.po"));
}

void importPo(benchmark::State& state)
{
    const TempDir& dir = gameDir();
    if (!runOnce(state, {"-oP", "-l", "de"})) {
        return;
    }
    for (const char* name : {"GAMEPC.po", "SIMON.po"}) {
        writeFileText(dir / "out" / name, translatedPo(readFileText(dir / "out" / name)));
    }
    for (auto _ : state) {
        if (!runOnce(state, {"-iP", "-l", "de"})) {
            break;
        }
    }
    state.counters["gameFileBytes"] =
        static_cast<double>(std::filesystem::file_size(dir / "game" / "GAMEPC"));
    state.counters["archiveBytes"] =
        static_cast<double>(std::filesystem::file_size(dir / "game" / "SIMON.GME"));
}

} // namespace

BENCHMARK(exportPo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(importPo)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
