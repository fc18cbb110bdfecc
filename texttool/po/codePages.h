#pragma once
// The 8-bit Windows code pages through which the text characters of a game (after its
// language's character map) become Unicode in the PO files: 1252 (Western, the default), 1251
// (Cyrillic, for translations whose game font holds Cyrillic letters at that page's
// positions) and 1250 (Central European). Bytes 0x00 to 0x7F are ASCII in every page.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmark {

struct CodePage {
    int number;
    const std::array<char32_t, 128>* high; // characters of the bytes 0x80 to 0xFF

    char32_t toUnicode(std::uint8_t byte) const;
    // The byte that shows character, or nothing when the page has no byte for it.
    std::optional<std::uint8_t> fromUnicode(char32_t character) const;
};

// The page named by its decimal number ("1251"), or nullptr when there is none.
const CodePage* findCodePage(std::string_view number);

// Windows 1252.
const CodePage& defaultCodePage();

// The numbers of the pages, for messages: "1250, 1251, 1252".
inline constexpr const char* codePageNumbers = "1250, 1251, 1252";

} // namespace quillmark
