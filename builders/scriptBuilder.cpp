/*
 * Assembles big-endian byte runs from the inside out: the operand functions return small runs,
 * instruction puts an opcode before them, and RoutineListBuilder wraps finished instructions in
 * line, routine and list markers. ItemBuilder gathers property records in the order they are
 * added, and puts the fixed fields and the indicator in front only when bytes() is called. The
 * adding calls of both builders return the builder itself, so they chain, and bytes() changes
 * nothing, so more can be added afterwards.
 */
#include "builders/scriptBuilder.h"

#include <stdexcept>

namespace builders {

Bytes varOperand(std::uint8_t variable)
{
    // The byte 255 is the prefix that indirectVarOperand writes, so as a direct variable it would
    // make a reader take the next byte into this operand.
    if (variable == 255) {
        throw std::invalid_argument("varOperand: 255 announces an indirect operand");
    }
    return {variable};
}

Bytes indirectVarOperand(std::uint8_t variable)
{
    return {255, variable};
}

Bytes specialItemOperand(std::uint16_t code)
{
    Bytes out;
    appendBigEndian16(out, code);
    return out;
}

Bytes itemOperand(std::uint32_t item, std::uint16_t code)
{
    Bytes out;
    // The code goes first although item is the first parameter: item 7 with the default code gives
    // 00 02 00 00 00 07.
    appendBigEndian16(out, code);
    appendBigEndian32(out, item);
    return out;
}

Bytes numberOperand(std::int16_t value)
{
    Bytes out;
    appendBigEndian16(out, static_cast<std::uint16_t>(value));
    return out;
}

Bytes voiceOperand(std::uint16_t sample)
{
    Bytes out;
    appendBigEndian16(out, sample);
    return out;
}

Bytes textOperand(std::uint16_t stringId, std::uint16_t code, std::uint16_t upper)
{
    Bytes out;
    // String 5 with the default code and upper gives 00 01 00 00 00 05.
    appendBigEndian16(out, code);
    appendBigEndian16(out, upper);
    appendBigEndian16(out, stringId);
    return out;
}

Bytes textlessOperand(std::uint16_t code)
{
    Bytes out;
    appendBigEndian16(out, code);
    return out;
}

Bytes wordOperand(std::uint16_t word)
{
    Bytes out;
    appendBigEndian16(out, word);
    return out;
}

Bytes instruction(std::uint8_t opcode, std::initializer_list<Bytes> operands)
{
    Bytes out{opcode};
    for (const Bytes& operand : operands) {
        appendBytes(out, operand);
    }
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) {
        appendBytes(out, part);
    }
    return out;
}

RoutineListBuilder& RoutineListBuilder::routine(std::uint16_t number)
{
    routines_.push_back(Routine{number, {}});
    return *this;
}

RoutineListBuilder& RoutineListBuilder::line(Bytes instructions, Bytes skipped)
{
    if (routines_.empty()) {
        throw std::logic_error("RoutineListBuilder: line before any routine");
    }
    Bytes line;
    // For other routine numbers skipped is ignored without an error.
    if (routines_.back().number == 0) {
        appendBytes(line, skipped);
    }
    appendBytes(line, instructions);
    line.push_back(255);
    routines_.back().lines.push_back(std::move(line));
    return *this;
}

Bytes RoutineListBuilder::bytes() const
{
    Bytes out;
    for (const Routine& routine : routines_) {
        // At both levels 0 announces another entry and 1 ends the list. Routine 5 with one line
        // holding the byte 20 gives 00 00 00 05, 00 00 20 FF, 00 01, 00 01.
        appendBigEndian16(out, 0);
        appendBigEndian16(out, routine.number);
        for (const Bytes& line : routine.lines) {
            appendBigEndian16(out, 0);
            appendBytes(out, line);
        }
        appendBigEndian16(out, 1);
    }
    appendBigEndian16(out, 1);
    return out;
}

Bytes emptyRoutineList()
{
    return {0, 1};
}

ItemBuilder& ItemBuilder::groupProperty(std::uint16_t mask)
{
    appendBigEndian16(properties_, 1);
    appendBigEndian16(properties_, 0);
    appendBigEndian16(properties_, mask);
    // Takes the pairs from the lowest up and stops when only zero bits are left: mask 0x0031 has
    // the pairs 1, 0 and 3, so two values follow.
    for (std::uint16_t rest = mask; rest != 0; rest = static_cast<std::uint16_t>(rest >> 2)) {
        if ((rest & 0x3) != 0) {
            appendBigEndian32(properties_, 0x11223344);
        }
    }
    return *this;
}

ItemBuilder& ItemBuilder::textProperty(std::uint32_t flags, std::uint32_t value0,
                                       std::uint16_t value9)
{
    appendBigEndian16(properties_, 2);
    appendBigEndian32(properties_, flags);
    // Bit 0 stays out of the loop because its value takes four bytes, not two.
    if ((flags & 1) != 0) {
        appendBigEndian32(properties_, value0);
    }
    for (int bit = 1; bit < 32; ++bit) {
        if ((flags & (std::uint32_t{1} << bit)) != 0) {
            appendBigEndian16(properties_, bit == 9 ? value9 : static_cast<std::uint16_t>(bit));
        }
    }
    appendBigEndian32(properties_, 0xAABBCCDD);
    return *this;
}

ItemBuilder& ItemBuilder::rawProperty(Bytes bytes)
{
    appendBytes(properties_, bytes);
    return *this;
}

Bytes ItemBuilder::bytes() const
{
    Bytes out;
    for (int field = 0; field < 22; ++field) {
        out.push_back(static_cast<std::uint8_t>(field + 1));
    }
    // Without properties the record ends at the indicator, with no closing type 0.
    if (properties_.empty()) {
        appendBigEndian32(out, 0);
        return out;
    }
    appendBigEndian32(out, 1);
    appendBytes(out, properties_);
    appendBigEndian16(out, 0);
    return out;
}

void setTablesResources(GameDirBuilder& builder, const std::map<int, Bytes>& tables)
{
    const GameDirLayout& layout = builder.layout();
    for (int number = 1; number <= layout.tablesCount; ++number) {
        auto found = tables.find(number);
        // TABLES numbers start at 1, hence the - 1. Map entries outside 1 to tablesCount are not
        // written.
        builder.resource(layout.firstTablesResource + number - 1,
                         found != tables.end() ? found->second : emptyRoutineList());
    }
}

} // namespace builders
