#pragma once
// The opcode tables of the two games' script byte code.
//
// An instruction is one opcode byte followed by one operand per letter of the opcode's layout,
// packed without gaps; every multi-byte operand is big-endian. The byte 255 is no opcode: where
// an opcode is expected it ends the script line.
//
// | letter | bytes  | operand                                                                |
// | B      | 1 or 2 | variable; the byte 255 announces a second byte, an indirect reference  |
// | I      | 2 or 6 | item; codes 1, 3, 5, 7, 9 are special items, any other code is followed |
// |        |        | by a 32-bit item number                                                |
// | N      | 2      | signed number; 30000 and above are variable references                 |
// | S      | 2      | voice sample number                                                    |
// | T      | 2 or 6 | text; codes 0 and 3 stand alone, any other code is followed by 32 bits |
// |        |        | whose low 16 bits are a string id                                      |
// | a, n   | 2      | word numbers (adjective and noun)                                      |
//
// The games share every name and layout except the layouts of 98 (animate), 99 (stopAnimate)
// and 127 (playTune); 188 to 190 exist only in the second game.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "texttool/base/gameProfile.h"

namespace quillmark {

// How the listing prints an opcode. The groups are the same for both games.
enum class ListingGroup {
    condition, // "if (name(operands)) {", opens a block
    ownForm,   // comparisons, assignments, arithmetic and the routine call, each in its own form
    call,      // "name(operands)"
};

inline constexpr std::uint8_t lineEndByte = 255;

class OpcodeTable {
public:
    // The table of the game.
    static const OpcodeTable& forGame(Game game);

    // The opcode's name, or none for a byte that is no instruction of this game.
    std::optional<std::string_view> name(std::uint8_t opcode) const;
    // The opcode's operand letters (possibly empty), or none when it has no layout.
    std::optional<std::string_view> layout(std::uint8_t opcode) const;

    struct Entry {
        const char* name = nullptr;
        const char* layout = nullptr;
    };
    explicit OpcodeTable(const std::array<Entry, 256>& entries) : entries_(entries) {}

private:
    std::array<Entry, 256> entries_;
};

ListingGroup listingGroup(std::uint8_t opcode);

} // namespace quillmark
