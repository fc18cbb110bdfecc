// The code pages and the road of a character between the game and a PO file.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texttool/base/charMaps.h"
#include "texttool/po/codePages.h"
#include "texttool/po/poCharacters.h"

namespace po_test {

namespace {

// The round trip demands that a page give each of its 256 bytes a character of its own: if two
// bytes shared one, fromUnicode could return only one of them and the other would fail here. Bytes
// the page leaves undefined are held to this too.
TEST(CodePages, EveryByteComesBackInEveryPage)
{
    for (const char* number : {"1250", "1251", "1252"}) {
        SCOPED_TRACE(number);
        // An assertion, not an expectation, because the loop below dereferences the page.
        const quillmark::CodePage* page = quillmark::findCodePage(number);
        ASSERT_NE(page, nullptr);
        // The counter is an int since a std::uint8_t would wrap from 255 to 0 and the loop would
        // not end.
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t character = page->toUnicode(static_cast<std::uint8_t>(byte));
            EXPECT_EQ(page->fromUnicode(character), byte);
        }
    }
    // A number without a page gives a null pointer, not the default page.
    EXPECT_EQ(quillmark::findCodePage("437"), nullptr);
}

TEST(CodePages, KnownCharacters)
{
    const quillmark::CodePage& western = quillmark::defaultCodePage();
    EXPECT_EQ(western.number, 1252);
    EXPECT_EQ(western.toUnicode(0x80), U'\u20AC');
    EXPECT_EQ(western.toUnicode(0xE4), U'\u00E4');
    EXPECT_EQ(western.toUnicode(0x81), U'\u0081'); // undefined: the C1 control, as Windows has it
    const quillmark::CodePage* cyrillic = quillmark::findCodePage("1251");
    EXPECT_EQ(cyrillic->toUnicode(0xC0), U'\u0410');
    EXPECT_EQ(cyrillic->toUnicode(0xFF), U'\u044F');
    // The same letter is byte 0xE4 in page 1252; page 1251 has U+0434 at that byte, so the lookup
    // must come back empty and not fall back to another page.
    EXPECT_EQ(cyrillic->fromUnicode(U'\u00E4'), std::nullopt);
    EXPECT_EQ(quillmark::findCodePage("1250")->toUnicode(0x8A), U'\u0160');
}

using quillmark::PoCharacterMap;

// The page must be one that findCodePage knows, as its result is dereferenced unchecked: "437"
// would be a null pointer here.
PoCharacterMap mapOf(const char* language, const char* page)
{
    return PoCharacterMap(quillmark::buildCharMaps(language).gameToText,
                          *quillmark::findCodePage(page));
}

TEST(PoCharacters, LanguageLettersAndCodePageCharactersShareOneTable)
{
    struct Case {
        std::string name;
        const char* language;
        const char* page;
        std::string game;    // game codes
        std::string unicode; // UTF-8 in the PO file
    };
    const std::vector<Case> cases = {
        // The German map's letters stay German under the Cyrillic page; every other code is
        // the page's: 0xEE is the Cyrillic o, not the German map's 0x40.
        {"GermanUnderCyrillic", "de", "1251", "Schl\x3Dssel \xEE\xE4 \x2A",
         "Schl\u00FCssel \u043E\u0434 #"},
        {"GermanUnderWestern", "de", "1252", "\x23\x24\x3D\x2B \xE9",
         "\u00E4\u00F6\u00FC\u00DF \u00E9"},
        {"PortugueseUnderCentralEuropean", "pt", "1250", "\x5C\x28 \x8A", "\u00D5\u00C0 \u0160"},
        {"EnglishIsThePageAlone", "en", "1251", "@$\xC0", "@$\u0410"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PoCharacterMap map = mapOf(c.language, c.page);
        const std::string& game = c.game;
        const std::string& unicode = c.unicode;
        EXPECT_EQ(quillmark::gameTextToUtf8(game, map), unicode);
        // The way back gives the same bytes only because the game strings above use the preferred
        // code of each letter: 0x3D and not 0x25 for u-umlaut, 0x23 and not 0xE4 for a-umlaut. A
        // new case must do the same.
        const quillmark::GameTextFromUtf8 back = quillmark::utf8ToGameText(unicode, map, "");
        EXPECT_FALSE(back.uncarried);
        EXPECT_EQ(back.gameText, game);
    }
}

// Every code's character comes back as a code that shows the same character, for every
// language and page.
TEST(PoCharacters, EveryCodeComesBackAsACodeOfTheSameCharacter)
{
    for (const char* language : {"en", "de", "es", "fr", "it", "pt"}) {
        for (const char* page : {"1250", "1251", "1252"}) {
            SCOPED_TRACE(std::string(language) + " " + page);
            const PoCharacterMap map = mapOf(language, page);
            for (int code = 0; code < 256; ++code) {
                const char32_t character = map.characterOf(static_cast<std::uint8_t>(code));
                const std::optional<std::uint8_t> back = map.codeOf(character);
                ASSERT_TRUE(back);
                // Characters are compared, not codes, because several codes may show one letter:
                // under "de", 0x25 shows u-umlaut, which comes back as 0x3D.
                EXPECT_EQ(map.characterOf(*back), character) << code;
            }
        }
    }
}

// "Higher" holds between two codes of the language's map, 0x3D over 0x25. Between the map and the
// page the map wins, even with the lower code: 0x23 over 0xE4.
TEST(PoCharacters, TwoCodesOfOneLetterTakeTheHigherUnlessTheEntryIsUntouched)
{
    const PoCharacterMap map = mapOf("de", "1252");
    // u-umlaut is the German map's 0x25 and 0x3D; a-umlaut its 0x23 and the page's 0xE4.
    EXPECT_EQ(quillmark::utf8ToGameText("\xC3\xBC\xC3\xA4", map, "").gameText, "\x3D\x23");
    // The third argument is game text that already reads as this UTF-8, so its own bytes are kept,
    // though neither is the preferred code.
    EXPECT_EQ(quillmark::utf8ToGameText("\xC3\xBC\xC3\xA4", map, "\x25\xE4").gameText, "\x25\xE4");
    // One added character makes the texts differ, and then the whole string is encoded anew: the
    // two letters before the "!" change their codes as well.
    EXPECT_EQ(quillmark::utf8ToGameText("\xC3\xBC\xC3\xA4!", map, "\x25\xE4").gameText,
              "\x3D\x23!");
}

TEST(PoCharacters, ACharacterWithoutAGameCodeIsNamed)
{
    struct Case {
        std::string name;
        const char* language;
        const char* page;
        std::string text;
        char32_t uncarried;
        std::string why;
    };
    // A character fails in one of two ways, and the message tells which. In the first two cases
    // the page has it, but the language's map shows something else at that code; in the last two
    // the page lacks it altogether.
    const std::vector<Case> cases = {
        {"AtSignUnderGerman", "de", "1252", "a@", U'@',
         "U+0040 (@) has no game code with -l de: the game shows 0x40 as \xC3\xAE"},
        {"AsteriskUnderFrench", "fr", "1251", "*", U'*',
         "U+002A (*) has no game code with -l fr: the game shows 0x2A as #"},
        {"CyrillicUnderWestern", "de", "1252", "\xD0\x96", U'\u0416',
         "code page 1252 has no character U+0416 (\xD0\x96)"},
        {"UmlautUnderCyrillicEnglish", "en", "1251", "\xC3\xA4", U'\u00E4',
         "code page 1251 has no character U+00E4 (\xC3\xA4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PoCharacterMap map = mapOf(c.language, c.page);
        const quillmark::GameTextFromUtf8 back = quillmark::utf8ToGameText(c.text, map, "");
        EXPECT_EQ(back.uncarried, c.uncarried);
        EXPECT_EQ(map.whyNoCode(c.uncarried, c.language), c.why);
    }
    // 0xC3 opens a two-byte sequence that ends here, so the input is reported as malformed, not as
    // a character without a code.
    EXPECT_TRUE(quillmark::utf8ToGameText("\xC3", mapOf("de", "1252"), "").notUtf8);
}

} // namespace

} // namespace po_test
