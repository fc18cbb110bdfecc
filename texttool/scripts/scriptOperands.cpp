/*
 * Decodes operands by their layout letter and prints them. readOperand fills an Operand, and
 * appendOperand prints those that need nothing else. The letters T and S have printing functions
 * of their own, because the caller must first look up the text or resolve a repeated voice.
 */
#include "texttool/scripts/scriptOperands.h"

#include <charconv>
#include <stdexcept>

#include "texttool/base/messages.h"
#include "texttool/scripts/itemTable.h"

namespace quillmark {

namespace {

// A first byte of 255 is always the marker, so a direct B operand reaches 254 at most; the bytes
// 255 and 12 mean indirect 12.
constexpr std::uint8_t indirectMarker = 255;
// N operands from this value upwards name a variable.
constexpr std::int32_t firstVariableReference = 30000;

// These codes have no 32-bit value after them. readOperand depends on that to stay in step with
// the byte code.
bool isTextlessCode(std::uint16_t code)
{
    return code == 0 || code == 3;
}

} // namespace

Operand readOperand(ScriptInput& input, char letter)
{
    Operand operand;
    operand.letter = letter;
    switch (letter) {
    case 'B':
        operand.value = input.readByte();
        if (operand.value == indirectMarker) {
            operand.indirect = true;
            operand.value = input.readByte();
        }
        break;
    case 'I':
        operand.code = input.readBigEndian16();
        if (!specialItemName(operand.code)) {
            operand.value = input.readBigEndian32();
        }
        break;
    case 'N':
    case 'S':
    case 'a':
    case 'n':
        operand.value = input.readBigEndian16();
        break;
    case 'T':
        operand.code = input.readBigEndian16();
        if (!isTextlessCode(operand.code)) {
            operand.value = input.readBigEndian32();
        }
        break;
    default:
        // A bad letter is a fault of the opcode table and not of the data, hence a logic_error,
        // which run does not catch.
        throw std::logic_error(
            formatMessage("Opcode table: unknown operand letter 0x%.2X",
                          static_cast<unsigned>(static_cast<unsigned char>(letter))));
    }
    return operand;
}

void appendDecimal(std::string& out, std::int64_t value)
{
    char digits[24];
    // to_chars writes no terminating zero; result.ptr marks the end. 24 characters hold any signed
    // 64-bit number.
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void appendOperand(std::string& out, const Operand& operand)
{
    switch (operand.letter) {
    case 'B':
        if (operand.indirect) {
            out += '[';
            appendDecimal(out, operand.value);
            out += ']';
        } else {
            appendDecimal(out, operand.value);
        }
        break;
    case 'I':
        // The same test as in readOperand: where it finds a name, no value was read and
        // operand.value must not be printed.
        if (auto name = specialItemName(operand.code)) {
            out += *name;
        } else {
            appendDecimal(out, operand.value);
        }
        break;
    case 'N': {
        // Read as signed: 0xFFFF prints -1 and 30005 prints [5]. Values from 0x8000 up are
        // negative and so never name a variable. The letters a and n stay unsigned, so there
        // 0xFFFF prints 65535.
        std::int32_t value = static_cast<std::int16_t>(operand.value);
        if (value >= firstVariableReference) {
            out += '[';
            appendDecimal(out, value - firstVariableReference);
            out += ']';
        } else {
            appendDecimal(out, value);
        }
        break;
    }
    case 'a':
    case 'n':
        appendDecimal(out, operand.value);
        break;
    default:
        throw std::logic_error("appendOperand: Bad operand");
    }
}

// For codes 0 and 3 the text argument is ignored; otherwise an empty text still prints its pair of
// quotes.
void appendTextOperand(std::string& out, const Operand& operand, std::string_view text)
{
    if (operand.code == 0) {
        out += "-1";
    } else if (operand.code == 3) {
        out += "-3";
    } else {
        out += '"';
        out += text;
        out += '"';
    }
}

void appendVoiceOperand(std::string& out, std::uint16_t sample, bool repeated)
{
    if (repeated) {
        out += '-';
        return;
    }
    char digits[8];
    // Sample 42 has two digits, so three zeros go in front: "00042.WAV".
    auto result = std::to_chars(digits, digits + sizeof digits, sample);
    // A 16-bit number has at most five digits, so the padding never goes negative.
    out.append(5 - static_cast<std::size_t>(result.ptr - digits), '0');
    out.append(digits, result.ptr);
    out += ".WAV";
}

} // namespace quillmark
