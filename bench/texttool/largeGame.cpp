/*
 * Puts together in memory a first-game directory large enough to time a program on. The content
 * comes from fixed counts and index arithmetic, without random input. Texts go into the builder
 * first, then a single tail of items followed by half of the routines, and last the TABLES
 * resources with the other half. The id helpers wrap running numbers round so that references stay
 * within the texts added here. Nothing reaches the disk until the caller writes the returned
 * builder.
 */
#include "bench/texttool/largeGame.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "builders/scriptBuilder.h"

namespace bench_support {

using namespace builders;

namespace {

constexpr int gameTextCount = 2000;
constexpr int resourceTextCount = 500; // per TEXT resource, about 40 bytes each
constexpr int itemCount = 2000;
constexpr int routineCount = 20000;

std::uint16_t gameTextId(int n)
{
    return static_cast<std::uint16_t>(n % gameTextCount);
}

// Offsets above 0x8000 count through the TEXT resources in order, 500 to each, so 0x8000 + 500 is
// the first line of resource 2. With 29 resources they wrap at 14,500, which keeps the highest id
// at 47,267 and within 16 bits.
std::uint16_t resourceTextId(int n, int textFileCount)
{
    return static_cast<std::uint16_t>(0x8000 + n % (resourceTextCount * textFileCount));
}

// The shape is the same for each routine and only the operands vary. The remainders keep the
// narrowing casts lossless: number % 200 fits a byte and number % 3000 a signed 16-bit word.
void addRoutine(RoutineListBuilder& routines, int number, int textFileCount)
{
    routines.routine(static_cast<std::uint16_t>(number))
        .line(concat({
            instruction(1, {specialItemOperand(3)}),
            instruction(
                13, {varOperand(static_cast<std::uint8_t>(number % 200)), numberOperand(30002)}),
            instruction(41, {indirectVarOperand(3)}),
            instruction(67, {varOperand(2), textOperand(resourceTextId(number * 7, textFileCount)),
                             voiceOperand(static_cast<std::uint16_t>(1 + number % 4000))}),
        }))
        .line(concat({
            instruction(63, {textOperand(gameTextId(number))}),
            instruction(162,
                        {varOperand(1), varOperand(2), textlessOperand(0), voiceOperand(9999)}),
            instruction(98, {numberOperand(1), varOperand(2), numberOperand(3), numberOperand(4),
                             numberOperand(5)}),
        }))
        .line(concat({
            instruction(71, {numberOperand(static_cast<std::int16_t>(number % 3000))}),
            instruction(165, {itemOperand(static_cast<std::uint32_t>(number)), wordOperand(3),
                              wordOperand(4)}),
            instruction(69),
        }));
}

} // namespace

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
            texts.push_back("Resource " + std::to_string(file) + " says line " + std::to_string(n) +
                            " here.");
        }
        builder.textResource(file, texts);
    }

    // Items must come before the routines in this buffer, because the tail is written as one raw
    // block.
    Bytes tail;
    for (int item = 0; item < itemCount; ++item) {
        ItemBuilder builderItem;
        builderItem.groupProperty(0x5).textProperty(0x201,
                                                    resourceTextId(item * 13, layout.textFileCount),
                                                    static_cast<std::uint16_t>(1 + item % 4000));
        if (item == 0) {
            builderItem.textProperty(0x101, 0);
        }
        appendBytes(tail, builderItem.bytes());
    }
    // The tail is opaque to the builder, so the header's item count has to be set by hand to match
    // the loop above.
    builder.itemCount(itemCount);

    const int inGameFile = routineCount / 2;
    RoutineListBuilder gameRoutines;
    for (int n = 0; n < inGameFile; ++n) {
        addRoutine(gameRoutines, n + 1, layout.textFileCount);
    }
    appendBytes(tail, gameRoutines.bytes());
    builder.gameFileTail(tail);

    std::map<int, Bytes> tables;
    // For 30 resources this is 10,000 / 30 = 333. Numbering carries on from the game file:
    // resource 1 starts at 10,001 and resource 2 at 10,000 + 333 + 1 = 10,334.
    const int perTables = (routineCount - inGameFile) / layout.tablesCount;
    for (int number = 1; number <= layout.tablesCount; ++number) {
        RoutineListBuilder routines;
        for (int n = 0; n < perTables; ++n) {
            addRoutine(routines, inGameFile + (number - 1) * perTables + n + 1,
                       layout.textFileCount);
        }
        tables[number] = routines.bytes();
    }
    setTablesResources(builder, tables);
    return builder;
}

} // namespace bench_support
