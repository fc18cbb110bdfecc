// The opcode tables as constant data: which bytes are instructions in each game, the layouts
// that differ between the games, and the three listing groups.

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/scripts/opcodeTable.h"

namespace quillmark {
namespace {

// The single numbers make 39 and the three ranges add 7, 5 and 65, so 116 of the 256 byte values
// are left out and 140 remain. The numbers 188 to 190 are not in the set, because the second game
// uses them.
std::set<int> notInstructionsInEitherGame()
{
    std::set<int> numbers = {3,  4,  8,  9,   10,  21,  22,  24,  29,  30,  32,  34,  35,
                             37, 38, 39, 40,  54,  72,  73,  74,  75,  81,  84,  85,  86,
                             93, 94, 95, 105, 106, 112, 113, 118, 122, 123, 124, 131, 159};
    for (int n = 144; n <= 150; ++n) {
        numbers.insert(n);
    }
    for (int n = 170; n <= 174; ++n) {
        numbers.insert(n);
    }
    for (int n = 191; n <= 255; ++n) {
        numbers.insert(n);
    }
    return numbers;
}

// Goes through all 256 byte values, so an entry too many fails just as a missing one does. Name
// and layout must be present or absent together.
TEST(OpcodeTable, InstructionsOfEachGame)
{
    for (Game game : {Game::first, Game::second}) {
        SCOPED_TRACE(static_cast<int>(game));
        std::set<int> missing = notInstructionsInEitherGame();
        if (game == Game::first) {
            // This leaves the first game 137 instructions against the 140 of the second.
            missing.insert({188, 189, 190});
        }
        const OpcodeTable& table = OpcodeTable::forGame(game);
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
        // not end.
        for (int opcode = 0; opcode < 256; ++opcode) {
            SCOPED_TRACE(opcode);
            bool expected = missing.count(opcode) == 0;
            EXPECT_EQ(table.name(static_cast<std::uint8_t>(opcode)).has_value(), expected);
            EXPECT_EQ(table.layout(static_cast<std::uint8_t>(opcode)).has_value(), expected);
            if (auto layout = table.layout(static_cast<std::uint8_t>(opcode))) {
                // These seven letters are the operand kinds a layout may use. An empty layout
                // passes too, since a search in an empty text also gives npos.
                EXPECT_EQ(layout->find_first_not_of("BINSTan"), std::string_view::npos);
            }
        }
    }
}

TEST(OpcodeTable, NamesAndLayouts)
{
    struct Case {
        int opcode;
        const char* name;
        const char* firstLayout;
        const char* secondLayout; // nullptr: the same as the first game's
    };
    // The layouts differ between the games in three of these rows: the second game puts one more N
    // in front for 98 and 99, and a B at the end for 127. Opcodes 0 and 187 have the empty layout,
    // which is still a layout.
    const std::vector<Case> cases = {
        {0, "?", "", nullptr},
        {7, "isAt", "II", nullptr},
        {67, "setLongText", "BTS", nullptr},
        {71, "process", "N", nullptr},
        {98, "animate", "NBNNN", "NNBNNN"},
        {99, "stopAnimate", "N", "NN"},
        {101, "defWindow", "BNNNNNN", nullptr},
        {107, "addBox", "NNNNNIN", nullptr},
        {127, "playTune", "NN", "NNB"},
        {130, "setAdjNoun", "Ban", nullptr},
        {162, "screenTextMsg", "BBTS", nullptr},
        {165, "isAdjNoun", "Ian", nullptr},
        {178, "getPathPosn", "NNBB", nullptr},
        {187, "specialFade", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto opcode = static_cast<std::uint8_t>(c.opcode);
        // An optional without a value doesn't equal any text, not even "", so these comparisons
        // also fail when the entry is absent.
        EXPECT_EQ(OpcodeTable::forGame(Game::first).name(opcode), c.name);
        EXPECT_EQ(OpcodeTable::forGame(Game::second).name(opcode), c.name);
        EXPECT_EQ(OpcodeTable::forGame(Game::first).layout(opcode), c.firstLayout);
        EXPECT_EQ(OpcodeTable::forGame(Game::second).layout(opcode),
                  c.secondLayout ? c.secondLayout : c.firstLayout);
    }
    // These three stand outside the table because the loop asks both games for the same name, and
    // the first game has none here.
    EXPECT_EQ(OpcodeTable::forGame(Game::second).name(188), "isShortText");
    EXPECT_EQ(OpcodeTable::forGame(Game::second).layout(188), "BT");
    EXPECT_EQ(OpcodeTable::forGame(Game::second).layout(189), "");
    EXPECT_EQ(OpcodeTable::forGame(Game::second).layout(190), "B");
}

// Every instruction of both games, written down apart from the program's table: "opcode name
// layout", or "opcode name first-game layout / second-game layout"; "-" is the empty layout.
// 188 to 190 are instructions of the second game only.
TEST(OpcodeTable, EveryInstructionOfBothGames)
{
    // When an instruction changes, its row must be edited by hand along with the program's table;
    // taking the rows from that table would make the test compare it with itself.
    const std::vector<std::string> rows = {
        "0 ? -",
        "1 at I",
        "2 notAt I",
        "5 carried I",
        "6 notCarried I",
        "7 isAt II",
        "11 zero B",
        "12 notZero B",
        "13 eq BN",
        "14 notEq BN",
        "15 gt BN",
        "16 lt BN",
        "17 eqf BB",
        "18 notEqf BB",
        "19 ltf BB",
        "20 gtf BB",
        "23 chance N",
        "25 isRoom I",
        "26 isObject I",
        "27 state IN",
        "28 oflag IB",
        "31 destroy I",
        "33 place II",
        "36 copyff BB",
        "41 clear B",
        "42 let BN",
        "43 add BN",
        "44 sub BN",
        "45 addf BB",
        "46 subf BB",
        "47 mul BN",
        "48 div BN",
        "49 mulf BB",
        "50 divf BB",
        "51 mod BN",
        "52 modf BB",
        "53 random BN",
        "55 goto I",
        "56 oset IB",
        "57 oclear IB",
        "58 putBy II",
        "59 inc I",
        "60 dec I",
        "61 setState IN",
        "62 print B",
        "63 message T",
        "64 msg T",
        "65 addTextBox NNNNNB",
        "66 setShortText BT",
        "67 setLongText BTS",
        "68 end T",
        "69 done -",
        "70 printLongText B",
        "71 process N",
        "76 when NN",
        "77 if1 -",
        "78 if2 -",
        "79 isCalled IT",
        "80 is II",
        "82 debug B",
        "83 rescan -",
        "87 comment T",
        "88 haltAnimation -",
        "89 restartAnimation -",
        "90 getParent IB",
        "91 getNext IB",
        "92 getChildren IB",
        "96 picture NB",
        "97 loadZone N",
        "98 animate NBNNN / NNBNNN",
        "99 stopAnimate N / NN",
        "100 killAnimate -",
        "101 defWindow BNNNNNN",
        "102 window B",
        "103 cls -",
        "104 closeWindow B",
        "107 addBox NNNNNIN",
        "108 delBox N",
        "109 enableBox N",
        "110 disableBox N",
        "111 moveBox NNN",
        "114 doIcons IB",
        "115 isClass IB",
        "116 setClass IB",
        "117 unsetClass IB",
        "119 waitSync N",
        "120 sync N",
        "121 defObj BI",
        "125 here I",
        "126 doClassIcons IBB",
        "127 playTune NN / NNB",
        "128 waitEndTune N",
        "129 ifEndTune N",
        "130 setAdjNoun Ban",
        "132 saveUserGame -",
        "133 loadUserGame -",
        "134 stopTune -",
        "135 pauseGame -",
        "136 copysf IB",
        "137 restoreIcons B",
        "138 freezeZones -",
        "139 placeNoIcons II",
        "140 clearTimers -",
        "141 setDollar BI",
        "142 isBox N",
        "143 doTable I",
        "151 storeItem BI",
        "152 getItem BB",
        "153 bSet B",
        "154 bClear B",
        "155 bZero B",
        "156 bNotZero B",
        "157 getOValue IBB",
        "158 setOValue IBN",
        "160 ink B",
        "161 screenTextBox BNBN",
        "162 screenTextMsg BBTS",
        "163 playEffect N",
        "164 getDollar2 -",
        "165 isAdjNoun Ian",
        "166 b2Set B",
        "167 b2Clear B",
        "168 b2Zero B",
        "169 b2NotZero B",
        "175 lockZones -",
        "176 unlockZones -",
        "177 screenTextPObj BBI",
        "178 getPathPosn NNBB",
        "179 scnTxtLongText BBB",
        "180 mouseOn -",
        "181 mouseOff -",
        "182 loadBeard -",
        "183 unloadBeard -",
        "184 unloadZone N",
        "185 loadStrings N",
        "186 unfreezeZones -",
        "187 specialFade -",
        "188 isShortText BT",
        "189 clearMarks -",
        "190 waitMark B",
    };
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        std::istringstream fields(row);
        int opcode = 0;
        std::string name;
        std::string first;
        std::string slash;
        std::string second;
        // Fields are split at blanks. "98 animate NBNNN / NNBNNN" fills all five, while "7 isAt
        // II" runs out after the third and leaves slash and second empty. This is why an empty
        // layout is written as "-": a blank would leave no field to read.
        fields >> opcode >> name >> first >> slash >> second;
        if (slash.empty()) {
            // Without a slash the one layout holds for both games.
            second = first;
        }
        auto byte = static_cast<std::uint8_t>(opcode);
        for (Game game : {Game::first, Game::second}) {
            SCOPED_TRACE(static_cast<int>(game));
            // That the first game lacks these three is checked in InstructionsOfEachGame, so here
            // they are passed over.
            if (game == Game::first && opcode >= 188) {
                continue;
            }
            const std::string& layout = game == Game::first ? first : second;
            EXPECT_EQ(OpcodeTable::forGame(game).name(byte), name);
            EXPECT_EQ(OpcodeTable::forGame(game).layout(byte), layout == "-" ? "" : layout);
        }
    }
    // The loop checks just the rows it finds, so a deleted row would go unnoticed without this
    // count. It equals the 256 byte values less the 116 of notInstructionsInEitherGame.
    EXPECT_EQ(rows.size(), 140u);
}

TEST(OpcodeTable, ListingGroups)
{
    // The group is asked for without a game, so 188 is a condition here even though the first game
    // has no such instruction.
    const std::set<int> conditions = {1,  2,  5,   6,   7,   23,  25,  26,  27,  28,  77,  78,
                                      79, 80, 115, 125, 129, 142, 155, 156, 165, 168, 169, 188};
    // Besides copyff and process, the own forms are two runs of numbers: 11 to 20 are the
    // comparisons from zero to gtf, and 41 to 53 the assignments and arithmetic from clear to
    // random.
    std::set<int> ownForms = {36, 71};
    for (int n = 11; n <= 20; ++n) {
        ownForms.insert(n);
    }
    for (int n = 41; n <= 53; ++n) {
        ownForms.insert(n);
    }
    // Byte values that are no instruction have a group as well: 3 and 255 are in neither set and
    // are expected as calls. The two sets share no number, so the order of the two lookups doesn't
    // affect the result.
    for (int opcode = 0; opcode < 256; ++opcode) {
        SCOPED_TRACE(opcode);
        ListingGroup expected = conditions.count(opcode) ? ListingGroup::condition
                                : ownForms.count(opcode) ? ListingGroup::ownForm
                                                         : ListingGroup::call;
        EXPECT_EQ(listingGroup(static_cast<std::uint8_t>(opcode)), expected);
    }
}

} // namespace
} // namespace quillmark
