#pragma once
// Decoding and printing of the operands of one instruction (the letters of an opcode layout).
//
// | letter | bytes  | decoding                                   | printed                        |
// | B      | 1 or 2 | byte v; v = 255 is followed by byte w      | v, or "[w]" for the indirect w |
// | I      | 2 or 6 | code c; c not in {1,3,5,7,9}: 32-bit item  | special item name, or the item |
// | N      | 2      | signed 16-bit v                            | v below 30000, else "[v-30000]"|
// | S      | 2      | unsigned 16-bit sample number              | "%.5u.WAV", or "-" if repeated |
// | T      | 2 or 6 | code c; c not in {0,3}: 32 bits, low 16 bits| "-1" / "-3" for c = 0 / 3,
// else| |        |        | are the string id                          | the text in quotation
// marks    | | a, n   | 2      | unsigned 16-bit word number                | the number |
//
// All multi-byte values are big-endian.

#include <cstdint>
#include <string>
#include <string_view>

#include "texttool/scripts/scriptInput.h"

namespace quillmark {

struct Operand {
    char letter = 0;
    // B: the operand names the variable whose number is value (the form "[w]").
    bool indirect = false;
    // I and T: the 16-bit code in front of the operand.
    std::uint16_t code = 0;
    // B: v or w; I: the item number (0 for a special code); N: the 16 bits as read; S, a, n: the
    // 16-bit value; T: the 32 bits after the code (0 when the code stands alone).
    std::uint32_t value = 0;

    // T operands with a code other than 0 and 3 carry a string id.
    bool carriesText() const { return letter == 'T' && code != 0 && code != 3; }
    std::uint16_t stringId() const { return static_cast<std::uint16_t>(value & 0xFFFF); }
};

// Reads one operand of the given layout letter. Throws std::logic_error "Opcode table: unknown
// operand letter 0x%.2X" for a letter that is none of the seven (a fault of the table), and the
// reader's read error on a short file.
Operand readOperand(ScriptInput& input, char letter);

// Appends the printed form of a B, I, N, a or n operand. T and S operands need the text lookup
// and the voice state, see appendTextOperand and appendVoiceOperand.
void appendOperand(std::string& out, const Operand& operand);

// Appends "-1" or "-3" for a T operand without text, otherwise text between quotation marks.
void appendTextOperand(std::string& out, const Operand& operand, std::string_view text);

// Appends "-" for a repeated sample, otherwise "%.5u.WAV" of the sample number.
void appendVoiceOperand(std::string& out, std::uint16_t sample, bool repeated);

// Appends value in decimal.
void appendDecimal(std::string& out, std::int64_t value);

} // namespace quillmark
