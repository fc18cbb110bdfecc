/*
 * Builds the scripted part of the sample game as bytes: items, the routines of the game file and
 * two TABLES resources. addSampleScripts picks the marker for a reused sample by game, has the
 * pieces built and hands them to the GameDirBuilder. The scripts name texts by id, so the
 * constants must stay in step with the lists in sampleGame.cpp. Where the two games differ in
 * operands or opcodes, the functions choose by the Game value they are given.
 */
#include "tools/samplegame/sampleScripts.h"

#include <cstdint>
#include <map>

#include "builders/scriptBuilder.h"

namespace samplegame {

using namespace builders;

using namespace builders;

namespace {

// String ids of the sample's texts: game file texts count from 0, TEXT resource texts from
// 0x8000 (TEXT01 holds four, TEXT02 two, TEXT05 three).
constexpr std::uint16_t wandText = 0;       // "Zauberstab"
constexpr std::uint16_t keyText = 1;        // "Schlüssel"
constexpr std::uint16_t sizeText = 3;       // "Größe"
constexpr std::uint16_t greetingText = 4;   // "Grüße aus dem Märchenwald!"
constexpr std::uint16_t dragonText = 6;     // "Ein Drache schläft hinter der Tür."
// Empty and long strings take ids as well: 2 and 7 are empty, 8 and 9 are the two long texts,
// which makes this one 10. A text put in before it shifts the id.
constexpr std::uint16_t endText = 10;       // "Ende"
constexpr std::uint16_t simonText = 0x8000; // "Hallo, ich bin Simon."
constexpr std::uint16_t whereText = 0x8001; // "Wo bin ich?"
constexpr std::uint16_t byeText = 0x8003;   // "Tschüß!"
// The ids run on across resources: the four strings of TEXT01 take 0x8000 to 0x8003, so TEXT02
// starts here.
constexpr std::uint16_t dwarfText = 0x8004; // "Der Zwerg öffnet die Tür."
constexpr std::uint16_t niceText = 0x8005;  // "Schön hier."
// 0x8000 + 4 + 2 + 2: TEXT05 starts at 0x8006 with an empty string, and withLong puts the long one
// at 0x8007, ahead of this text.
constexpr std::uint16_t fiveText = 0x8008;  // "Fünf"

// Opcodes used below.
enum : std::uint8_t {
    opAt = 1,
    opCarried = 5,
    opZero = 11,
    opNotZero = 12,
    opEq = 13,
    opGt = 15,
    opEqf = 17,
    opLtf = 19,
    opChance = 23,
    opState = 27,
    opCopyff = 36,
    opClear = 41,
    opLet = 42,
    opAdd = 43,
    opSubf = 46,
    opMul = 47,
    opDivf = 50,
    opRandom = 53,
    opDestroy = 31,
    opSetState = 61,
    opMessage = 63,
    opSetLongText = 67,
    opDone = 69,
    opProcess = 71,
    opIf1 = 77,
    opIsCalled = 79,
    opDebug = 82,
    opAnimate = 98,
    opDefWindow = 101,
    opAddBox = 107,
    opIsClass = 115,
    opPlayTune = 127,
    opSetAdjNoun = 130,
    opGetOValue = 157,
    opScreenTextMsg = 162,
    opIsAdjNoun = 165,
    opIsShortText = 188,
    opWaitMark = 190,
};

// Four items for either game, joined in order; the count that addSampleScripts sets must match.
// The first has no properties at all, and only the contents of the last two depend on the game.
Bytes items(Game game)
{
    ItemBuilder plain;
    ItemBuilder simon;
    simon.groupProperty(0x5).textProperty(0x201, simonText, 301);
    ItemBuilder sources;
    ItemBuilder more;
    if (game == Game::first) {
        // The first game's numbered records speak "1Größe" to "44Größe".
        sources.textProperty(0x301, sizeText, 302);
        more.textProperty(0x201, keyText, 303).textProperty(0x001, greetingText);
    } else {
        // Keys 92, 97 and 116 name the second game's three numbered sources; 99 is ignored.
        sources.textProperty(0x301, sizeText, 92).textProperty(0x301, whereText, 97);
        more.textProperty(0x301, endText, 116)
            .textProperty(0x301, keyText, 99)
            .textProperty(0x201, keyText, 303);
    }
    return concat({plain.bytes(), simon.bytes(), sources.bytes(), more.bytes()});
}

// One instruction that gives a text its sample number. The window goes in as a variable operand,
// not as a plain number, and sample may also be the game's marker for reusing a sample.
Bytes sayLong(std::uint8_t window, std::uint16_t text, std::uint16_t sample)
{
    return instruction(opSetLongText,
                       {varOperand(window), textOperand(text), voiceOperand(sample)});
}

Bytes gameFileRoutines(Game game, std::uint16_t sameVoice)
{
    RoutineListBuilder routines;
    // Lines of routine 0 start with six bytes the listing skips.
    routines.routine(0).line(instruction(opDone), {0, 1, 0, 2, 0, 3});

    // The marker sameVoice follows sample 17 in the first line and sample 18, twice in a row, in
    // the second. The texts come from both sides: wandText from the game file, whereText and
    // dwarfText from TEXT resources.
    routines.routine(1)
        .line(concat({
            instruction(opAt, {specialItemOperand(3)}),
            instruction(opZero, {varOperand(5)}),
            instruction(opClear, {varOperand(3)}),
            sayLong(2, wandText, 17),
            instruction(opScreenTextMsg, {varOperand(1), indirectVarOperand(2),
                                          textOperand(whereText), voiceOperand(sameVoice)}),
        }))
        .line(concat({
            instruction(opMessage, {textOperand(dwarfText)}),
            sayLong(1, greetingText, 18),
            sayLong(1, dragonText, sameVoice),
            sayLong(1, simonText, sameVoice),
        }))
        .line(concat({
            instruction(opIsAdjNoun, {itemOperand(42), wordOperand(3), wordOperand(4)}),
            instruction(opProcess, {numberOperand(2)}),
        }));

    // The operands must fit the game: five for the first, six for the second, whose third is an
    // indirect variable. One too few or too many would shift the bytes that follow.
    Bytes animate =
        game == Game::first
            ? instruction(opAnimate, {numberOperand(1), varOperand(2), numberOperand(3),
                                      numberOperand(4), numberOperand(5)})
            : instruction(opAnimate, {numberOperand(1), numberOperand(2), indirectVarOperand(3),
                                      numberOperand(4), numberOperand(5), numberOperand(6)});
    Bytes playTune =
        game == Game::first
            ? instruction(opPlayTune, {numberOperand(1), numberOperand(0)})
            : instruction(opPlayTune, {numberOperand(1), numberOperand(0), varOperand(1)});
    // Arithmetic with direct and indirect variables, then a line with the game's own operand
    // layouts, a line with no instruction, and a line of extreme values: -32768 and 32767 as
    // numbers, 65535 as a word, 4294967295 as an item.
    routines.routine(2)
        .line(concat({
            instruction(opCopyff, {indirectVarOperand(5), varOperand(7)}),
            instruction(opLet, {varOperand(3), numberOperand(30005)}),
            instruction(opAdd, {varOperand(3), numberOperand(-1)}),
            instruction(opMul, {indirectVarOperand(4), numberOperand(30000)}),
            instruction(opSubf, {varOperand(1), varOperand(2)}),
            instruction(opDivf, {varOperand(1), indirectVarOperand(2)}),
            instruction(opRandom, {varOperand(9), numberOperand(100)}),
        }))
        .line(concat(
            {instruction(opChance, {numberOperand(50)}), instruction(opIf1), animate, playTune}))
        .line({})
        .line(concat({
            instruction(opDefWindow,
                        {varOperand(1), numberOperand(0), numberOperand(0), numberOperand(320),
                         numberOperand(200), numberOperand(-32768), numberOperand(32767)}),
            instruction(opAddBox,
                        {numberOperand(1), numberOperand(2), numberOperand(3), numberOperand(4),
                         numberOperand(5), specialItemOperand(9), numberOperand(6)}),
            instruction(opSetAdjNoun, {varOperand(8), wordOperand(12), wordOperand(65535)}),
            instruction(opSetState, {itemOperand(4294967295u), numberOperand(2)}),
            instruction(opDebug, {indirectVarOperand(0)}),
        }));
    // A routine without a single line, which is a different case from the empty line in routine 2.
    routines.routine(3);
    return routines.bytes();
}

// Keyed by resource number. 1 and 3 are filled and 2 is left out, so the numbers have a gap;
// routine numbers do not rise with them either, as resource 1 holds 100 and 101 and resource 3
// holds 7.
std::map<int, Bytes> tablesResources(Game game, std::uint16_t sameVoice)
{
    RoutineListBuilder first;
    first.routine(100)
        .line(concat({
            instruction(opCarried, {itemOperand(7)}),
            instruction(opState, {specialItemOperand(1), numberOperand(2)}),
            instruction(opEq, {varOperand(10), numberOperand(1)}),
            instruction(opMessage, {textOperand(byeText)}),
            instruction(opDestroy, {specialItemOperand(1)}),
        }))
        .line(concat({
            // The marker at a routine's start has no sample to reuse: it stands for itself.
            sayLong(3, niceText, sameVoice),
            sayLong(3, niceText, 20),
            instruction(opMessage, {textlessOperand(0)}),
            sayLong(3, fiveText, sameVoice),
        }));
    // Refers to keyText, a game file string, from a TABLES resource, just as the game file's
    // routines refer to archive strings.
    first.routine(101).line(concat({
        instruction(opIsCalled, {specialItemOperand(5), textOperand(keyText)}),
        instruction(opGt, {indirectVarOperand(6), numberOperand(30003)}),
        instruction(opEqf, {varOperand(1), indirectVarOperand(2)}),
        instruction(opGetOValue, {specialItemOperand(3), varOperand(4), varOperand(5)}),
    }));

    RoutineListBuilder third;
    // Opcodes used for one game only: a single instruction for the first, two for the second,
    // joined so that the line below can take either as one piece.
    Bytes gameOnly =
        game == Game::first
            ? instruction(opIsClass, {specialItemOperand(7), varOperand(3)})
            : concat({instruction(opIsShortText, {varOperand(1), textOperand(fiveText)}),
                      instruction(opWaitMark, {varOperand(2)})});
    third.routine(7).line(concat({
        instruction(opNotZero, {varOperand(11)}),
        instruction(opLtf, {varOperand(1), varOperand(2)}),
        gameOnly,
    }));
    return {{1, first.bytes()}, {3, third.bytes()}};
}

} // namespace

void addSampleScripts(GameDirBuilder& builder)
{
    const Game game = builder.game();
    // The number that stands for "the same sample as before" differs by game, so it is chosen once
    // here and passed to both routine builders.
    const std::uint16_t sameVoice = game == Game::first ? 9999 : 65535;
    // buildSampleGame has set the count to 0 before this call, so this one must come later; it has
    // to equal the number of items that items() joins.
    builder.itemCount(4);
    // The items go first and the routines directly after them, as one run of bytes.
    builder.gameFileTail(concat({items(game), gameFileRoutines(game, sameVoice)}));
    setTablesResources(builder, tablesResources(game, sameVoice));
}

} // namespace samplegame
