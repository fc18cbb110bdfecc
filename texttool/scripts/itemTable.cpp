/*
 * Steps over item records, keeping just what the voice lists need. Skipped fields must still be
 * consumed with their exact size, because neither items nor properties carry a length to find the
 * next one by.
 */
#include "texttool/scripts/itemTable.h"

#include <stdexcept>

#include "texttool/base/messages.h"

namespace quillmark {

namespace {

// Bytes of the eight leading item fields that nothing here interprets.
constexpr std::uint32_t itemFieldsSkipped[] = {2, 2, 2, 4, 4, 4, 2, 2};

// Mask 0x31 has the groups 01, 00 and 11 from the low end, so two values, 8 bytes, are dropped.
void skipGroupValues(ScriptInput& input)
{
    input.drop(2);
    std::uint16_t mask = input.readBigEndian16();
    for (; mask != 0; mask >>= 2) {
        if ((mask & 0x3) != 0) {
            input.drop(4);
        }
    }
}

// Flags 0x301 take 4 bytes for value 0, then 2 each for bits 8 and 9; the last of these is kept in
// value9.
TextProperty readTextProperty(ScriptInput& input)
{
    TextProperty property;
    property.flags = input.readBigEndian32();
    if (property.hasText()) {
        property.value0 = static_cast<std::uint16_t>(input.readBigEndian32() & 0xFFFF);
    }
    for (int bit = 1; bit < 32; ++bit) {
        if ((property.flags & (std::uint32_t{1} << bit)) != 0) {
            std::uint16_t value = input.readBigEndian16();
            if (bit == 9) {
                property.value9 = value;
            }
        }
    }
    input.drop(4);
    return property;
}

} // namespace

void readItem(ScriptInput& input, const std::function<void(const TextProperty&)>& onTextProperty)
{
    for (std::uint32_t size : itemFieldsSkipped) {
        input.drop(size);
    }
    if (input.readBigEndian32() == 0) {
        return;
    }
    for (std::uint16_t type = input.readBigEndian16(); type != 0; type = input.readBigEndian16()) {
        if (type == 1) {
            skipGroupValues(input);
        } else if (type == 2) {
            // The callback runs before the next type is read, so earlier properties have already
            // been reported when a later one throws.
            onTextProperty(readTextProperty(input));
        } else {
            throw std::runtime_error(formatMessage("Invalid item in %s", input.fileName().c_str()));
        }
    }
}

std::optional<std::string_view> specialItemName(std::uint16_t code)
{
    switch (code) {
    case 1:
        return "SUBJECT_ITEM";
    case 3:
        return "OBJECT_ITEM";
    case 5:
        return "ITEM_1";
    case 7:
        return "0";
    case 9:
        return "MY_PARENT";
    default:
        return std::nullopt;
    }
}

} // namespace quillmark
