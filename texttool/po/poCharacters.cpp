/*
 * Builds the two-way table between game codes and Unicode characters, and converts whole strings
 * with it. The constructor fills one character for each of the 256 codes and, from the same pass,
 * the reverse lookup. Export reads the first and import the second, so both directions follow the
 * same language map and code page.
 */
#include "texttool/po/poCharacters.h"

#include "texttool/base/messages.h"
#include "texttool/base/utf8.h"

namespace quillmark {

namespace {

// The language maps name their characters as Windows Western bytes.
const CodePage& languageMapPage()
{
    return *findCodePage("1252");
}

bool languageMapGivesALetter(const CharMap& gameToText, std::uint8_t code)
{
    // A code the map leaves as itself counts as not mapped and is shown through the chosen code
    // page instead.
    return gameToText[code] != code;
}

std::string shown(char32_t character)
{
    std::string text;
    appendUtf8(text, character);
    return text;
}

} // namespace

// The page is held by reference, so it must outlive the map.
PoCharacterMap::PoCharacterMap(const CharMap& gameToText, const CodePage& page) : page_(page)
{
    std::unordered_map<char32_t, std::uint8_t> letters;
    for (unsigned code = 0; code < characters_.size(); ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        if (languageMapGivesALetter(gameToText, byte)) {
            characters_[code] = languageMapPage().toUnicode(gameToText[code]);
            letters[characters_[code]] = byte; // rising, so the higher of two codes stays
        } else {
            characters_[code] = page.toUnicode(byte);
            codes_[characters_[code]] = byte;
        }
    }
    // Entered after all page codes, so a language map code replaces a page code whatever their
    // order. With "ü" at 0x25 and 0x3D, letters holds 0x3D, and that displaces a page code such as
    // 0xFC.
    for (const auto& [character, code] : letters) {
        codes_[character] = code;
    }
}

std::optional<std::uint8_t> PoCharacterMap::codeOf(char32_t character) const
{
    const auto found = codes_.find(character);
    if (found == codes_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string PoCharacterMap::whyNoCode(char32_t character, std::string_view language) const
{
    const std::optional<std::uint8_t> byte = page_.fromUnicode(character);
    if (!byte) {
        return formatMessage("code page %d has no character %s", page_.number,
                             describeCharacter(character).c_str()) +
               std::string(" (") + shown(character) + ")";
    }
    // Meant for a character for which codeOf found nothing. The page has a byte for it, so that
    // byte must be one the language map gives another character; otherwise the constructor would
    // have entered it in codes_.
    return describeCharacter(character) + " (" + shown(character) + ") has no game code with -l " +
           std::string(language) +
           formatMessage(": the game shows 0x%02X as ", static_cast<unsigned>(*byte)) +
           shown(characters_[*byte]);
}

std::string gameTextToUtf8(std::string_view gameText, const PoCharacterMap& map)
{
    std::string text;
    text.reserve(gameText.size() + gameText.size() / 4);
    for (const char byte : gameText) {
        appendUtf8(text, map.characterOf(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

GameTextFromUtf8 utf8ToGameText(std::string_view text, const PoCharacterMap& map,
                                std::string_view current)
{
    GameTextFromUtf8 result;
    // Compared before any conversion, because the reverse lookup knows one code per character: a
    // current "ü" stored as 0x25 would otherwise come back as 0x3D.
    if (text == gameTextToUtf8(current, map)) {
        result.gameText = current;
        return result;
    }
    // Each character takes at least one byte of text and gives one game byte, so this is always
    // enough.
    result.gameText.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8(text);
        if (character.length == 0) {
            result.notUtf8 = true;
            return result;
        }
        text.remove_prefix(character.length);
        const std::optional<std::uint8_t> code = map.codeOf(character.value);
        if (!code) {
            // Conversion stops here, leaving gameText with only the part before this character.
            result.uncarried = character.value;
            return result;
        }
        result.gameText += static_cast<char>(*code);
    }
    return result;
}

} // namespace quillmark
