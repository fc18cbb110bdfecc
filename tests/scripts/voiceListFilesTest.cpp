// WAV2TXT.TXT and TXT2WAV.TXT as the built quillmark writes them with -v and -V: records from
// items, from voice operands (with the same-voice marker) and the numbered records of each game.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/scriptBuilder.h"
#include "tests/scripts/analysisRun.h"

namespace testing_support {
namespace {

Bytes say(Bytes text, std::uint16_t sample)
{
    return instruction(67, {varOperand(1), std::move(text), voiceOperand(sample)});
}

// First game. Items: "Count" (id 2) is the numbered source and sample 40; "Alpha" (0x8000) is
// sample 17; two properties without a pairing. Routines pair Hello with 17, World with a reuse
// of 17, Beta with 5000 (not below the voice count 4200), Gamma with the marker at a routine's
// start (9999, also too high), Hello with no sample, and Hello with 17 again from TABLES01.
GameDirBuilder firstGame()
{
    GameDirBuilder builder(Game::first);
    builder.textBlock({"Hello", "World", "Count"});
    builder.textResource(1, {"Alpha", "Beta"});
    builder.textResource(2, {"Gamma"});
    Bytes items = concat({
        ItemBuilder().textProperty(0x301, 2, 40).bytes(),
        ItemBuilder().groupProperty(0x4).textProperty(0x201, 0x8000, 17).bytes(),
        ItemBuilder().textProperty(0x200, 0, 55).textProperty(0x001, 1).bytes(),
    });
    RoutineListBuilder routines;
    routines.routine(1).line(concat({
        say(textOperand(0), 17),
        say(textOperand(1), 9999),
        instruction(63, {textOperand(0x8001)}),
        instruction(162, {varOperand(1), varOperand(2), textlessOperand(3), voiceOperand(5000)}),
    }));
    routines.routine(2).line(concat({say(textOperand(0x8002), 9999), say(textOperand(0), 0)}));
    builder.itemCount(3).gameFileTail(concat({items, routines.bytes()}));
    setTablesResources(
        builder, {{1, RoutineListBuilder().routine(3).line(say(textOperand(0), 17)).bytes()}});
    return builder;
}

std::string firstGameNumberedLines()
{
    std::string lines;
    for (int k = 1; k <= 44; ++k) {
        lines += "[0" + std::to_string(3550 + k) + "] (G 3)    " + std::to_string(k) + "Count\n";
    }
    return lines;
}

TEST(VoiceListFiles, FirstGameBothLists)
{
    AnalysisRun run = runAnalysis(firstGame(), {"-vV"});
    EXPECT_EQ(run.result.err, "");
    EXPECT_EQ(run.result.out, completedRunOutput);
    EXPECT_EQ(run.result.exitStatus, 0);
    EXPECT_FALSE(run.scripts.has_value());
    EXPECT_EQ(run.wav2txt, "[00017] (S 1)    Alpha\n"
                           "[00017] (G 1)    Hello\n"
                           "[ ... ] (G 2)    World\n"
                           "[00040] (G 3)    Count\n" +
                               firstGameNumberedLines());
    // Sorted by string id from the order the sample list left.
    EXPECT_EQ(run.txt2wav, "[     ] (G 1)    Hello\n"
                           "[00017] (G 1)    Hello\n"
                           "[00017] (G 2)    World\n"
                           "[00040] (G 3)    Count\n" +
                               firstGameNumberedLines() +
                               "[00017] (S 1)    Alpha\n"
                               "[05000] (S 2)    Beta\n"
                               "[09999] (S 3)    Gamma\n");
}

TEST(VoiceListFiles, TextListAloneKeepsReadingOrderAmongEqualIds)
{
    AnalysisRun run = runAnalysis(firstGame(), {"-V"});
    EXPECT_EQ(run.result.err, "");
    EXPECT_FALSE(run.wav2txt.has_value());
    // Hello with 17 from routine 1 and from TABLES01 are not neighbours: each is written.
    EXPECT_EQ(run.txt2wav, "[00017] (G 1)    Hello\n"
                           "[     ] (G 1)    Hello\n"
                           "[00017] (G 1)    Hello\n"
                           "[00017] (G 2)    World\n"
                           "[00040] (G 3)    Count\n" +
                               firstGameNumberedLines() +
                               "[00017] (S 1)    Alpha\n"
                               "[05000] (S 2)    Beta\n"
                               "[09999] (S 3)    Gamma\n");
}

TEST(VoiceListFiles, ListingAndListsInOneRun)
{
    AnalysisRun run = runAnalysis(firstGame(), {"-s", "-v"});
    EXPECT_EQ(run.result.err, "");
    ASSERT_TRUE(run.scripts.has_value());
    EXPECT_NE(run.scripts->find("    setLongText(1, \"World\", -)\n"), std::string::npos);
    EXPECT_NE(run.scripts->find("    screenTextMsg(1, 2, -3, 05000.WAV)\n"), std::string::npos);
    EXPECT_TRUE(run.wav2txt.has_value());
    EXPECT_FALSE(run.txt2wav.has_value());
}

// Second game. Items set the three numbered sources by their keys (92: Count, 97: One,
// 116: Two), ignore key 99, and pair World with 300, Alpha with 12499 and Beta with 12500 (the
// voice count). The routine pairs Hello with the marker 65535 at its start, World with 7 and
// Gamma with a reuse of 7.
GameDirBuilder secondGame()
{
    GameDirBuilder builder(Game::second);
    builder.textBlock({"Hello", "World", "Count", "One", "Two"});
    builder.textResource(1, {"Alpha", "Beta"});
    builder.textResource(2, {"Gamma"});
    Bytes items = concat({
        ItemBuilder().textProperty(0x301, 2, 92).textProperty(0x301, 3, 97).bytes(),
        ItemBuilder()
            .textProperty(0x301, 4, 116)
            .textProperty(0x301, 0, 99)
            .textProperty(0x301, 1, 300)
            .bytes(),
        ItemBuilder().textProperty(0x201, 0x8000, 12499).textProperty(0x201, 0x8001, 12500).bytes(),
    });
    RoutineListBuilder routines;
    routines.routine(6).line(concat(
        {say(textOperand(0), 65535), say(textOperand(1), 7), say(textOperand(0x8002), 65535)}));
    builder.itemCount(3).gameFileTail(concat({items, routines.bytes()}));
    setTablesResources(builder, {});
    return builder;
}

TEST(VoiceListFiles, SecondGameSampleList)
{
    AnalysisRun run = runAnalysis(secondGame(), {"-2", "-v", "-w"});
    EXPECT_EQ(run.result.err, "");
    EXPECT_EQ(run.wav2txt, "[00007] (G 2)    World\r\n"
                           "[ ... ] (S 3)    Gamma\r\n"
                           "[00009] (G 3)    1Count\r\n"
                           "[00051] (G 4)    100One\r\n"
                           "[00100] (G 3)    2Count\r\n"
                           "[00101] (G 3)    3Count\r\n"
                           "[00102] (G 4)    92One\r\n"
                           "[00103] (G 4)    90One\r\n"
                           "[00104] (G 4)    28One\r\n"
                           "[00105] (G 4)    22One\r\n"
                           "[00106] (G 4)    20One\r\n"
                           "[00107] (G 4)    18One\r\n"
                           "[00108] (G 4)    14One\r\n"
                           "[00109] (G 4)    12One\r\n"
                           "[00116] (G 5)    1Two\r\n"
                           "[00117] (G 5)    2Two\r\n"
                           "[00118] (G 5)    3Two\r\n"
                           "[00300] (G 2)    World\r\n"
                           "[12499] (S 1)    Alpha\r\n");
}

TEST(VoiceListFiles, SecondGameTextList)
{
    AnalysisRun run = runAnalysis(secondGame(), {"-2V"});
    EXPECT_EQ(run.result.err, "");
    EXPECT_EQ(run.txt2wav, "[65535] (G 1)    Hello\n"
                           "[00300] (G 2)    World\n"
                           "[00007] (G 2)    World\n"
                           "[00009] (G 3)    1Count\n"
                           "[00100] (G 3)    2Count\n"
                           "[00101] (G 3)    3Count\n"
                           "[00109] (G 4)    12One\n"
                           "[00108] (G 4)    14One\n"
                           "[00107] (G 4)    18One\n"
                           "[00106] (G 4)    20One\n"
                           "[00105] (G 4)    22One\n"
                           "[00104] (G 4)    28One\n"
                           "[00103] (G 4)    90One\n"
                           "[00102] (G 4)    92One\n"
                           "[00051] (G 4)    100One\n"
                           "[00116] (G 5)    1Two\n"
                           "[00117] (G 5)    2Two\n"
                           "[00118] (G 5)    3Two\n"
                           "[12499] (S 1)    Alpha\n"
                           "[12500] (S 2)    Beta\n"
                           "[00007] (S 3)    Gamma\n");
}

TEST(VoiceListFiles, NumberedSourceNeverSetIsLookedUpAsFFFF)
{
    // First game with no numbered source: 0xFFFF names TEXT string 0x7FFF, beyond the last end
    // number 3, so the lists are not written.
    GameDirBuilder builder(Game::first);
    builder.textBlock({"Hello"});
    builder.textResource(1, {"Alpha", "Beta", "Gamma"});
    builder.gameFileTail(emptyRoutineList());
    setTablesResources(builder, {});
    AnalysisRun run = runAnalysis(builder, {"-v"});
    EXPECT_EQ(run.result.err, "ERROR: Bad string id\n");
    EXPECT_EQ(run.result.exitStatus, 1);
    EXPECT_FALSE(run.wav2txt.has_value());
}

TEST(VoiceListFiles, ItemTextsAreLookedUpOnlyForTheLists)
{
    GameDirBuilder builder(Game::first);
    builder.textBlock({"Hello"});
    builder.itemCount(1).gameFileTail(
        concat({ItemBuilder().textProperty(0x301, 0x7000, 17).bytes(), emptyRoutineList()}));
    setTablesResources(builder, {});
    AnalysisRun listing = runAnalysis(builder, {"-s"});
    EXPECT_EQ(listing.result.err, "");
    EXPECT_EQ(listing.scripts, "");
    AnalysisRun lists = runAnalysis(builder, {"-v"});
    EXPECT_EQ(lists.result.err, "ERROR: Bad string Id in func 0x0: 0x7000\n");
}

TEST(VoiceListFiles, TextIdCarriesOverRoutinesAndIntoTheTables)
{
    // The last text read anywhere before a voice pairs with it: World from routine 1 pairs with
    // the voices of routine 2 and of TABLES01, which read no text of their own.
    GameDirBuilder builder(Game::first);
    builder.textBlock({"Hello", "World", "Count"});
    builder.itemCount(1);
    RoutineListBuilder routines;
    routines.routine(1).line(instruction(63, {textOperand(1)}));
    routines.routine(2).line(say(textlessOperand(0), 30));
    builder.gameFileTail(concat({ItemBuilder().textProperty(0x101, 2).bytes(), routines.bytes()}));
    setTablesResources(
        builder, {{1, RoutineListBuilder().routine(3).line(say(textlessOperand(3), 31)).bytes()}});
    AnalysisRun run = runAnalysis(builder, {"-v"});
    EXPECT_EQ(run.result.err, "");
    EXPECT_EQ(run.wav2txt, "[00030] (G 2)    World\n"
                           "[00031] (G 2)    World\n" +
                               firstGameNumberedLines());
}

TEST(VoiceListFiles, TextListMergesRepeatsOnceTheyAreCleared)
{
    // Sample 17 said twice with Hello, the second time as a reuse: two lines by sample, one by
    // text once the repeat counts are cleared.
    GameDirBuilder builder(Game::first);
    builder.textBlock({"Hello", "World", "Count"});
    builder.itemCount(1);
    RoutineListBuilder routines;
    routines.routine(1).line(concat({say(textOperand(0), 17), say(textlessOperand(0), 9999)}));
    builder.gameFileTail(concat({ItemBuilder().textProperty(0x101, 2).bytes(), routines.bytes()}));
    setTablesResources(builder, {});
    AnalysisRun run = runAnalysis(builder, {"-v", "-V"});
    EXPECT_EQ(run.result.err, "");
    EXPECT_EQ(run.wav2txt, "[ ... ] (G 1)    Hello\n" + firstGameNumberedLines());
    EXPECT_EQ(run.txt2wav, "[00017] (G 1)    Hello\n" + firstGameNumberedLines());
}

// Every output is looked at before the first is written.
TEST(VoiceListFiles, ListThatCannotBeWrittenIsRefusedBeforeEitherIsWritten)
{
    TempDir dir;
    firstGame().write(dir / "game");
    std::filesystem::create_directories(dir / "out" / "TXT2WAV.TXT");
    ProgramResult result = runQuillmarkIn(dir.path(), {"-vV", "-p", "game", "-d", "out"});
    EXPECT_EQ(result.out, banner);
    EXPECT_EQ(result.err, "ERROR: Can't write to out/TXT2WAV.TXT\n" + outputIsADirectory);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "WAV2TXT.TXT"));
}

} // namespace
} // namespace testing_support
