// The opcode tables as constant data: which bytes are instructions in each game, the layouts
// that differ between the games, and the three listing groups.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/scripts/opcodeTable.h"

namespace quillmark {
namespace {

std::set<int> notInstructionsInEitherGame()
{
    std::set<int> numbers = {3,  4,  8,  9,  10, 21, 22,  24,  29,  30,  32,  34,  35,  37,  38,  39,
                             40, 54, 72, 73, 74, 75, 81,  84,  85,  86,  93,  94,  95,  105, 106, 112,
                             113, 118, 122, 123, 124, 131, 159};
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

TEST(OpcodeTable, InstructionsOfEachGame)
{
    for (int gameIndex : {0, 1}) {
        SCOPED_TRACE(gameIndex);
        std::set<int> missing = notInstructionsInEitherGame();
        if (gameIndex == 0) {
            missing.insert({188, 189, 190});
        }
        const OpcodeTable& table = OpcodeTable::forGame(gameIndex);
        for (int opcode = 0; opcode < 256; ++opcode) {
            SCOPED_TRACE(opcode);
            bool expected = missing.count(opcode) == 0;
            EXPECT_EQ(table.name(static_cast<std::uint8_t>(opcode)).has_value(), expected);
            EXPECT_EQ(table.layout(static_cast<std::uint8_t>(opcode)).has_value(), expected);
            if (auto layout = table.layout(static_cast<std::uint8_t>(opcode))) {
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
        EXPECT_EQ(OpcodeTable::forGame(0).name(opcode), c.name);
        EXPECT_EQ(OpcodeTable::forGame(1).name(opcode), c.name);
        EXPECT_EQ(OpcodeTable::forGame(0).layout(opcode), c.firstLayout);
        EXPECT_EQ(OpcodeTable::forGame(1).layout(opcode), c.secondLayout ? c.secondLayout : c.firstLayout);
    }
    EXPECT_EQ(OpcodeTable::forGame(1).name(188), "isShortText");
    EXPECT_EQ(OpcodeTable::forGame(1).layout(188), "BT");
    EXPECT_EQ(OpcodeTable::forGame(1).layout(189), "");
    EXPECT_EQ(OpcodeTable::forGame(1).layout(190), "B");
    testing_support::expectError<std::logic_error>([] { OpcodeTable::forGame(2); }, "OpcodeTable: Bad game index");
}

TEST(OpcodeTable, ListingGroups)
{
    const std::set<int> conditions = {1,  2,  5,   6,   7,   23,  25,  26,  27,  28,  77,  78,
                                      79, 80, 115, 125, 129, 142, 155, 156, 165, 168, 169, 188};
    std::set<int> ownForms = {36, 71};
    for (int n = 11; n <= 20; ++n) {
        ownForms.insert(n);
    }
    for (int n = 41; n <= 53; ++n) {
        ownForms.insert(n);
    }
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
