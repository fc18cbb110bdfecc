/*
 * Translates text between the game's character codes and Windows Western bytes, with one table per
 * language. The tables are built at compile time as an identity map of 128 codes with some entries
 * replaced. buildCharMaps picks the row for a language code and spreads it into a pair of maps,
 * one per direction, which start as identity so that bytes outside the row pass unchanged. The
 * translate functions then apply either map byte by byte, so text keeps its length.
 */
#include "texttool/base/charMaps.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace quillmark {

namespace {

using Replacement = std::pair<std::uint8_t, std::uint8_t>; // game code, text character

// Each code stands for itself unless a replacement names it; if a code is listed twice, the later
// entry wins. Codes must be below 128: since the tables are constexpr, a larger one stops the
// build instead of writing past the array.
constexpr std::array<std::uint8_t, 128> mapWith(std::initializer_list<Replacement> replacements)
{
    std::array<std::uint8_t, 128> map{};
    for (std::size_t k = 0; k < map.size(); ++k) {
        map[k] = static_cast<std::uint8_t>(k);
    }
    for (const Replacement& replacement : replacements) {
        map[replacement.first] = replacement.second;
    }
    return map;
}

// Text characters are Windows Western code page bytes. Every language shows the game's 0x2A
// as "#" and its 0x5D as "%".
constexpr std::array<LanguageMap, 5> languages = {{
    {"de", mapWith({{0x23, 0xE4},
                    {0x24, 0xF6},
                    {0x25, 0xFC},
                    {0x2A, 0x23},
                    {0x2B, 0xDF},
                    {0x2F, 0xC4},
                    {0x3B, 0xD6},
                    {0x3C, 0xDC},
                    {0x3D, 0xFC},
                    {0x3E, 0xEA},
                    {0x40, 0xEE},
                    {0x5D, 0x25},
                    {0x5E, 0xE7},
                    {0x5F, 0xEF},
                    {0x60, 0xF9}})},
    {"es", mapWith({{0x23, 0xE4},
                    {0x24, 0xF6},
                    {0x25, 0xFC},
                    {0x2A, 0x23},
                    {0x2B, 0xDF},
                    {0x2F, 0xE9},
                    {0x3B, 0xE1},
                    {0x3C, 0xED},
                    {0x3D, 0xF3},
                    {0x3E, 0xFA},
                    {0x40, 0xF1},
                    {0x5D, 0x25},
                    {0x5E, 0xBF},
                    {0x5F, 0xA1},
                    {0x60, 0xFC}})},
    {"fr", mapWith({{0x23, 0xF4},
                    {0x24, 0xE2},
                    {0x25, 0xEB},
                    {0x2A, 0x23},
                    {0x2B, 0xC7},
                    {0x2F, 0xE9},
                    {0x3B, 0xE0},
                    {0x3C, 0xFB},
                    {0x3D, 0xE8},
                    {0x3E, 0xEA},
                    {0x40, 0xEE},
                    {0x5D, 0x25},
                    {0x5E, 0xE7},
                    {0x5F, 0xEF},
                    {0x60, 0xF9}})},
    {"it", mapWith({{0x23, 0xE4},
                    {0x24, 0xF6},
                    {0x25, 0xD2},
                    {0x2A, 0x23},
                    {0x2B, 0xEC},
                    {0x2F, 0xE9},
                    {0x3B, 0xE0},
                    {0x3C, 0xF2},
                    {0x3D, 0xE8},
                    {0x3E, 0xEA},
                    {0x40, 0xEE},
                    {0x5D, 0x25},
                    {0x5E, 0xE7},
                    {0x5F, 0xEF},
                    {0x60, 0xF9}})},
    {"pt", mapWith({{0x23, 0xF5},
                    {0x24, 0xE3},
                    {0x25, 0xF3},
                    {0x28, 0xC0},
                    {0x29, 0xCA},
                    {0x2A, 0x23},
                    {0x2B, 0xC7},
                    {0x2F, 0xE9},
                    {0x3B, 0xE0},
                    {0x3C, 0xFA},
                    {0x3D, 0xE1},
                    {0x3E, 0xEA},
                    {0x40, 0xED},
                    {0x5C, 0xD5},
                    {0x5D, 0x25},
                    {0x5E, 0xE7},
                    {0x5F, 0xC9},
                    {0x60, 0xC3}})},
}};

constexpr CharMap identityMap()
{
    CharMap map{};
    for (std::size_t i = 0; i < map.size(); ++i) {
        map[i] = static_cast<std::uint8_t>(i);
    }
    return map;
}

} // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run. English
// has no row here.
const std::array<LanguageMap, 5>& languageMaps()
{
    return languages;
}

CharMaps identityCharMaps()
{
    return CharMaps{identityMap(), identityMap()};
}

namespace {

// OR with 0x20 folds upper-case ASCII letters onto lower case; the second byte is only looked
// at when there is one, so a one-letter code matches nothing.
bool codeNames(const char* language, const char* code)
{
    // language must not be null. Only its first two characters count, so "DE" and "deu" both match
    // "de".
    const char first = static_cast<char>(language[0] | 0x20);
    // An empty string ends at its first character, so language[1] must not be read then. A missing
    // second letter turns into a space, which no code contains.
    const char second = static_cast<char>((language[0] != '\0' ? language[1] : '\0') | 0x20);
    return code[0] == first && code[1] == second;
}

} // namespace

// "en" is tested apart because it needs no replacements and so has no row. buildCharMaps returns
// identity maps for English and for unknown codes alike, so this is the way to tell them apart.
bool isKnownLanguage(const char* language)
{
    return codeNames(language, "en") ||
           std::any_of(languages.begin(), languages.end(), [language](const LanguageMap& row) {
               return codeNames(language, row.code);
           });
}

// Falls back to identity maps when no row matches, without reporting it.
CharMaps buildCharMaps(const char* language)
{
    CharMaps maps = identityCharMaps();
    for (const LanguageMap& row : languages) {
        if (!codeNames(language, row.code)) {
            continue;
        }
        for (std::size_t k = 0; k < row.map.size(); ++k) {
            maps.gameToText[k] = row.map[k];
            // When two game codes show the same character, the higher code wins because k rises.
            // In "de" both 0x25 and 0x3D give 0xFC, so 0xFC goes back to 0x3D and a round trip can
            // change the byte. Characters no game code produces keep their identity entry.
            maps.textToGame[row.map[k]] = static_cast<std::uint8_t>(k);
        }
        break;
    }
    return maps;
}

// Works in place on exactly length bytes; a zero byte does not end it.
void translateBytes(char* text, std::size_t length, const CharMap& map)
{
    for (std::size_t i = 0; i < length; ++i) {
        // Plain char may be signed, so 0xE4 could be -28; going through unsigned char keeps the
        // index between 0 and 255.
        text[i] = static_cast<char>(map[static_cast<unsigned char>(text[i])]);
    }
}

// Copies first, so the caller's text is untouched; an empty text gives an empty string.
std::string translated(std::string_view text, const CharMap& map)
{
    std::string result(text);
    translateBytes(result.data(), result.size(), map);
    return result;
}

} // namespace quillmark
