#include "fuzz/gameSeeds.h"

#include <cstdint>
#include <utility>

#include "builders/gameDirBuilder.h"
#include "fuzz/fuzzInput.h"
#include "tools/samplegame/sampleGame.h"

namespace fuzzing {

using builders::appendBigEndian16;
using builders::appendBigEndian32;
using builders::appendBytes;
using builders::Bytes;
using builders::Game;
using builders::GameDirBuilder;

namespace {

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::uint8_t gameOption(Game game)
{
    return game == Game::second ? optionSecondGame : 0;
}

// Instructions of one script line, ending with the line end byte 255. Every operand kind
// appears: variables (also indirect), items (special codes and numbers), numbers (also
// variable references), texts (codes 0 and 3, game-file and TEXT ids), voices (explicit and
// the same-voice marker), word numbers, a condition block and a routine call.
Bytes scriptLine(Game game)
{
    const bool second = game == Game::second;
    const std::uint16_t sameVoice = second ? 65535 : 9999;
    Bytes line;
    auto bytes = [&line](std::initializer_list<std::uint8_t> values) {
        line.insert(line.end(), values);
    };
    auto word = [&line](std::uint16_t value) { appendBigEndian16(line, value); };
    auto textOperand = [&line](std::uint32_t stringId) {
        appendBigEndian16(line, 1);
        appendBigEndian32(line, stringId);
    };
    bytes({67, 1}); // setLongText B T S: game string 2, voice 100
    textOperand(0x0002);
    word(100);
    bytes({162, 2, 255, 5}); // screenTextMsg B [B] T S: TEXT string 1, the same voice again
    textOperand(0x8001);
    word(sameVoice);
    bytes({13, 3}); // eq B N: opens a block
    word(5);
    bytes({63, 0, 3}); // message, text code 3
    bytes({71});       // process [0]
    word(30000);
    bytes({1, 0, 7}); // at "0"
    bytes({7, 0, 2}); // isAt item 9, SUBJECT_ITEM
    appendBigEndian32(line, 9);
    bytes({0, 1});
    bytes({130, 1, 0, 2, 0, 3}); // setAdjNoun B a n
    bytes({0});                  // ?
    bytes({42, 5, 0xFF, 0xFF});  // let B -1
    if (second) {
        bytes({98, 0, 1, 0, 2, 3, 0, 4, 0, 5, 0, 6}); // animate N N B N N N
        bytes({127, 0, 1, 0, 2, 3});                  // playTune N N B
        bytes({188, 1});                              // isShortText B T
        textOperand(0x8003);
        bytes({189, 190, 2}); // clearMarks, waitMark B
    } else {
        bytes({98, 0, 1, 2, 0, 3, 0, 4, 0, 5}); // animate N B N N N
        bytes({127, 0, 1, 0, 2});               // playTune N N
    }
    bytes({67, 4, 0, 0}); // setLongText with text code 0 and a repeated voice
    word(sameVoice);
    bytes({255});
    return line;
}

// A routine list: routine 0 (whose lines carry 6 skipped bytes each) and one more routine.
Bytes routineList(Game game, std::uint16_t otherRoutine)
{
    Bytes list;
    appendBigEndian16(list, 0);
    appendBigEndian16(list, 0); // routine 0
    for (int i = 0; i < 2; ++i) {
        appendBigEndian16(list, 0);
        appendBytes(list, Bytes{1, 2, 3, 4, 5, 6});
        appendBytes(list, scriptLine(game));
    }
    appendBigEndian16(list, 1); // end of lines
    appendBigEndian16(list, 0);
    appendBigEndian16(list, otherRoutine);
    appendBigEndian16(list, 0);
    appendBytes(list, scriptLine(game));
    appendBigEndian16(list, 1); // end of lines
    appendBigEndian16(list, 1); // end of list
    return list;
}

// Item without properties, then items whose type 2 records feed the voice lists.
Bytes itemTable(Game game, std::uint32_t& itemCount)
{
    Bytes items;
    auto itemHead = [&items]() { items.insert(items.end(), 22, 0); };
    itemHead();
    appendBigEndian32(items, 0); // no properties
    auto typeTwo = [&items](std::uint32_t flags, std::uint32_t stringId, std::uint16_t value9) {
        appendBigEndian16(items, 2);
        appendBigEndian32(items, flags);
        appendBigEndian32(items, stringId);
        for (int bit = 1; bit < 32; ++bit) {
            if ((flags >> bit) & 1) {
                appendBigEndian16(items, bit == 9 ? value9 : static_cast<std::uint16_t>(bit));
            }
        }
        appendBigEndian32(items, 0);
    };
    itemHead();
    appendBigEndian32(items, 1);
    appendBigEndian16(items, 1); // type 1 with two non-zero groups
    appendBigEndian16(items, 0);
    appendBigEndian16(items, 0x0005);
    appendBigEndian32(items, 11);
    appendBigEndian32(items, 12);
    typeTwo(0x301, 3, game == Game::second ? 92 : 200);
    appendBigEndian16(items, 0);
    itemHead();
    appendBigEndian32(items, 1);
    typeTwo(0x201, 0x8002, 300);
    typeTwo(0x001, 1, 0);
    if (game == Game::second) {
        typeTwo(0x301, 4, 97);
        typeTwo(0x301, 5, 116);
        typeTwo(0x301, 6, 99);
        typeTwo(0x301, 0x8004, 400);
    }
    appendBigEndian16(items, 0);
    itemCount = 3;
    return items;
}

// The sample game with an item table, routines in the game file and in TABLES01, and every
// other TABLES resource holding an empty routine list.
GameDirBuilder scriptedGame(Game game)
{
    GameDirBuilder builder = samplegame::buildSampleGame(game);
    std::uint32_t itemCount = 0;
    Bytes tail = itemTable(game, itemCount);
    appendBytes(tail, routineList(game, 5));
    builder.itemCount(itemCount).gameFileTail(std::move(tail));
    const auto& layout = builder.layout();
    for (int i = 0; i < layout.tablesCount; ++i) {
        Bytes emptyList;
        appendBigEndian16(emptyList, 1);
        builder.resource(layout.firstTablesResource + i,
                         i == 0 ? routineList(game, 10) : emptyList);
    }
    return builder;
}

GameDirBuilder smallGame(Game game)
{
    GameDirBuilder builder(game);
    builder.textBlock({"ab", ""}).textResource(1, {"x", ""}).textResource(3, {"yz"});
    return builder;
}

std::string lines(const std::vector<std::string>& strings, bool crLf)
{
    std::string out;
    for (const std::string& line : strings) {
        out += line;
        out += crLf ? "\r\n" : "\n";
    }
    return out;
}

std::vector<std::pair<std::string, GameDirBuilder>> seedGames()
{
    std::vector<std::pair<std::string, GameDirBuilder>> games;
    for (Game game : {Game::first, Game::second}) {
        const std::string suffix = game == Game::second ? "-2" : "";
        games.emplace_back("sample" + suffix, samplegame::buildSampleGame(game));
        games.emplace_back("scripted" + suffix, scriptedGame(game));
        games.emplace_back("small" + suffix, smallGame(game));
        GameDirBuilder badBlock = smallGame(game);
        badBlock.textSize(5);
        games.emplace_back("badTextBlock" + suffix, std::move(badBlock));
        GameDirBuilder shortArchive = samplegame::buildSampleGame(game);
        shortArchive.truncateArchive(1500);
        games.emplace_back("shortArchive" + suffix, std::move(shortArchive));
    }
    return games;
}

} // namespace

std::vector<Seed> exportSeeds()
{
    std::vector<Seed> seeds;
    for (const auto& [name, builder] : seedGames()) {
        const std::vector<std::string> files{text(builder.gameFileBytes()),
                                             text(builder.archiveBytes())};
        seeds.push_back({name, joinFuzzInput(gameOption(builder.game()), files)});
        const std::uint8_t germanCrLf = optionCrLf | (1 << optionLanguageShift);
        seeds.push_back(
            {name + "-de-w", joinFuzzInput(gameOption(builder.game()) | germanCrLf, files)});
    }
    return seeds;
}

std::vector<Seed> scriptAnalysisSeeds()
{
    std::vector<Seed> seeds;
    for (const auto& [name, builder] : seedGames()) {
        const std::vector<std::string> files{text(builder.gameFileBytes()),
                                             text(builder.archiveBytes()),
                                             text(builder.textIndexBytes())};
        seeds.push_back({name, joinFuzzInput(gameOption(builder.game()), files)});
        seeds.push_back(
            {name + "-O", joinFuzzInput(gameOption(builder.game()) | optionAddresses, files)});
    }
    return seeds;
}

std::vector<Seed> importSeeds()
{
    std::vector<Seed> seeds;
    for (const auto& [name, builder] : seedGames()) {
        for (bool crLf : {false, true}) {
            std::vector<std::string> gameLines = builder.gameStrings();
            std::vector<std::string> resourceLines = builder.allResourceStrings();
            const std::vector<std::string> files{
                text(builder.gameFileBytes()), text(builder.archiveBytes()), lines(gameLines, crLf),
                lines(resourceLines, crLf)};
            const std::uint8_t options = gameOption(builder.game()) | (crLf ? optionCrLf : 0);
            seeds.push_back({name + (crLf ? "-w" : ""), joinFuzzInput(options, files)});
        }
        // Edited texts: every line longer, so every later offset moves.
        std::vector<std::string> longer = builder.allResourceStrings();
        for (std::string& line : longer) {
            line += "++";
        }
        const std::vector<std::string> files{
            text(builder.gameFileBytes()), text(builder.archiveBytes()),
            lines(builder.gameStrings(), false), lines(longer, false)};
        seeds.push_back({name + "-edited", joinFuzzInput(gameOption(builder.game()), files)});
    }
    return seeds;
}

} // namespace fuzzing
