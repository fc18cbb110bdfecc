#pragma once
// The characters of the game's codes in the PO files, for one language map and one code page.
//
// A game code that the language map gives a character of its own (with -l de, 0x23 is "ä" and
// 0x2A is "#") is that character: the map's characters are Windows Western (1252) ones,
// whatever the code page. Every other code is its character in the code page (-c), so with
// -l de -c 1251 the game's 0xEE is "о" while 0x23 stays "ä". The import walks the same table
// backwards: a character that no code stands for under the pair ("@" with -l de, whose code
// 0x40 shows "î"; a letter the code page lacks) has no game code.
//
// Where several codes show one character, the import takes the language map's over the code
// page's, and of two language map codes the higher one (with -l de, "ü" is both 0x25 and 0x3D
// and is imported as 0x3D), as the plain text import does.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "texttool/base/charMaps.h"
#include "texttool/po/codePages.h"

namespace quillmark {

class PoCharacterMap {
public:
    // gameToText is the run's language map (RunSettings::maps.gameToText); page the -c page.
    PoCharacterMap(const CharMap& gameToText, const CodePage& page);

    char32_t characterOf(std::uint8_t code) const { return characters_[code]; }

    // The game code that shows character, or nothing.
    std::optional<std::uint8_t> codeOf(char32_t character) const;

    // Why character has no game code, for messages: "code page 1251 has no character U+00E4
    // (ä)", or, when the page's byte for it is a code the language map gives another
    // character, "U+0040 (@) has no game code with -l de: the game shows 0x40 as î".
    std::string whyNoCode(char32_t character, std::string_view language) const;

    const CodePage& page() const { return page_; }

private:
    std::array<char32_t, 256> characters_{};
    std::unordered_map<char32_t, std::uint8_t> codes_;
    const CodePage& page_;
};

// The game string (game character code) as UTF-8. Every code has a character.
std::string gameTextToUtf8(std::string_view gameText, const PoCharacterMap& map);

struct GameTextFromUtf8 {
    std::string gameText;              // valid when nothing failed
    std::optional<char32_t> uncarried; // the first character that has no game code
    bool notUtf8 = false;              // text is not UTF-8
};

// The UTF-8 text in the game's character code. When text is exactly what current (the game's
// string it replaces) reads as, the result is current itself: a character that two codes show
// keeps the code it had, so an entry left as it is never changes the game.
GameTextFromUtf8 utf8ToGameText(std::string_view text, const PoCharacterMap& map,
                                std::string_view current);

} // namespace quillmark
