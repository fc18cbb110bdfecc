#pragma once
// The road of a character between the game and a PO file: the game's code becomes a text
// character through the language's character map, as in the plain text files, and that byte
// becomes Unicode through the code page (UTF-8 in the file). The import walks it backwards.

#include <optional>
#include <string>
#include <string_view>

#include "texttool/base/charMaps.h"
#include "texttool/po/codePages.h"

namespace quillmark {

// The game string (game character code) as UTF-8. Every byte has a character.
std::string gameTextToUtf8(std::string_view gameText, const CharMap& gameToText, const CodePage& page);

struct GameTextFromUtf8 {
    std::string gameText;               // valid when nothing failed
    std::optional<char32_t> uncarried;  // the first character the code page has no byte for
    bool notUtf8 = false;               // text is not UTF-8
};

// The UTF-8 text in the game's character code, through the code page and textToGame.
GameTextFromUtf8 utf8ToGameText(std::string_view text, const CharMap& textToGame, const CodePage& page);

} // namespace quillmark
