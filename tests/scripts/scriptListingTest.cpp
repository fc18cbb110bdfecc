// SCRIPTS.TXT as the built quillmark writes it with -s, compared byte for byte: one table per
// listing group and per operand letter, the block structure, the address column (-O), CR LF
// line ends (-w) and both games.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/scriptBuilder.h"
#include "tests/scripts/analysisRun.h"

namespace testing_support {
namespace {

// Runs quillmark on small game directories built from hand-made routine bytes and compares the
// complete listing text. A RoutineListBuilder produces the bytes, gameWithRoutines puts them
// behind the game's texts, and listingOf runs the program and hands back what it wrote. For single
// instructions, checkInstructions wraps the bytes in routine 12 and expectedOneInstruction builds
// the same frame around the expected text. The later tests spell out whole listings, because they
// look at what happens between instructions, lines, routines and files. Each test builds its own
// directories, so the tests share no state and can run in any order.
GameDirBuilder gameWithRoutines(Game game, const RoutineListBuilder& routines)
{
    GameDirBuilder builder = gameWithTexts(game);
    builder.gameFileTail(routines.bytes());
    return builder;
}

// Checks the run itself before the listing is compared: nothing on the error output, the usual
// completion text and exit status 0. These are EXPECT checks, so a failed run still goes on to the
// comparison and both failures are reported.
std::string listingOf(const GameDirBuilder& game, const std::vector<std::string>& args = {"-s"})
{
    AnalysisRun run = runAnalysis(game, args);
    EXPECT_EQ(run.result.err, "");
    EXPECT_EQ(run.result.out, completedRunOutput);
    EXPECT_EQ(run.result.exitStatus, 0);
    // A missing file becomes a visible placeholder. That keeps it apart from a file that exists
    // but is empty, which some tests expect as "".
    return run.scripts.value_or("<no SCRIPTS.TXT>");
}

// The listing of routine 12 holding one line with one instruction.
std::string expectedOneInstruction(const std::string& text, bool opensBlock)
{
    // The name Sub_12 has to match the routine number that checkInstructions builds. For "done()"
    // the result is the header, the call indented by four spaces, -BREAK-, the closing brace and
    // one blank line.
    std::string listing = "Sub_12 {\n    " + text + "\n";
    // A condition's block lasts until the end of its script line, so its brace comes before
    // -BREAK- and sits at the depth of the "if".
    if (opensBlock) {
        listing += "    }\n";
    }
    return listing + "    -BREAK-\n}\n\n";
}

// One instruction and its printed form. The text has neither indentation nor line end, since
// expectedOneInstruction adds both; for a condition it includes the "if (" and the opening brace.
struct InstructionCase {
    std::string name;
    Bytes line;
    std::string text;
    // Must be true where the text ends in an opening brace, or the expected listing lacks the
    // closing one. Plain calls and assignments can leave it out.
    bool opensBlock = false;
};

// Every case gets a game directory and a program run of its own, so bytes misread in one case
// can't shift the decoding of the next. A mismatch doesn't stop the loop, and the trace gives the
// name of the failing case.
void checkInstructions(Game game, const std::vector<InstructionCase>& cases)
{
    for (const InstructionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameDirBuilder builder =
            gameWithRoutines(game, RoutineListBuilder().routine(12).line(c.line));
        // The second game has to be chosen by option, because the same opcode can have another
        // operand layout there. Writing it as "-2s" also covers two options joined behind one
        // dash.
        std::vector<std::string> args =
            game == Game::second ? std::vector<std::string>{"-2s"} : std::vector<std::string>{"-s"};
        EXPECT_EQ(listingOf(builder, args), expectedOneInstruction(c.text, c.opensBlock));
    }
}

// In these forms a direct variable prints as [5] and an indirect one as [[9]]. A number operand
// from 30000 up names a variable, so 30005 prints as [5], while 29999 stays a number. The copy
// instruction stores its source first and its target second: operands 5 and 7 print as "[7] =
// [5]". The operand of process prints as the name of the routine it runs, Sub_42, which matches
// the header of that routine in the listing.
TEST(ScriptListing, OwnFormsPrintComparisonsAssignmentsAndTheRoutineCall)
{
    checkInstructions(
        Game::first,
        {
            {"zero", instruction(11, {varOperand(5)}), "if ([5] == 0) {", true},
            {"notZero indirect", instruction(12, {indirectVarOperand(9)}), "if ([[9]] != 0) {",
             true},
            {"eq", instruction(13, {varOperand(3), numberOperand(7)}), "if ([3] == 7) {", true},
            {"notEq", instruction(14, {varOperand(3), numberOperand(-1)}), "if ([3] != -1) {",
             true},
            {"gt variable number", instruction(15, {varOperand(3), numberOperand(30005)}),
             "if ([3] > [5]) {", true},
            {"lt", instruction(16, {varOperand(3), numberOperand(29999)}), "if ([3] < 29999) {",
             true},
            {"eqf", instruction(17, {varOperand(1), varOperand(2)}), "if ([1] == [2]) {", true},
            {"notEqf indirect", instruction(18, {indirectVarOperand(1), varOperand(2)}),
             "if ([[1]] != [2]) {", true},
            {"ltf", instruction(19, {varOperand(1), varOperand(2)}), "if ([1] < [2]) {", true},
            {"gtf", instruction(20, {varOperand(1), indirectVarOperand(2)}), "if ([1] > [[2]]) {",
             true},
            {"copyff", instruction(36, {varOperand(5), varOperand(7)}), "[7] = [5]"},
            {"copyff indirect source", instruction(36, {indirectVarOperand(5), varOperand(7)}),
             "[7] = [[5]]"},
            {"clear indirect", instruction(41, {indirectVarOperand(9)}), "[[9]] = 0"},
            {"let variable number", instruction(42, {varOperand(3), numberOperand(30005)}),
             "[3] = [5]"},
            {"add", instruction(43, {varOperand(3), numberOperand(2)}), "[3] += 2"},
            {"sub", instruction(44, {varOperand(3), numberOperand(2)}), "[3] -= 2"},
            {"addf", instruction(45, {varOperand(1), varOperand(2)}), "[1] += [2]"},
            {"subf", instruction(46, {varOperand(1), varOperand(2)}), "[1] -= [2]"},
            {"mul", instruction(47, {varOperand(3), numberOperand(2)}), "[3] *= 2"},
            {"div", instruction(48, {varOperand(3), numberOperand(2)}), "[3] /= 2"},
            {"mulf", instruction(49, {varOperand(1), varOperand(2)}), "[1] *= [2]"},
            {"divf", instruction(50, {varOperand(1), varOperand(2)}), "[1] /= [2]"},
            {"mod", instruction(51, {varOperand(3), numberOperand(2)}), "[3] %= 2"},
            {"modf", instruction(52, {varOperand(1), varOperand(2)}), "[1] %= [2]"},
            {"random", instruction(53, {varOperand(4), numberOperand(10)}), "[4] = random(10)"},
            {"process", instruction(71, {numberOperand(42)}), "process(Sub_42)"},
        });
}

// Conditions without an operator form of their own print as a call inside "if (...)". The call
// style shows a direct variable operand as its bare number and an indirect one in single brackets,
// so variable 8 is "8" here but would be "[8]" in a comparison. With no operands the parentheses
// stay, as in "if (if1()) {".
TEST(ScriptListing, ConditionsOpenABlockAroundTheirCall)
{
    checkInstructions(
        Game::first,
        {
            {"at", instruction(1, {specialItemOperand(3)}), "if (at(OBJECT_ITEM)) {", true},
            {"isAt", instruction(7, {itemOperand(42), specialItemOperand(9)}),
             "if (isAt(42, MY_PARENT)) {", true},
            {"chance", instruction(23, {numberOperand(50)}), "if (chance(50)) {", true},
            {"state", instruction(27, {specialItemOperand(1), numberOperand(-5)}),
             "if (state(SUBJECT_ITEM, -5)) {", true},
            {"oflag", instruction(28, {specialItemOperand(5), indirectVarOperand(7)}),
             "if (oflag(ITEM_1, [7])) {", true},
            {"if1 without operands", instruction(77), "if (if1()) {", true},
            {"isCalled", instruction(79, {specialItemOperand(7), textOperand(1)}),
             "if (isCalled(0, \"World\")) {", true},
            {"isAdjNoun", instruction(165, {itemOperand(42), wordOperand(3), wordOperand(4)}),
             "if (isAdjNoun(42, 3, 4)) {", true},
            {"b2NotZero", instruction(169, {varOperand(8)}), "if (b2NotZero(8)) {", true},
        });
}

// Each group uses an instruction that takes the letter under test, so a wrong width also spoils
// whatever follows it on the line. For numbers the edge is 30000: 29999 prints as itself, 30000 as
// [0] and 32767 as [2767], while negative values stay numbers. Text ids below 0x8000 pick a string
// of the game file, and those from 0x8000 count through the text resources: 0x8000 is Alpha,
// 0x8002 is Gamma. One past the last string, 0x8003, prints an empty text. Sample numbers are
// padded to five digits.
TEST(ScriptListing, OperandLettersDecodeTheirWidthsAndPrintTheirForms)
{
    checkInstructions(
        Game::first,
        {
            {"B direct", instruction(62, {varOperand(254)}), "print(254)"},
            {"B indirect 0", instruction(62, {indirectVarOperand(0)}), "print([0])"},
            {"I subject", instruction(31, {specialItemOperand(1)}), "destroy(SUBJECT_ITEM)"},
            {"I object", instruction(31, {specialItemOperand(3)}), "destroy(OBJECT_ITEM)"},
            {"I item 1", instruction(31, {specialItemOperand(5)}), "destroy(ITEM_1)"},
            {"I code 7", instruction(31, {specialItemOperand(7)}), "destroy(0)"},
            {"I parent", instruction(31, {specialItemOperand(9)}), "destroy(MY_PARENT)"},
            {"I number after code 2", instruction(31, {itemOperand(42, 2)}), "destroy(42)"},
            {"I number after code 0", instruction(31, {itemOperand(4294967295u, 0)}),
             "destroy(4294967295)"},
            {"N zero", instruction(97, {numberOperand(0)}), "loadZone(0)"},
            {"N minus one", instruction(97, {numberOperand(-1)}), "loadZone(-1)"},
            {"N lowest", instruction(97, {numberOperand(-32768)}), "loadZone(-32768)"},
            {"N below variables", instruction(97, {numberOperand(29999)}), "loadZone(29999)"},
            {"N first variable", instruction(97, {numberOperand(30000)}), "loadZone([0])"},
            {"N highest", instruction(97, {numberOperand(32767)}), "loadZone([2767])"},
            {"T code 0", instruction(63, {textlessOperand(0)}), "message(-1)"},
            {"T code 3", instruction(63, {textlessOperand(3)}), "message(-3)"},
            {"T game text", instruction(63, {textOperand(0)}), "message(\"Hello\")"},
            {"T upper half ignored", instruction(63, {textOperand(1, 1, 0xFFFF)}),
             "message(\"World\")"},
            {"T first resource text", instruction(63, {textOperand(0x8000)}), "message(\"Alpha\")"},
            {"T second resource", instruction(63, {textOperand(0x8002, 2)}), "message(\"Gamma\")"},
            {"T at the last end number", instruction(63, {textOperand(0x8003)}), "message(\"\")"},
            {"S sample", instruction(67, {varOperand(2), textlessOperand(0), voiceOperand(17)}),
             "setLongText(2, -1, 00017.WAV)"},
            {"S five digits", instruction(67, {varOperand(2), textOperand(0), voiceOperand(65535)}),
             "setLongText(2, \"Hello\", 65535.WAV)"},
            {"S marker first in routine",
             instruction(67, {varOperand(2), textlessOperand(3), voiceOperand(9999)}),
             "setLongText(2, -3, 09999.WAV)"},
            {"a and n", instruction(130, {varOperand(3), wordOperand(65535), wordOperand(7)}),
             "setAdjNoun(3, 65535, 7)"},
            {"no operands", instruction(0), "?()"},
            {"done", instruction(69), "done()"},
            {"item inside numbers",
             instruction(107,
                         {numberOperand(1), numberOperand(2), numberOperand(3), numberOperand(4),
                          numberOperand(5), itemOperand(6), numberOperand(7)}),
             "addBox(1, 2, 3, 4, 5, 6, 7)"},
            {"text and voice",
             instruction(
                 162, {varOperand(1), indirectVarOperand(2), textOperand(0x8001), voiceOperand(3)}),
             "screenTextMsg(1, [2], \"Beta\", 00003.WAV)"},
        });
}

// The same opcode is read with a different operand list in each game. Number operands take two
// bytes, so reading the second game's stopAnimate(1, 2) with the first game's layout would leave
// two bytes over to be taken for further instructions.
TEST(ScriptListing, LayoutsThatDifferBetweenTheGames)
{
    // The variable operand of animate is the second of five here. The indirect case takes one byte
    // more than the direct one and checks that the numbers after it are still read from the right
    // place.
    checkInstructions(
        Game::first,
        {
            {"animate",
             concat({{98},
                     numberOperand(1),
                     varOperand(2),
                     numberOperand(3),
                     numberOperand(4),
                     numberOperand(5)}),
             "animate(1, 2, 3, 4, 5)"},
            {"animate indirect",
             concat({{98},
                     numberOperand(1),
                     indirectVarOperand(2),
                     numberOperand(3),
                     numberOperand(4),
                     numberOperand(5)}),
             "animate(1, [2], 3, 4, 5)"},
            {"stopAnimate", instruction(99, {numberOperand(1)}), "stopAnimate(1)"},
            {"playTune", instruction(127, {numberOperand(1), numberOperand(2)}), "playTune(1, 2)"},
        });
    // animate has six operands here and the variable is the third. The same-voice marker is 65535
    // in this game, where the first game uses 9999; with no earlier sample in the routine it
    // prints as an ordinary file name.
    checkInstructions(
        Game::second,
        {
            {"animate",
             concat({{98},
                     numberOperand(1),
                     numberOperand(2),
                     varOperand(3),
                     numberOperand(4),
                     numberOperand(5),
                     numberOperand(6)}),
             "animate(1, 2, 3, 4, 5, 6)"},
            {"stopAnimate", instruction(99, {numberOperand(1), numberOperand(2)}),
             "stopAnimate(1, 2)"},
            {"playTune", instruction(127, {numberOperand(1), numberOperand(2), varOperand(3)}),
             "playTune(1, 2, 3)"},
            {"isShortText", instruction(188, {varOperand(1), textOperand(0)}),
             "if (isShortText(1, \"Hello\")) {", true},
            {"clearMarks", instruction(189), "clearMarks()"},
            {"waitMark", instruction(190, {varOperand(4)}), "waitMark(4)"},
            {"marker first in routine",
             instruction(67, {varOperand(2), textlessOperand(0), voiceOperand(65535)}),
             "setLongText(2, -1, 65535.WAV)"},
        });
}

// The remembered sample lasts for one routine, not for one line. In routine 1, 17 prints as
// 00017.WAV and each 9999 after it as "-", also beyond the line end. Routine 2 starts with nothing
// to repeat, so the same 9999 prints as 09999.WAV. Forgetting the reset between routines would
// print "-" there.
TEST(ScriptListing, SameVoiceMarkerRepeatsThePreviousSampleWithinARoutine)
{
    // Keeps the variable and the text code fixed, so the calls differ in their sample number
    // alone.
    auto say = [](std::uint16_t sample) {
        return instruction(67, {varOperand(1), textlessOperand(0), voiceOperand(sample)});
    };
    RoutineListBuilder routines;
    routines.routine(1).line(concat({say(17), say(9999), say(9999)})).line(say(9999));
    routines.routine(2).line(say(9999));
    EXPECT_EQ(listingOf(gameWithRoutines(Game::first, routines)),
              "Sub_1 {\n"
              "    setLongText(1, -1, 00017.WAV)\n"
              "    setLongText(1, -1, -)\n"
              "    setLongText(1, -1, -)\n"
              "    -BREAK-\n"
              "    setLongText(1, -1, -)\n"
              "    -BREAK-\n"
              "}\n\n"
              "Sub_2 {\n"
              "    setLongText(1, -1, 09999.WAV)\n"
              "    -BREAK-\n"
              "}\n\n");
}

// Each condition moves the rest of its line one level deeper, and the line end closes the open
// blocks from the inside out. The depth must be back at the start for the next line: done() stands
// at four spaces again, although two blocks were open before it. A line without instructions still
// writes its -BREAK-.
TEST(ScriptListing, NestedConditionsIndentTheirBlocksAndCloseAtTheLineEnd)
{
    RoutineListBuilder routines;
    routines.routine(12)
        .line(concat({instruction(1, {specialItemOperand(3)}), instruction(11, {varOperand(5)}),
                      instruction(41, {varOperand(3)})}))
        .line({})
        .line(instruction(69));
    EXPECT_EQ(listingOf(gameWithRoutines(Game::first, routines)), "Sub_12 {\n"
                                                                  "    if (at(OBJECT_ITEM)) {\n"
                                                                  "        if ([5] == 0) {\n"
                                                                  "            [3] = 0\n"
                                                                  "        }\n"
                                                                  "    }\n"
                                                                  "    -BREAK-\n"
                                                                  "    -BREAK-\n"
                                                                  "    done()\n"
                                                                  "    -BREAK-\n"
                                                                  "}\n\n");
}

// The order is that of reading, not of routine numbers: the game file first, then the tables
// resources by number, which puts Sub_12 ahead of Sub_5. Routines from a resource carry its
// two-digit number after a tab, and those of the game file carry no comment. A routine without
// lines has no -BREAK-, unlike a routine with an empty line.
TEST(ScriptListing, RoutinesInReadingOrderWithTheirTablesComment)
{
    GameDirBuilder builder = gameWithTexts(Game::first);
    builder.gameFileTail(RoutineListBuilder().routine(3).routine(4).line(instruction(69)).bytes());
    // The resources not named here hold empty routine lists and add nothing to the listing, so
    // TABLES03 is followed directly by TABLES30.
    setTablesResources(
        builder,
        {
            {3,
             RoutineListBuilder().routine(12).line(instruction(63, {textOperand(0x8001)})).bytes()},
            {30, RoutineListBuilder().routine(5).bytes()},
        });
    EXPECT_EQ(listingOf(builder), "Sub_3 {\n"
                                  "}\n\n"
                                  "Sub_4 {\n"
                                  "    done()\n"
                                  "    -BREAK-\n"
                                  "}\n\n"
                                  "Sub_12 {\t// TABLES03\n"
                                  "    message(\"Beta\")\n"
                                  "    -BREAK-\n"
                                  "}\n\n"
                                  "Sub_5 {\t// TABLES30\n"
                                  "}\n\n");
}

// The expected "" means that the file was written and is empty. Had it not been written, listingOf
// would return its placeholder and the comparison would fail.
TEST(ScriptListing, EmptyRoutineListsWriteNothing)
{
    GameDirBuilder builder = gameWithTexts(Game::second);
    builder.gameFileTail(emptyRoutineList());
    EXPECT_EQ(listingOf(builder, {"-s", "-2"}), "");
}

TEST(ScriptListing, LinesOfRoutineZeroSkipSixBytes)
{
    // The skipped bytes hold values that would be line ends and unknown opcodes if decoded.
    RoutineListBuilder routines;
    // The second argument supplies the six bytes ahead of the instructions. The first of them is
    // 255, the line end code, so a decoder that didn't skip them would print a -BREAK- before
    // done().
    routines.routine(0).line(instruction(69), {255, 255, 3, 4, 255, 200});
    EXPECT_EQ(listingOf(gameWithRoutines(Game::first, routines)), "Sub_0 {\n"
                                                                  "    done()\n"
                                                                  "    -BREAK-\n"
                                                                  "}\n\n");
}

TEST(ScriptListing, ItemCountOfZeroOrBelowReadsNoItems)
{
    // The routine list follows the text block directly when the item count, taken as signed,
    // is not above 0.
    for (std::uint32_t count : {0u, 0x80000000u, 0xFFFFFFFFu}) {
        // Zero is the boundary, 0x80000000 the lowest signed value and 0xFFFFFFFF is -1. Taken as
        // unsigned, the last two would ask for billions of items and run through the routine list.
        SCOPED_TRACE(count);
        GameDirBuilder builder =
            gameWithRoutines(Game::first, RoutineListBuilder().routine(5).line(instruction(69)));
        // Changes the count alone and adds no item bytes, so reading even one item would consume
        // the start of the routine list.
        builder.itemCount(count);
        EXPECT_EQ(listingOf(builder), "Sub_5 {\n    done()\n    -BREAK-\n}\n\n");
    }
}

// With -l de the stored characters "#$%" come out as the single bytes E4, F6 and FC, the Latin-1
// codes of ä, ö and ü. The listing therefore isn't UTF-8, and the expected text has to be given as
// bytes.
TEST(ScriptListing, TextsPassThroughTheLanguageMap)
{
    GameDirBuilder builder(Game::first);
    builder.textBlock({"#$%"});
    builder.gameFileTail(
        RoutineListBuilder().routine(1).line(instruction(63, {textOperand(0)})).bytes());
    setTablesResources(builder, {});
    EXPECT_EQ(listingOf(builder, {"-s", "-l", "de"}), "Sub_1 {\n"
                                                      "    message(\"\xE4\xF6\xFC\")\n"
                                                      "    -BREAK-\n"
                                                      "}\n\n");
}

// Routine 12 of the game file: the text block "Hello", "World" is 12 bytes, so the routine
// list starts at 0x20 and the routine number at 0x22.
RoutineListBuilder sampleRoutine()
{
    RoutineListBuilder routines;
    // The addresses follow from the operand widths. The condition takes its opcode and two bytes,
    // 0x26 + 3 = 0x29; the assignment an opcode and one byte, 0x29 + 2 = 0x2b; the last call an
    // opcode and 1 + 2 + 2 bytes, 0x2b + 6 = 0x31. Changing an instruction here moves every
    // address behind it in the expected listings.
    routines.routine(12).line(concat({
        instruction(1, {specialItemOperand(3)}),                                // 0x26
        instruction(41, {varOperand(3)}),                                       // 0x29
        instruction(67, {varOperand(2), textlessOperand(0), voiceOperand(17)}), // 0x2b
    }));                                                                        // 255 at 0x31
    return routines;
}

// An address column is twelve characters wide: 0x, eight digits, a colon and a space. Lines that
// stand for bytes in the file show where those bytes start: the header its routine number, -BREAK-
// its 255. Closing braces have no bytes and get twelve spaces instead, and the blank line after a
// routine gets nothing. With -w that blank line ends in CR LF too, and the addresses stay the
// same, since they refer to the input.
TEST(ScriptListing, AddressColumnAndLineEnds)
{
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"plain",
         {"-s"},
         "Sub_12 {\n"
         "    if (at(OBJECT_ITEM)) {\n"
         "        [3] = 0\n"
         "        setLongText(2, -1, 00017.WAV)\n"
         "    }\n"
         "    -BREAK-\n"
         "}\n"
         "\n"},
        {"addresses",
         {"-sO"},
         "0x00000022: Sub_12 {\n"
         "0x00000026:     if (at(OBJECT_ITEM)) {\n"
         "0x00000029:         [3] = 0\n"
         "0x0000002b:         setLongText(2, -1, 00017.WAV)\n"
         "                }\n"
         "0x00000031:     -BREAK-\n"
         "            }\n"
         "\n"},
        {"CR LF",
         {"-s", "-w"},
         "Sub_12 {\r\n"
         "    if (at(OBJECT_ITEM)) {\r\n"
         "        [3] = 0\r\n"
         "        setLongText(2, -1, 00017.WAV)\r\n"
         "    }\r\n"
         "    -BREAK-\r\n"
         "}\r\n"
         "\r\n"},
        {"addresses and CR LF",
         {"-s", "-O", "-w"},
         "0x00000022: Sub_12 {\r\n"
         "0x00000026:     if (at(OBJECT_ITEM)) {\r\n"
         "0x00000029:         [3] = 0\r\n"
         "0x0000002b:         setLongText(2, -1, 00017.WAV)\r\n"
         "                }\r\n"
         "0x00000031:     -BREAK-\r\n"
         "            }\r\n"
         "\r\n"},
    };
    // The same routine is listed each time, so differences between the cases come from the options
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listingOf(gameWithRoutines(Game::first, sampleRoutine()), c.args), c.expected);
    }
}

