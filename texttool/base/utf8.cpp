/*
 * Converts between single characters and their UTF-8 bytes. Decoding reports failure through a
 * length of 0 and throws nothing; validation decodes from the front and drops the bytes taken
 * until the text is empty or a decode fails. Encoding does not check its input.
 */
#include "texttool/base/utf8.h"

#include "texttool/base/messages.h"

namespace quillmark {

void appendUtf8(std::string& out, char32_t character)
{
    const auto c = static_cast<std::uint32_t>(character);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte takes the high bits and each following byte six more: U+00E4 becomes C3
        // A4.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

Utf8Character decodeUtf8(std::string_view text)
{
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) {
        return {first, 1};
    }
    std::size_t length = 0;
    std::uint32_t value = 0;
    // The lowest value that needs this many bytes. C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    std::uint32_t smallest = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        value = first & 0x1Fu;
        smallest = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        value = first & 0x0Fu;
        smallest = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        value = first & 0x07u;
        smallest = 0x10000;
    } else {
        // A continuation byte (80 to BF) or F8 and above cannot start a character.
        return {};
    }
    // Checked before the loop, which reads up to length bytes.
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {static_cast<char32_t>(value), length};
}

bool isValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8(text);
        if (character.length == 0) {
            return false;
        }
        text.remove_prefix(character.length);
    }
    return true;
}

std::string describeCharacter(char32_t character)
{
    // Four digits are the minimum; U+1F600 prints five.
    return formatMessage("U+%04X", static_cast<unsigned>(character));
}

} // namespace quillmark
