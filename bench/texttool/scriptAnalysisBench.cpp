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

#include "builders/scriptBuilder.h"
#include "tests/support/programRun.h"

namespace {

using namespace testing_support;

using namespace builders;

constexpr int gameTextCount = 2000;
constexpr int resourceTextCount = 500; // per TEXT resource, about 40 bytes each
constexpr int itemCount = 2000;
constexpr int routineCount = 20000;

std::uint16_t gameTextId(int n)
{
    return static_cast<std::uint16_t>(n % gameTextCount);
}

std::uint16_t resourceTextId(int n, int textFileCount)
{
    return static_cast<std::uint16_t>(0x8000 + n % (resourceTextCount * textFileCount));
}

void addRoutine(RoutineListBuilder& routines, int number, int textFileCount)
{
    routines.routine(static_cast<std::uint16_t>(number))
        .line(concat({
            instruction(1, {specialItemOperand(3)}),
            instruction(13, {varOperand(static_cast<std::uint8_t>(number % 200)), numberOperand(30002)}),
            instruction(41, {indirectVarOperand(3)}),
            instruction(67, {varOperand(2), textOperand(resourceTextId(number * 7, textFileCount)),
                             voiceOperand(static_cast<std::uint16_t>(1 + number % 4000))}),
        }))
        .line(concat({
            instruction(63, {textOperand(gameTextId(number))}),
            instruction(162, {varOperand(1), varOperand(2), textlessOperand(0), voiceOperand(9999)}),
            instruction(98, {numberOperand(1), varOperand(2), numberOperand(3), numberOperand(4), numberOperand(5)}),
        }))
        .line(concat({
            instruction(71, {numberOperand(static_cast<std::int16_t>(number % 3000))}),
            instruction(165, {itemOperand(static_cast<std::uint32_t>(number)), wordOperand(3), wordOperand(4)}),
            instruction(69),
        }));
}

GameDirBuilder largeGame()
{
    GameDirBuilder builder(Game::first);
    const GameDirLayout& layout = builder.layout();

    std::vector<std::string> gameTexts;
    for (int n = 0; n < gameTextCount; ++n) {
        gameTexts.push_back("Game text number " + std::to_string(n));
    }
    builder.textBlock(gameTexts);
    for (int file = 1; file <= layout.textFileCount; ++file) {
        std::vector<std::string> texts;
        for (int n = 0; n < resourceTextCount; ++n) {
            texts.push_back("Resource " + std::to_string(file) + " says line " + std::to_string(n) + " here.");
        }
        builder.textResource(file, texts);
    }

    Bytes tail;
    for (int item = 0; item < itemCount; ++item) {
        ItemBuilder builderItem;
        builderItem.groupProperty(0x5).textProperty(0x201, resourceTextId(item * 13, layout.textFileCount),
                                                    static_cast<std::uint16_t>(1 + item % 4000));
        if (item == 0) {
            builderItem.textProperty(0x101, 0);
        }
        appendBytes(tail, builderItem.bytes());
    }
    builder.itemCount(itemCount);

    const int inGameFile = routineCount / 2;
    RoutineListBuilder gameRoutines;
    for (int n = 0; n < inGameFile; ++n) {
        addRoutine(gameRoutines, n + 1, layout.textFileCount);
    }
    appendBytes(tail, gameRoutines.bytes());
    builder.gameFileTail(tail);

    std::map<int, Bytes> tables;
    const int perTables = (routineCount - inGameFile) / layout.tablesCount;
    for (int number = 1; number <= layout.tablesCount; ++number) {
        RoutineListBuilder routines;
        for (int n = 0; n < perTables; ++n) {
            addRoutine(routines, inGameFile + (number - 1) * perTables + n + 1, layout.textFileCount);
        }
        tables[number] = routines.bytes();
    }
    setTablesResources(builder, tables);
    return builder;
}

// One generated game for all benchmarks, written once.
const TempDir& gameDir()
{
    static TempDir dir;
    static bool written = [] {
        largeGame().write(dir / "game");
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
    state.counters["gameFileBytes"] = static_cast<double>(std::filesystem::file_size(dir / "game" / "GAMEPC"));
    state.counters["archiveBytes"] = static_cast<double>(std::filesystem::file_size(dir / "game" / "SIMON.GME"));
    if (std::filesystem::exists(dir / "out" / "SCRIPTS.TXT")) {
        state.counters["listingBytes"] = static_cast<double>(std::filesystem::file_size(dir / "out" / "SCRIPTS.TXT"));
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
