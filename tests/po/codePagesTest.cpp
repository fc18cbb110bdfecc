// The code pages and the road of a character between the game and a PO file.

#include <string>

#include <gtest/gtest.h>

#include "texttool/base/charMaps.h"
#include "texttool/po/codePages.h"
#include "texttool/po/poCharacters.h"

namespace po_test {

namespace {

TEST(CodePages, EveryByteComesBackInEveryPage)
{
    for (const char* number : {"1250", "1251", "1252"}) {
        SCOPED_TRACE(number);
        const quillmark::CodePage* page = quillmark::findCodePage(number);
        ASSERT_NE(page, nullptr);
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t character = page->toUnicode(static_cast<std::uint8_t>(byte));
            EXPECT_EQ(page->fromUnicode(character), byte);
        }
    }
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
    EXPECT_EQ(cyrillic->fromUnicode(U'\u00E4'), std::nullopt);
    EXPECT_EQ(quillmark::findCodePage("1250")->toUnicode(0x8A), U'\u0160');
}

TEST(CodePages, GameTextGoesThroughTheMapAndThePage)
{
    const quillmark::CharMaps german = quillmark::buildCharMaps("de");
    const quillmark::CodePage& western = quillmark::defaultCodePage();
    // The game's 0x23 0x24 0x25 are the German map's a, o and u umlauts.
    EXPECT_EQ(quillmark::gameTextToUtf8("\x23\x24\x25", german.gameToText, western), "\xC3\xA4\xC3\xB6\xC3\xBC");
    const quillmark::GameTextFromUtf8 back =
        quillmark::utf8ToGameText("Gr\xC3\xBC\xC3\x9F" "e", german.textToGame, western);
    EXPECT_EQ(back.gameText, "Gr\x3D\x2B" "e");
    const quillmark::GameTextFromUtf8 cyrillicLetter =
        quillmark::utf8ToGameText("a\xD0\x96", german.textToGame, western);
    EXPECT_EQ(cyrillicLetter.uncarried, U'\u0416');
    EXPECT_TRUE(quillmark::utf8ToGameText("\xC3", german.textToGame, western).notUtf8);
}

} // namespace

} // namespace po_test
