#pragma once
// The item table of the game file: item count records right after the text block, back to back,
// all numbers big-endian. Only the type 2 properties matter here (their texts and voices).
//
// Item record:
// | offset | bytes | content                                                        |
// | 0      | 22    | eight fields of 2, 2, 2, 4, 4, 4, 2, 2 bytes, not interpreted  |
// | 22     | 4     | property indicator; 0 ends the item                            |
// | 26     | ...   | if the indicator is not 0: properties, each starting with a    |
// |        |       | 16-bit type; the type 0 ends the item                          |
//
// Type 1: 2 bytes not interpreted, a 16-bit group mask, then one 4-byte value for every non-zero
// two-bit group of the mask (taken from the least significant end while the rest is not 0).
// Type 2: 32-bit flags f; if bit 0 of f is set a 4-byte value 0 (its low 16 bits are a string
// id); a 16-bit value k for every set bit k from 1 to 31, in ascending order; 4 bytes not
// interpreted.
// Any other type is an invalid item.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "texttool/scripts/scriptInput.h"

namespace quillmark {

// What the voice lists use of a type 2 property.
struct TextProperty {
    std::uint32_t flags = 0;
    std::uint16_t value0 = 0; // string id, meaningful when flags bit 0 is set
    std::uint16_t value9 = 0; // voice sample or key, meaningful when flags bit 9 is set

    bool hasText() const { return (flags & 0x1) != 0; }
    bool isNumberedSource() const { return (flags & 0x100) != 0; }
    bool hasVoice() const { return (flags & 0x200) != 0; }
};

// Reads one item from the reader's position and leaves it on the first byte after the item;
// onTextProperty sees every type 2 property in file order. Throws std::runtime_error
// "Invalid item in <file name>" for an unknown property type and the reader's read error when
// the file ends inside the item.
void readItem(ScriptInput& input, const std::function<void(const TextProperty&)>& onTextProperty);

// The printed name of a special item code of an item operand (1, 3, 5, 7, 9), or none for any
// other code, which is followed by an item number.
std::optional<std::string_view> specialItemName(std::uint16_t code);

} // namespace quillmark
