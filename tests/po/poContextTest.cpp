// End to end: the context comments of the exported PO files, computed from the scripts of game
// directories built in code: the routines by kind of line, the numbers a string is shown
// after, the voice samples and the strings that share them, the limit.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "builders/scriptBuilder.h"
#include "tests/po/poRun.h"
#include "tests/support/quillmarkRun.h"
#include "tests/support/testing.h"
#include "tools/samplegame/sampleGame.h"

namespace po_test {

namespace {

using namespace builders;
using namespace testing_support;

// First game. Items: "Count" (2) is the numbered source and sample 40, "Alpha" (0x8000) sample
// 17. Routine 1 shows a message, names an item, sets a description spoken by 17, shows a line
// spoken by 5 and holds a comment; routines 2 to 6 show the message again; routine 9 of
// TABLES01 ends with "World".
GameDirBuilder gameWithScripts()
{
    GameDirBuilder builder(Game::first);
    builder.textBlock({"Hello", "World", "Count", "Name"});
    builder.textResource(1, {"Alpha", "Beta"});
    builder.textResource(2, {"Gamma"});
    const Bytes items = concat({ItemBuilder().textProperty(0x301, 2, 40).bytes(),
                                ItemBuilder().textProperty(0x201, 0x8000, 17).bytes()});
    RoutineListBuilder routines;
    routines.routine(1).line(concat({
        instruction(63, {textOperand(0)}),
        instruction(66, {varOperand(1), textOperand(3)}),
        instruction(67, {varOperand(1), textOperand(1), voiceOperand(17)}),
        instruction(162, {varOperand(1), varOperand(2), textOperand(0x8001), voiceOperand(5)}),
        instruction(87, {textOperand(0x8002)}),
    }));
    for (std::uint16_t routine = 2; routine <= 6; ++routine) {
        routines.routine(routine).line(instruction(64, {textOperand(0)}));
    }
    builder.itemCount(2).gameFileTail(concat({items, routines.bytes()}));
    setTablesResources(
        builder,
        {{1, RoutineListBuilder().routine(9).line(instruction(68, {textOperand(1)})).bytes()}});
    return builder;
}

// The "#." lines of the entry keyed key in text.
std::string commentsOf(const std::string& text, const std::string& key)
{
    const std::size_t entry = text.find("msgctxt \"" + key + "\"");
    const std::size_t start = text.rfind("\n\n", entry) + 2;
    std::string comments;
    for (std::size_t at = start; at < entry;) {
        const std::size_t end = text.find('\n', at) + 1;
        if (text.compare(at, 3, "#. ") == 0) {
            comments += text.substr(at + 3, end - at - 3);
        }
        at = end;
    }
    return comments;
}

TEST(PoContext, CommentsSayWhatTheScriptsDoWithEachString)
{
    TempDir dir;
    prepareDirs(dir.path(), gameWithScripts());

    const ProgramResult result = runQuillmark(dir.path(), {"-oP", "-c", "1251"});

    ASSERT_EQ(result.err, "");
    ASSERT_EQ(result.out.find("left out"), std::string::npos) << result.out;
    const std::string limit = "at most 1023 characters (bytes in code page 1251)\n";
    struct Case {
        std::string file;
        std::string key;
        std::string comments;
    };
    const std::vector<Case> cases = {
        {"GAMEPC.po", "0x0000", "message: Sub_1, Sub_2, Sub_3, Sub_4 and 2 more\n" + limit},
        {"GAMEPC.po", "0x0001",
         "item description: Sub_1\nalso named by: Sub_9 (TABLES01)\nvoice: 00017\nsample 00017 also speaks 0x8000\n" +
             limit},
        {"GAMEPC.po", "0x0002",
         "item text: item table\nshown after a number: 1-44, spoken by 03551-03594\nvoice: 00040, 03551-03594\n" +
             limit},
        {"GAMEPC.po", "0x0003", "item name: Sub_1\n" + limit},
        {"SIMON.po", "0x8000",
         "TEXT01\nitem text: item table\nvoice: 00017\nsample 00017 also speaks 0x0001\n" + limit},
        {"SIMON.po", "0x8001", "TEXT01\nspoken line: Sub_1\nvoice: 00005\n" + limit},
        {"SIMON.po", "0x8002", "TEXT02\nscript comment, not shown: Sub_1\n" + limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(commentsOf(readFileText(dir / ("out/" + c.file)), c.key), c.comments);
        EXPECT_EQ(commentsOf(readFileText(dir / ("out/" + c.file + "t")), c.key), c.comments);
    }
}

TEST(PoContext, TheSecondGamesNumbersAreNamedWithTheirSamples)
{
    TempDir dir;
    prepareDirs(dir.path(), samplegame::buildSampleGame(Game::second));

    ASSERT_EQ(runQuillmark(dir.path(), {"-oP2"}).err, "");

    const std::string text = readFileText(dir / "out/SIMON2.po");
    EXPECT_EQ(
        commentsOf(text, "0x8001"),
        "TEXT01\nspoken line: Sub_1\nitem text: item table\n"
        "shown after a number: 12, 14, 18, 20, 22, 28, 90, 92, 100, spoken by 00051, 00102-00109\n"
        "voice: 00017, 00051, 00102-00109\nsample 00017 also speaks 0x0000\n"
        "at most 1023 characters (bytes in code page 1252)\n");
}

} // namespace

} // namespace po_test
