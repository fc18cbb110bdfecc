#pragma once
// Translation between the game's own 8-bit character code, in which some punctuation
// positions hold national letters, and the characters of the text files (Windows Western
// code page). One 128-entry map per language (de, es, fr, it, pt) gives the text character of
// each game code below 0x80; "en" and unknown codes use the identity. Bytes 0x80 to 0xFF that
// no map produces pass unchanged in both directions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillmark {

using CharMap = std::array<std::uint8_t, 256>;

struct LanguageMap {
    const char* code;                  // two lower-case letters
    std::array<std::uint8_t, 128> map; // game code -> text-file character
};

// The five languages in table order: de, es, fr, it, pt.
const std::array<LanguageMap, 5>& languageMaps();

// Both directions for one language.
struct CharMaps {
    CharMap gameToText; // game character code -> text-file character; export and string lookup
    CharMap textToGame; // text-file character -> game character code; import
};

// Identity in both directions ("en" and unknown codes).
CharMaps identityCharMaps();

// True for the six codes a run accepts: en and the five of languageMaps(), in either case.
bool isKnownLanguage(const char* language);

// Builds both tables for the language code: identity first; then, if the first two bytes of
// language, each ORed with 0x20, name a row, entry k of gameToText becomes the row's map[k]
// and entry map[k] of textToGame becomes k, for k rising from 0 to 127 (so a text character
// that two game codes produce is imported as the higher code).
CharMaps buildCharMaps(const char* language);

// Translates every byte of text in place with map.
void translateBytes(char* text, std::size_t length, const CharMap& map);

// Returns text with every byte translated with map.
std::string translated(std::string_view text, const CharMap& map);

} // namespace quillmark
