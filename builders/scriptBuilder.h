#pragma once
// Builders for the script part of a game directory, as raw bytes to hand to GameDirBuilder:
// item tables (the game file after its text block), routine lists (the game file after its
// items, and each TABLES resource) and the instructions inside them. All numbers big-endian.
//
// Routine list: { 00 00, routine number, { 00 00, [6 bytes in routine 0], instructions, FF },
// 00 01 }, 00 01.
//
// Standard library only, so tools can use it as well as tests.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "builders/gameDirBuilder.h"

namespace builders {

// --- operands, one per layout letter ---
Bytes varOperand(std::uint8_t variable);                       // B, direct
Bytes indirectVarOperand(std::uint8_t variable);               // B, the bytes 255 and variable
Bytes specialItemOperand(std::uint16_t code);                  // I with code 1, 3, 5, 7 or 9
Bytes itemOperand(std::uint32_t item, std::uint16_t code = 2); // I with an item number
Bytes numberOperand(std::int16_t value);                       // N
Bytes voiceOperand(std::uint16_t sample);                      // S
Bytes textOperand(std::uint16_t stringId, std::uint16_t code = 1, std::uint16_t upper = 0); // T
Bytes textlessOperand(std::uint16_t code); // T with code 0 or 3
Bytes wordOperand(std::uint16_t word);     // a, n

// The opcode byte followed by its operands.
Bytes instruction(std::uint8_t opcode, std::initializer_list<Bytes> operands = {});

// Concatenation of byte runs.
Bytes concat(std::initializer_list<Bytes> parts);

// A routine list built routine by routine; lines get their 0 marker and the closing byte 255.
class RoutineListBuilder {
public:
    // Starts a new routine; following lines belong to it.
    RoutineListBuilder& routine(std::uint16_t number);
    // One script line of the current routine: instructions without the final 255. In routine 0
    // the six skipped bytes come first (skipped, zeros by default).
    RoutineListBuilder& line(Bytes instructions, Bytes skipped = Bytes(6, 0));

    Bytes bytes() const;

private:
    struct Routine {
        std::uint16_t number;
        std::vector<Bytes> lines;
    };
    std::vector<Routine> routines_;
};

// A routine list without routines: the bytes 00 01.
Bytes emptyRoutineList();

// One item record.
class ItemBuilder {
public:
    // A type 1 property with one 4-byte value per non-zero two-bit group of mask.
    ItemBuilder& groupProperty(std::uint16_t mask);
    // A type 2 property: flags, value 0 (if bit 0), a 16-bit value per set bit 1 to 31 (value9
    // for bit 9, the bit number for the others), 4 trailing bytes.
    ItemBuilder& textProperty(std::uint32_t flags, std::uint32_t value0, std::uint16_t value9 = 0);
    // Bytes that follow the property list's other records verbatim (e.g. an invalid type).
    ItemBuilder& rawProperty(Bytes bytes);

    // The item: 22 bytes of fields, the property indicator (0 when there are no properties),
    // the properties and the closing type 0.
    Bytes bytes() const;

private:
    Bytes properties_;
};

// Writes TABLES resources 1 to tablesCount into builder: the given contents by number, an
// empty routine list for every other one.
void setTablesResources(GameDirBuilder& builder, const std::map<int, Bytes>& tables);

} // namespace builders
