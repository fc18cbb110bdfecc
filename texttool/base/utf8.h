#pragma once
// UTF-8, the encoding of the PO files and of the text files that editors save as UTF-8: one to
// four bytes per character. Overlong forms, surrogates and values above U+10FFFF are not UTF-8
// and are refused.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark {

// Appends the UTF-8 bytes of character (at most U+10FFFF, no surrogate).
void appendUtf8(std::string& out, char32_t character);

// One character decoded from the front of text.
struct Utf8Character {
    char32_t value = 0;
    std::size_t length = 0; // bytes taken; 0 when text does not start with a valid character
};

// Decodes the character at the front of text (not empty). A byte that does not start a valid
// sequence gives length 0.
Utf8Character decodeUtf8(std::string_view text);

// True when all of text is valid UTF-8.
bool isValidUtf8(std::string_view text);

// "U+00E4" for a character, for messages.
std::string describeCharacter(char32_t character);

} // namespace quillmark
