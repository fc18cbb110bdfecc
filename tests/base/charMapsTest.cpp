/*
 * Checks the per-language tables that translate game bytes to text bytes on export and back on
 * import. The fixture builds both maps for a language code, and the tests read them directly or
 * through exported and imported. Several game codes may give the same text character, so import
 * cannot always restore the original byte; the tests pin down which code wins. The last test
 * rebuilds every map from a table written out here.
 */
#include "texttool/base/charMaps.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillmark {
namespace {

class CharMaps : public ::testing::Test {
protected:
    void build(const char* language) { maps = buildCharMaps(language); }
    std::string exported(const std::string& gameBytes) const
    {
        return translated(gameBytes, maps.gameToText);
    }
    std::string imported(const std::string& textBytes) const
    {
        return translated(textBytes, maps.textToGame);
    }

    // The qualified name is needed because the fixture has the same name as the type and hides it.
    quillmark::CharMaps maps = identityCharMaps();
};

bool isIdentity(const CharMap& map)
{
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] != i) {
            return false;
        }
    }
    return true;
}

TEST_F(CharMaps, CodesWithoutARowGiveIdentityMaps)
{
    for (const char* language : {"en", "xx", "d", "", "e"}) {
        SCOPED_TRACE(language);
        // Loading German first proves that an unknown code replaces the maps with identity ones
        // instead of leaving the previous language in force.
        build("de");
        build(language);
        EXPECT_TRUE(isIdentity(maps.gameToText));
        EXPECT_TRUE(isIdentity(maps.textToGame));
    }
}

TEST_F(CharMaps, CodeIsMatchedCaseInsensitively)
{
    build("de");
    const CharMap lower = maps.gameToText;
    for (const char* language : {"DE", "De", "dE"}) {
        SCOPED_TRACE(language);
        build(language);
        EXPECT_EQ(maps.gameToText, lower);
    }
}

TEST_F(CharMaps, ExportAndImportOfNationalLetters)
{
    struct Case {
        const char* language;
        std::string game;     // game bytes
        std::string text;     // as exported
        std::string reimport; // the exported text imported again
    };
    // German 0x25 and 0x3D both export as 0xFC, and import picks the higher, so 0x25 comes back as
    // 0x3D; Spanish 0x60 wins over 0x25 in the same way. The literals are split before "e" because
    // it is a hex digit and would be read as part of the escape.
    const std::vector<Case> cases = {
        {"de", "\x23\x24\x25", "\xE4\xF6\xFC", "\x23\x24\x3D"},
        {"de",
         "G\x72\x25\x2B"
         "e",
         "Gr\xFC\xDF"
         "e",
         "Gr\x3D\x2B"
         "e"},
        {"es", "\x25\x60", "\xFC\xFC", "\x60\x60"},
        {"pt", "\x5C", "\xD5", "\x5C"},
        {"fr", "\x2A\x5D", "#%", "\x2A\x5D"},
        {"it", "\x80\xFF", "\x80\xFF", "\x80\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        build(c.language);
        EXPECT_EQ(exported(c.game), c.text);
        EXPECT_EQ(imported(c.text), c.reimport);
    }
}

TEST_F(CharMaps, TextCharactersThatNoCodeProducesAreMappedByTheLaterCode)
{
    build("pt");
    EXPECT_EQ(imported("\\"), "\x5C"); // the text backslash keeps its own code
    EXPECT_EQ(imported("\xD5"), "\x5C");
    for (const char* language : {"de", "es", "fr", "it", "pt"}) {
        SCOPED_TRACE(language);
        build(language);
        // Codes 0x2A and 0x5D export as # and %, so those two characters import as 0x2A and 0x5D.
        // No code exports as * or ], which therefore keep their own values, the same two bytes.
        EXPECT_EQ(imported("#%*]"), "\x2A\x5D\x2A\x5D");
    }
}

// Every changed position of every language, column by column, so that a slip in one table
// entry shows up.
TEST_F(CharMaps, EveryLanguageRowMatchesItsTable)
{
    struct Row {
        std::uint8_t code;
        std::uint8_t de, es, fr, it, pt; // 0 = unchanged
    };
    const std::vector<Row> rows = {
        {0x23, 0xE4, 0xE4, 0xF4, 0xE4, 0xF5},
        {0x24, 0xF6, 0xF6, 0xE2, 0xF6, 0xE3},
        {0x25, 0xFC, 0xFC, 0xEB, 0xD2, 0xF3},
        {0x28, 0, 0, 0, 0, 0xC0},
        {0x29, 0, 0, 0, 0, 0xCA},
        {0x2A, 0x23, 0x23, 0x23, 0x23, 0x23},
        {0x2B, 0xDF, 0xDF, 0xC7, 0xEC, 0xC7},
        {0x2F, 0xC4, 0xE9, 0xE9, 0xE9, 0xE9},
        {0x3B, 0xD6, 0xE1, 0xE0, 0xE0, 0xE0},
        {0x3C, 0xDC, 0xED, 0xFB, 0xF2, 0xFA},
        {0x3D, 0xFC, 0xF3, 0xE8, 0xE8, 0xE1},
        {0x3E, 0xEA, 0xFA, 0xEA, 0xEA, 0xEA},
        {0x40, 0xEE, 0xF1, 0xEE, 0xEE, 0xED},
        {0x5C, 0, 0, 0, 0, 0xD5},
        {0x5D, 0x25, 0x25, 0x25, 0x25, 0x25},
        {0x5E, 0xE7, 0xBF, 0xE7, 0xE7, 0xE7},
        {0x5F, 0xEF, 0xA1, 0xEF, 0xEF, 0xC9},
        {0x60, 0xF9, 0xFC, 0xF9, 0xF9, 0xC3},
    };
    // The order must match the columns of Row and the values array below, since one index serves
    // all three.
    const char* languages[] = {"de", "es", "fr", "it", "pt"};
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(languages[column]);
        build(languages[column]);
        CharMap expected{};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            expected[i] = static_cast<std::uint8_t>(i);
        }
        for (const Row& row : rows) {
            const std::uint8_t values[] = {row.de, row.es, row.fr, row.it, row.pt};
            if (values[column] != 0) {
                expected[row.code] = values[column];
            }
        }
        EXPECT_EQ(maps.gameToText, expected);
        // Each text character goes back to the highest game code that produces it.
        for (std::size_t k = 0; k < 128; ++k) {
            // The search always finds something, because k itself matches. It stops at 127 on
            // purpose: German game byte 0xE4 also exports as 0xE4, yet that character has to
            // import as 0x23.
            int highest = -1;
            for (int j = 0; j < 128; ++j) {
                if (expected[static_cast<std::size_t>(j)] == expected[k]) {
                    highest = j;
                }
            }
            EXPECT_EQ(maps.textToGame[expected[k]], highest) << k;
        }
    }
}

} // namespace
} // namespace quillmark
