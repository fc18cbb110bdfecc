// Operand decoding: how many bytes each letter takes and how it prints.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/byteStreams.h"
#include "tests/support/testing.h"
#include "texttool/scripts/scriptOperands.h"

namespace quillmark {
namespace {

using testing_support::expectError;

using testing_support::Bytes;
using testing_support::streamOf;

// Feeds hand-made bytes through a ScriptInput to readOperand and checks how far the input moved
// and what the append functions print. The letter decides how many bytes are read, and the operand
// that comes back is then printed by a separate call, so width and form can fail independently.
// Truncated data and a letter the reader doesn't know must raise different kinds of error. The
// last test drives ScriptInput by itself, since the width checks rely on its offsets.
TEST(ScriptOperands, WidthsAndPrintedForms)
{
    struct Case {
        std::string name;
        char letter;
        Bytes bytes;
        std::uint64_t width;
        std::string printed;
    };
    // The trailing 0xAA is not part of the operand and must stay unread. Values are big-endian:
    // 0x75 0x30 is 30000 and prints as [0], 0x7F 0xFF is 32767 and prints as [2767]. Item codes
    // are compared as whole 16-bit values, so 0x0103 isn't code 3 but is followed by a number,
    // here 0x80000001, printed unsigned as 2147483649.
    const std::vector<Case> cases = {
        {"B direct", 'B', {7, 0xAA}, 1, "7"},
        {"B 254 is direct", 'B', {254, 0xAA}, 1, "254"},
        {"B indirect", 'B', {255, 0, 0xAA}, 2, "[0]"},
        {"B indirect 255", 'B', {255, 255, 0xAA}, 2, "[255]"},
        {"I code 1", 'I', {0, 1, 0xAA}, 2, "SUBJECT_ITEM"},
        {"I code 3", 'I', {0, 3, 0xAA}, 2, "OBJECT_ITEM"},
        {"I code 5", 'I', {0, 5, 0xAA}, 2, "ITEM_1"},
        {"I code 7", 'I', {0, 7, 0xAA}, 2, "0"},
        {"I code 9", 'I', {0, 9, 0xAA}, 2, "MY_PARENT"},
        {"I code 2 with number", 'I', {0, 2, 0, 0, 1, 0, 0xAA}, 6, "256"},
        {"I code 0x0103 with number", 'I', {1, 3, 0x80, 0, 0, 1}, 6, "2147483649"},
        {"N positive", 'N', {0x01, 0x02}, 2, "258"},
        {"N below variables", 'N', {0x75, 0x2F}, 2, "29999"},
        {"N variable 0", 'N', {0x75, 0x30}, 2, "[0]"},
        {"N variable 5", 'N', {0x75, 0x35}, 2, "[5]"},
        {"N highest", 'N', {0x7F, 0xFF}, 2, "[2767]"},
        {"N 65535", 'N', {0xFF, 0xFF}, 2, "-1"},
        {"N lowest", 'N', {0x80, 0x00}, 2, "-32768"},
        {"a", 'a', {0xFF, 0xFE}, 2, "65534"},
        {"n", 'n', {0x00, 0x07}, 2, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream stream = streamOf(c.bytes);
        ScriptInput input(stream, "GAMEPC");
        Operand operand = readOperand(input, c.letter);
        EXPECT_EQ(input.offset(), c.width);
        std::string printed;
        appendOperand(printed, operand);
        EXPECT_EQ(printed, c.printed);
    }
}

// Codes 0 and 3 end the operand after two bytes; other codes are followed by four more, of which
// the lower 16 bits are the string id. The bytes 12 34 80 05 therefore give 0x8005. Code 0x0300
// shows that the code isn't judged by one of its bytes.
TEST(ScriptOperands, TextOperandsCarryAStringIdUnlessCode0Or3)
{
    struct Case {
        std::string name;
        Bytes bytes;
        std::uint64_t width;
        bool carriesText;
        std::uint16_t stringId;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"code 0", {0, 0, 0xAA}, 2, false, 0, "-1"},
        {"code 3", {0, 3, 0xAA}, 2, false, 0, "-3"},
        {"code 1", {0, 1, 0x12, 0x34, 0x80, 0x05}, 6, true, 0x8005, "\"text\""},
        {"code 0x0300", {3, 0, 0, 0, 0, 9}, 6, true, 9, "\"text\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream stream = streamOf(c.bytes);
        ScriptInput input(stream, "GAMEPC");
        Operand operand = readOperand(input, 'T');
        EXPECT_EQ(input.offset(), c.width);
        EXPECT_EQ(operand.carriesText(), c.carriesText);
        // The id is asked for only when the operand has one; the 0 in the other rows is a filler
        // that is never compared.
        if (c.carriesText) {
            EXPECT_EQ(operand.stringId(), c.stringId);
        }
        std::string printed;
        // The text is passed in by the caller, so printing needs no string lookup. Operands
        // without a string ignore it and print -1 or -3.
        appendTextOperand(printed, operand, "text");
        EXPECT_EQ(printed, c.printed);
    }
}

// The flag decides, not the number: 17 prints as a file name or as "-" depending on it.
// Recognising the marker value is thus left to the caller.
TEST(ScriptOperands, VoiceOperandPrintsFiveDigitsOrARepeat)
{
    struct Case {
        std::uint16_t sample;
        bool repeated;
        std::string printed;
    };
    for (const Case& c : std::vector<Case>{{0, false, "00000.WAV"},
                                           {17, false, "00017.WAV"},
                                           {65535, false, "65535.WAV"},
                                           {17, true, "-"}}) {
        SCOPED_TRACE(c.printed);
        std::string printed;
        appendVoiceOperand(printed, c.sample, c.repeated);
        EXPECT_EQ(printed, c.printed);
    }
}

// Every letter gets fewer bytes than it needs. For B, 255 announces an index that is missing; the
// two-byte letters get a single byte. The message carries the name given to ScriptInput, so the
// user learns which file is too short.
TEST(ScriptOperands, ShortOperandIsAReadErrorOfTheFile)
{
    for (char letter : {'B', 'I', 'N', 'S', 'T', 'a', 'n'}) {
        SCOPED_TRACE(letter);
        // I and T: code 2, then only two bytes of the four that follow it.
        const Bytes bytes = letter == 'I' || letter == 'T' ? Bytes{0, 2, 0, 0}
                            : letter == 'B'                ? Bytes{255}
                                                           : Bytes{0};
        std::istringstream stream = streamOf(bytes);
        ScriptInput input(stream, "SIMON.GME");
        expectError<std::runtime_error>([&] { readOperand(input, letter); },
                                        "Read error in SIMON.GME");
    }
}

// Three bytes are available, so the failure can't come from short input. A logic_error sets a
// mistake in the opcode table apart from a damaged file, which gives a runtime_error; 0x58 is the
// character code of X.
TEST(ScriptOperands, UnknownLetterIsAnInternalFault)
{
    std::istringstream stream = streamOf({1, 2, 3});
    ScriptInput input(stream, "GAMEPC");
    expectError<std::logic_error>([&] { readOperand(input, 'X'); },
                                  "Opcode table: unknown operand letter 0x58");
}

// Seeking sets an absolute position, forwards or backwards, and reads count on from there. After
// seek(1) the 32-bit read ends at 5, skip(1) moves to 6, and the byte there is 0xDE. From 4, four
// bytes lead to offset 8.
TEST(ScriptInput, CountsOffsetsAcrossReadsAndSeeks)
{
    std::istringstream stream = streamOf({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11});
    ScriptInput input(stream, "GAMEPC");
    EXPECT_EQ(input.readBigEndian16(), 0x1234);
    EXPECT_EQ(input.offset(), 2u);
    input.seek(1);
    EXPECT_EQ(input.readBigEndian32(), 0x3456789Au);
    input.skip(1);
    EXPECT_EQ(input.readByte(), 0xDE);
    input.seek(4);
    EXPECT_EQ(input.readBigEndian32(), 0x9ABCDEF0u);
    EXPECT_EQ(input.offset(), 8u);
    // A string stream refuses the seek itself, a file stream the read after it.
    expectError<std::runtime_error>(
        [&] {
            // Both calls share one lambda because either may be the one that throws, and the error
            // has to read the same.
            input.seek(100);
            input.readByte();
        },
        "Read error in GAMEPC");
}

} // namespace
} // namespace quillmark
