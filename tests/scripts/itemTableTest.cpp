// Item records: how many bytes each layout takes, what the type 2 properties report and the
// invalid property type.

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testing.h"
#include "texttool/scripts/itemTable.h"

namespace quillmark {
namespace {

using Raw = std::vector<int>;

Raw concat(std::initializer_list<Raw> parts)
{
    Raw out;
    for (const Raw& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// As built here, an item opens with 22 bytes whose content these tests don't check, then a
// four-byte indicator. Indicator 0 ends the item; indicator 1 is followed by properties, each led
// by a two-byte type, until type 0 closes the list.
const Raw itemFields(22, 0x11);
const Raw noProperties = {0, 0, 0, 0};
const Raw withProperties = {0, 0, 0, 1};
const Raw endOfItem = {0, 0};

struct ItemRead {
    std::uint64_t length;
    std::vector<TextProperty> properties;
};

// Reads one item from memory and returns the offset where the reader stopped, along with the
// properties it reported.
ItemRead readRaw(const Raw& bytes)
{
    std::string text;
    for (int byte : bytes) {
        text += static_cast<char>(byte);
    }
    // Reading too far lands in these bytes and gives a length that is too large, where a stream
    // ending with the item would fail with a read error instead.
    text += "\x7F\x7F\x7F\x7F"; // what follows the item
    std::istringstream stream(text);
    ScriptInput input(stream, "GAMEPC");
    ItemRead read;
    readItem(input, [&](const TextProperty& property) { read.properties.push_back(property); });
    read.length = input.offset();
    return read;
}

TEST(ItemTable, ItemLengths)
{
    struct Case {
        std::string name;
        Raw bytes;
    };
    // A type 1 mask is taken in pairs of bits, and a pair that isn't 00 adds four bytes: 0x0005
    // has two such pairs and adds 8, 0xC000 has one and adds 4, 0xFFFF has eight and adds 32. For
    // type 2, flag bit 0 adds four bytes, each higher bit two, and four more bytes always close
    // the property: 0x201 gives 4 + 2 + 4, all 32 flags give 4 + 62 + 4.
    const std::vector<Case> cases = {
        {"indicator 0", concat({itemFields, noProperties})},
        {"no property before type 0", concat({itemFields, withProperties, endOfItem})},
        {"type 1 mask 0", concat({itemFields, withProperties, {0, 1, 9, 9, 0, 0}, endOfItem})},
        {"type 1 mask 5: two groups",
         concat({itemFields, withProperties, {0, 1, 9, 9, 0, 5}, Raw(8, 0), endOfItem})},
        {"type 1 mask 4: groups 00 and 01",
         concat({itemFields, withProperties, {0, 1, 9, 9, 0, 4}, Raw(4, 0), endOfItem})},
        {"type 1 mask 0xC000",
         concat({itemFields, withProperties, {0, 1, 9, 9, 0xC0, 0}, Raw(4, 0), endOfItem})},
        {"type 1 mask 0xFFFF",
         concat({itemFields, withProperties, {0, 1, 9, 9, 0xFF, 0xFF}, Raw(32, 0), endOfItem})},
        {"type 2 flags 0",
         concat({itemFields, withProperties, {0, 2, 0, 0, 0, 0}, Raw(4, 0), endOfItem})},
        {"type 2 flags 0x201",
         concat({itemFields, withProperties, {0, 2, 0, 0, 2, 1}, Raw(4 + 2 + 4, 0), endOfItem})},
        {"type 2 all flags", concat({itemFields,
                                     withProperties,
                                     {0, 2, 0xFF, 0xFF, 0xFF, 0xFF},
                                     Raw(4 + 62 + 4, 0),
                                     endOfItem})},
        {"two properties", concat({itemFields,
                                   withProperties,
                                   {0, 1, 9, 9, 0, 0},
                                   {0, 2, 0, 0, 0, 0},
                                   Raw(4, 0),
                                   endOfItem})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readRaw(c.bytes).length, c.bytes.size());
    }
}

TEST(ItemTable, TextPropertiesReportValue0AndValue9)
{
    // flags 0x302: value 0 absent; values 1, 8 and 9 present.
    Raw noText = {0, 2, 0, 0, 3, 2, 0, 1, 0, 8, 0x12, 0x34, 9, 9, 9, 9};
    // flags 0x301: value 0 (only its low 16 bits count), then values 8 and 9.
    Raw textAndVoice = {0, 2, 0, 0, 3, 1, 0xAB, 0xCD, 0x80, 0x05, 0, 8, 0x00, 0x11, 9, 9, 9, 9};
    // Value 9 comes after the lower values that are present, so finding 0x1234 proves that values
    // 1 and 8 were stepped over with the right width. The second property also shows that the
    // first one ended at the right byte.
    ItemRead read = readRaw(concat({itemFields, withProperties, noText, textAndVoice, endOfItem}));
    ASSERT_EQ(read.properties.size(), 2u);
    EXPECT_EQ(read.properties[0].flags, 0x302u);
    EXPECT_FALSE(read.properties[0].hasText());
    EXPECT_EQ(read.properties[0].value9, 0x1234);
    EXPECT_EQ(read.properties[1].flags, 0x301u);
    EXPECT_EQ(read.properties[1].value0, 0x8005);
    EXPECT_EQ(read.properties[1].value9, 0x11);
    EXPECT_TRUE(read.properties[1].isNumberedSource());
}

TEST(ItemTable, ErrorsInItems)
{
    // A valid type 1 property comes first, so the bad type 3 is met while the list is already
    // being read.
    testing_support::expectError<std::runtime_error>(
        [] {
            readRaw(concat({itemFields, withProperties, {0, 1, 0, 0, 0, 0}, {0, 3}}));
        },
        "Invalid item in GAMEPC");
    testing_support::expectError<std::runtime_error>(
        [] {
            // The 25 bytes hold the 22 leading ones and three of the indicator's four, so the
            // stream ends one byte short of the smallest item.
            std::istringstream stream(std::string(25, '\0'));
            ScriptInput input(stream, "GSPTR30");
            readItem(input, [](const TextProperty&) {});
        },
        "Read error in GSPTR30");
}

TEST(ItemTable, SpecialItemNames)
{
    EXPECT_EQ(specialItemName(1), "SUBJECT_ITEM");
    EXPECT_EQ(specialItemName(3), "OBJECT_ITEM");
    EXPECT_EQ(specialItemName(5), "ITEM_1");
    EXPECT_EQ(specialItemName(7), "0");
    EXPECT_EQ(specialItemName(9), "MY_PARENT");
    // 0x101 has the low byte of SUBJECT_ITEM's code 1 and must still have no name, so the code has
    // to be compared as a full 16-bit value.
    for (std::uint16_t code : std::initializer_list<std::uint16_t>{0, 2, 4, 6, 8, 10, 0x101}) {
        EXPECT_FALSE(specialItemName(code).has_value()) << code;
    }
}

} // namespace
} // namespace quillmark
