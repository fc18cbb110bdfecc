/*
 * Holds the instruction names and operand layouts of both games and sorts opcodes into listing
 * groups. Each game's table starts from the shared definitions and adds that game's own, giving
 * 256 entries indexed directly by the opcode byte. The listing groups come from a separate array
 * that serves both games and does not consult those tables. Tables and groups are built on first
 * use and stay unchanged afterwards.
 */
#include "texttool/scripts/opcodeTable.h"

#include <stdexcept>

namespace quillmark {

namespace {

// One row of the lists below. An empty layout means an instruction without operands; a byte that
// has no row at all ends up with null pointers instead, and the lookups tell the two apart.
struct Definition {
    std::uint8_t opcode;
    const char* name;
    const char* layout;
};

// The instructions both games share with the same layout.
constexpr Definition sharedDefinitions[] = {
    {0, "?", ""},
    {1, "at", "I"},
    {2, "notAt", "I"},
    {5, "carried", "I"},
    {6, "notCarried", "I"},
    {7, "isAt", "II"},
    {11, "zero", "B"},
    {12, "notZero", "B"},
    {13, "eq", "BN"},
    {14, "notEq", "BN"},
    {15, "gt", "BN"},
    {16, "lt", "BN"},
    {17, "eqf", "BB"},
    {18, "notEqf", "BB"},
    {19, "ltf", "BB"},
    {20, "gtf", "BB"},
    {23, "chance", "N"},
    {25, "isRoom", "I"},
    {26, "isObject", "I"},
    {27, "state", "IN"},
    {28, "oflag", "IB"},
    {31, "destroy", "I"},
    {33, "place", "II"},
    {36, "copyff", "BB"},
    {41, "clear", "B"},
    {42, "let", "BN"},
    {43, "add", "BN"},
    {44, "sub", "BN"},
    {45, "addf", "BB"},
    {46, "subf", "BB"},
    {47, "mul", "BN"},
    {48, "div", "BN"},
    {49, "mulf", "BB"},
    {50, "divf", "BB"},
    {51, "mod", "BN"},
    {52, "modf", "BB"},
    {53, "random", "BN"},
    {55, "goto", "I"},
    {56, "oset", "IB"},
    {57, "oclear", "IB"},
    {58, "putBy", "II"},
    {59, "inc", "I"},
    {60, "dec", "I"},
    {61, "setState", "IN"},
    {62, "print", "B"},
    {63, "message", "T"},
    {64, "msg", "T"},
    {65, "addTextBox", "NNNNNB"},
    {66, "setShortText", "BT"},
    {67, "setLongText", "BTS"},
    {68, "end", "T"},
    {69, "done", ""},
    {70, "printLongText", "B"},
    {71, "process", "N"},
    {76, "when", "NN"},
    {77, "if1", ""},
    {78, "if2", ""},
    {79, "isCalled", "IT"},
    {80, "is", "II"},
    {82, "debug", "B"},
    {83, "rescan", ""},
    {87, "comment", "T"},
    {88, "haltAnimation", ""},
    {89, "restartAnimation", ""},
    {90, "getParent", "IB"},
    {91, "getNext", "IB"},
    {92, "getChildren", "IB"},
    {96, "picture", "NB"},
    {97, "loadZone", "N"},
    {100, "killAnimate", ""},
    {101, "defWindow", "BNNNNNN"},
    {102, "window", "B"},
    {103, "cls", ""},
    {104, "closeWindow", "B"},
    {107, "addBox", "NNNNNIN"},
    {108, "delBox", "N"},
    {109, "enableBox", "N"},
    {110, "disableBox", "N"},
    {111, "moveBox", "NNN"},
    {114, "doIcons", "IB"},
    {115, "isClass", "IB"},
    {116, "setClass", "IB"},
    {117, "unsetClass", "IB"},
    {119, "waitSync", "N"},
    {120, "sync", "N"},
    {121, "defObj", "BI"},
    {125, "here", "I"},
    {126, "doClassIcons", "IBB"},
    {128, "waitEndTune", "N"},
    {129, "ifEndTune", "N"},
    {130, "setAdjNoun", "Ban"},
    {132, "saveUserGame", ""},
    {133, "loadUserGame", ""},
    {134, "stopTune", ""},
    {135, "pauseGame", ""},
    {136, "copysf", "IB"},
    {137, "restoreIcons", "B"},
    {138, "freezeZones", ""},
    {139, "placeNoIcons", "II"},
    {140, "clearTimers", ""},
    {141, "setDollar", "BI"},
    {142, "isBox", "N"},
    {143, "doTable", "I"},
    {151, "storeItem", "BI"},
    {152, "getItem", "BB"},
    {153, "bSet", "B"},
    {154, "bClear", "B"},
    {155, "bZero", "B"},
    {156, "bNotZero", "B"},
    {157, "getOValue", "IBB"},
    {158, "setOValue", "IBN"},
    {160, "ink", "B"},
    {161, "screenTextBox", "BNBN"},
    {162, "screenTextMsg", "BBTS"},
    {163, "playEffect", "N"},
    {164, "getDollar2", ""},
    {165, "isAdjNoun", "Ian"},
    {166, "b2Set", "B"},
    {167, "b2Clear", "B"},
    {168, "b2Zero", "B"},
    {169, "b2NotZero", "B"},
    {175, "lockZones", ""},
    {176, "unlockZones", ""},
    {177, "screenTextPObj", "BBI"},
    {178, "getPathPosn", "NNBB"},
    {179, "scnTxtLongText", "BBB"},
    {180, "mouseOn", ""},
    {181, "mouseOff", ""},
    {182, "loadBeard", ""},
    {183, "unloadBeard", ""},
    {184, "unloadZone", "N"},
    {185, "loadStrings", "N"},
    {186, "unfreezeZones", ""},
    {187, "specialFade", ""},
};

// Only what differs from the second game stands here. The layout decides how many bytes are read:
// animate takes 9 operand bytes in this game, or 10 when its B is an indirect reference, so a
// wrong table would misplace every instruction after it in the line.
constexpr Definition firstGameDefinitions[] = {
    {98, "animate", "NBNNN"},
    {99, "stopAnimate", "N"},
    {127, "playTune", "NN"},
};

// Here animate has one more leading N and so takes 11 or 12 operand bytes, and playTune ends in an
// additional B.
constexpr Definition secondGameDefinitions[] = {
    {98, "animate", "NNBNNN"},  {99, "stopAnimate", "NN"}, {127, "playTune", "NNB"},
    {188, "isShortText", "BT"}, {189, "clearMarks", ""},   {190, "waitMark", "B"},
};

// Extra is deduced from the length of the list passed in, so a row can be added without changing a
// count. Entries start with null name and layout, which marks every opcode that neither list
// defines. The extra rows are written last and would replace a shared row with the same opcode.
// Only pointers are copied; they point to string literals, which live as long as the program.
template <std::size_t Extra>
std::array<OpcodeTable::Entry, 256> buildEntries(const Definition (&extra)[Extra])
{
    std::array<OpcodeTable::Entry, 256> entries{};
    for (const Definition& definition : sharedDefinitions) {
        entries[definition.opcode] = {definition.name, definition.layout};
    }
    for (const Definition& definition : extra) {
        entries[definition.opcode] = {definition.name, definition.layout};
    }
    return entries;
}

// 188 belongs to the condition group in both games, although the first game has no such
// instruction; reading it there fails for want of a layout.
constexpr std::uint8_t conditionOpcodes[] = {1,   2,   5,   6,   7,   23,  25,  26,
                                             27,  28,  77,  78,  79,  80,  115, 125,
                                             129, 142, 155, 156, 165, 168, 169, 188};

std::array<ListingGroup, 256> buildListingGroups()
{
    std::array<ListingGroup, 256> groups{};
    // Must come first, since the assignments after it overwrite single opcodes. Whatever they
    // leave untouched stays a call, including bytes that are no instruction.
    groups.fill(ListingGroup::call);
    for (std::uint8_t opcode : conditionOpcodes) {
        groups[opcode] = ListingGroup::condition;
    }
    // Both ends are included: 11 (zero) to 20 (gtf) are the comparisons, printed in their own form
    // and therefore absent from conditionOpcodes.
    for (std::size_t opcode = 11; opcode <= 20; ++opcode) {
        groups[opcode] = ListingGroup::ownForm;
    }
    // 41 (clear) to 53 (random) assign or compute. 36 (copyff) and 71 (process) lie outside both
    // ranges and are set one by one.
    for (std::size_t opcode = 41; opcode <= 53; ++opcode) {
        groups[opcode] = ListingGroup::ownForm;
    }
    groups[36] = ListingGroup::ownForm;
    groups[71] = ListingGroup::ownForm;
    return groups;
}

} // namespace

// Each table is a function-local static, so the returned reference stays valid until the program
// ends and callers may keep it. Both are built on the first call, whichever game is asked for; any
// value other than Game::second gets the first game's table.
const OpcodeTable& OpcodeTable::forGame(Game game)
{
    static const OpcodeTable firstGame(buildEntries(firstGameDefinitions));
    static const OpcodeTable secondGame(buildEntries(secondGameDefinitions));
    return game == Game::second ? secondGame : firstGame;
}

std::optional<std::string_view> OpcodeTable::name(std::uint8_t opcode) const
{
    const char* text = entries_[opcode].name;
    // A string_view must not be made from a null pointer, so an undefined opcode leaves here.
    // Opcode 0 is defined, with the name "?".
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string_view(text);
}

std::optional<std::string_view> OpcodeTable::layout(std::uint8_t opcode) const
{
    const char* text = entries_[opcode].layout;
    // Null and empty differ: 69 (done) returns an empty view, meaning no operands follow, while
    // 188 in the first game returns none.
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string_view(text);
}

// The byte index cannot leave the 256 entries. A result does not show that the opcode exists: 255,
// the line end, also yields call, so existence has to be checked through name or layout.
ListingGroup listingGroup(std::uint8_t opcode)
{
    static const std::array<ListingGroup, 256> groups = buildListingGroups();
    return groups[opcode];
}

} // namespace quillmark
