/*
 * Converts strings between the game's character code and UTF-8, one character at a time through
 * two tables: character map then code page on the way out, the reverse on the way back.
 */
#include "texttool/po/poCharacters.h"

#include "texttool/po/utf8.h"

namespace quillmark {

std::string gameTextToUtf8(std::string_view gameText, const CharMap& gameToText, const CodePage& page)
{
    std::string text;
    text.reserve(gameText.size() + gameText.size() / 4);
    for (const char byte : gameText) {
        // The cast matters where char is signed: bytes from 0x80 up would otherwise become
        // negative indexes.
        appendUtf8(text, page.toUnicode(gameToText[static_cast<unsigned char>(byte)]));
    }
    return text;
}

GameTextFromUtf8 utf8ToGameText(std::string_view text, const CharMap& textToGame, const CodePage& page)
{
    GameTextFromUtf8 result;
    result.gameText.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8(text);
        if (character.length == 0) {
            result.notUtf8 = true;
            return result;
        }
        text.remove_prefix(character.length);
        const std::optional<std::uint8_t> byte = page.fromUnicode(character.value);
        if (!byte) {
            // Stops at the first character that cannot be carried, so gameText then holds just the
            // part before it.
            result.uncarried = character.value;
            return result;
        }
        result.gameText += static_cast<char>(textToGame[*byte]);
    }
    return result;
}

} // namespace quillmark
