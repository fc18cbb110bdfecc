#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "intro/assets/generators/pageFile.h"

namespace {

using namespace assets;

TEST(PageFile, EncodesSmallLettersDigitsAndGlyphPunctuationToWindows1251)
{
    std::string bytes;
    std::string error;
    ASSERT_TRUE(encodePageText("абв юя az 09 -+\\/><;',.:%()_{?!~", bytes, error)) << error;
    EXPECT_EQ(bytes, "\xE0\xE1\xE2 \xFE\xFF az 09 -+\\/><;',.:%()_{?!~");
}

TEST(PageFile, RefusesCharactersWithoutAGlyph)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"Абв", "no glyph for \"А\" in \"Абв\""},
        {"ёлка", "no glyph for \"ё\" in \"ёлка\""},
        {"a#b", "no glyph for \"#\" in \"a#b\""},
        {"Simon", "no glyph for \"S\" in \"Simon\""},
        {"a\tb", "no glyph for \"\t\" in \"a\tb\""},
        {"\xD0", "malformed UTF-8 in \"\xD0\""},
        {"\xF0\x9F\x98\x80", "malformed UTF-8 in \"\xF0\x9F\x98\x80\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string bytes;
        std::string error;
        EXPECT_FALSE(encodePageText(c.text, bytes, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(PageFile, CentresLinesAndBlocksByCharactersNotBytes)
{
    EXPECT_EQ(centreLine("ab"), std::string(21, ' ') + "ab" + std::string(21, ' '));
    EXPECT_EQ(centreLine("абв"), std::string(20, ' ') + "абв" + std::string(21, ' '));
    const PageLines block = centreBlock({"m - да", "пробел - нет"});
    EXPECT_EQ(block[0], std::string(16, ' ') + "m - да" + std::string(6 + 16, ' '));
    EXPECT_EQ(block[1], std::string(16, ' ') + "пробел - нет" + std::string(16, ' '));
}

TEST(PageFile, JoinsPaddedLinesWithMarksBetweenPages)
{
    std::string file;
    std::string error;
    ASSERT_TRUE(buildPageFile({{"я", ""}, {"b"}}, file, error)) << error;
    const std::string blanks(43, ' ');
    EXPECT_EQ(file, "\xFF" + blanks + "\r\n" + blanks + " \r\n#\r\nb" + blanks + "\r\n");
}

TEST(PageFile, RefusesLongLinesAndLongPages)
{
    std::string file;
    std::string error;
    EXPECT_FALSE(buildPageFile({{std::string(45, 'a')}}, file, error));
    EXPECT_EQ(error, "line longer than 44 characters: \"" + std::string(45, 'a') + "\"");
    EXPECT_FALSE(buildPageFile({{}, PageLines(41, "")}, file, error));
    EXPECT_EQ(error, "page 1 has more than 40 lines");
    EXPECT_TRUE(buildPageFile({PageLines(40, std::string(44, 'z'))}, file, error));
}

} // namespace
