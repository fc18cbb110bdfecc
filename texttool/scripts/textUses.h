#pragma once
// Where the scripts name a string: the text operand of an instruction in a routine of the game
// file or of a TABLES resource, or the text property of an item in the item table.

#include <cstdint>

namespace quillmark {

struct TextUse {
    std::uint16_t stringId = 0;
    bool itemTable = false;  // an item's type 2 property; the fields below are then 0
    std::uint8_t opcode = 0; // the instruction that holds the text operand
    std::uint16_t routineId = 0;
    std::int32_t tablesNumber = 0; // 0 for the game file's routines, else the TABLES resource
};

} // namespace quillmark