TEST(ScriptListing, AddressesOfTablesRoutinesAreArchiveOffsets)
{
    // First game: 425 offset entries (1700 bytes), TEXT01 holds 11 bytes and TEXT02 6, TABLES01
    // (an empty list) 2, so TABLES02 starts at 1719 = 0x6b7.
    GameDirBuilder builder = gameWithTexts(Game::first);
    // Leaves the game file without routines, so the listing starts with the one from the archive.
    builder.gameFileTail(emptyRoutineList());
    setTablesResources(builder,
                       {{2, RoutineListBuilder().routine(7).line(instruction(69)).bytes()}});
    // The routine number lies two bytes into the list, 0x6b7 + 2 = 0x6b9, and the first
    // instruction four bytes further on at 0x6bd. done() is a single opcode byte, which puts the
    // line end at 0x6be. An address counted from the start of TABLES02 would be 0x00000002
    // instead.
    EXPECT_EQ(listingOf(builder, {"-sO"}), "0x000006b9: Sub_7 {\t// TABLES02\n"
                                           "0x000006bd:     done()\n"
                                           "0x000006be:     -BREAK-\n"
                                           "            }\n"
                                           "\n");
}

// Takes one routine from the game file and one from a tables resource, so both sources are read
// under the second game's option. The first needs the third resource string, 0x8002, and the
// second an opcode from this game's table, 189.
TEST(ScriptListing, SecondGameReadsItsOwnFiles)
{
    GameDirBuilder builder = gameWithTexts(Game::second);
    builder.gameFileTail(
        RoutineListBuilder().routine(2).line(instruction(63, {textOperand(0x8002)})).bytes());
    setTablesResources(builder,
                       {{20, RoutineListBuilder().routine(9).line(instruction(189)).bytes()}});
    EXPECT_EQ(listingOf(builder, {"-2s"}), "Sub_2 {\n"
                                           "    message(\"Gamma\")\n"
                                           "    -BREAK-\n"
                                           "}\n\n"
                                           "Sub_9 {\t// TABLES20\n"
                                           "    clearMarks()\n"
                                           "    -BREAK-\n"
                                           "}\n\n");
}

} // namespace
} // namespace testing_support
