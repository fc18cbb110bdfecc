#include <cmath>
#include <fstream>
#include <iterator>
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

namespace {

// The shipped pages, each as its lines of 44 bytes.
std::vector<std::vector<std::string>> shippedPages()
{
    std::ifstream in(std::string(INTRO_ASSET_DIR) + "/simon.txt", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> pages(1);
    for (std::size_t at = 0; at < file.size();) {
        if (file[at] == '#') {
            pages.emplace_back();
            at += 3;
            continue;
        }
        pages.back().push_back(file.substr(at, 44));
        at += 46;
    }
    return pages;
}

// A shown page lies on the cloth turned by -6.55 degrees: a line drops one row every
// 1 / tan(6.55 degrees) = 8.7 columns to the right. A line that begins to the left of the
// line above it, and whose first letter comes as high as that line's last one, reads as
// going on into it (a short centred heading over a long line).
bool linesMeet(const std::string& upper, const std::string& lower, int rowsApart)
{
    const double dropPerColumn = std::tan(6.55 * 3.14159265358979 / 180.0);
    const auto upperStart = upper.find_first_not_of(' ');
    const auto upperEnd = upper.find_last_not_of(' ');
    const auto lowerStart = lower.find_first_not_of(' ');
    return lowerStart < upperStart &&
           static_cast<double>(upperEnd - lowerStart) * dropPerColumn >= rowsApart;
}

TEST(ShippedPageFile, NoLineReadsAsGoingOnIntoTheLineAboveOnTheTiltedCloth)
{
    const auto pages = shippedPages();
    ASSERT_EQ(pages.size(), 7u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const auto& lines = pages[page];
        int previous = -1;
        for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
            if (lines[row].find_first_not_of(' ') == std::string::npos)
                continue;
            if (previous >= 0) {
                EXPECT_FALSE(linesMeet(lines[previous], lines[row], row - previous))
                    << "page " << page << ", lines " << previous + 1 << " and " << row + 1;
            }
            previous = row;
        }
    }
}

bool blankLine(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

std::string trimmed(const std::string& line)
{
    const auto start = line.find_first_not_of(' ');
    return start == std::string::npos ? ""
                                      : line.substr(start, line.find_last_not_of(' ') + 1 - start);
}

// A letter fills its cell on the cloth, and so does a "~": two lines in adjacent rows touch,
// a heading and its rule as much as two lines of text.
TEST(ShippedPageFile, EveryLineHasABlankRowAboveAndBelowIt)
{
    const auto pages = shippedPages();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const auto& lines = pages[page];
        for (std::size_t row = 1; row < lines.size(); ++row) {
            EXPECT_TRUE(blankLine(lines[row - 1]) || blankLine(lines[row]))
                << "page " << page << ", lines " << row << " and " << row + 1;
        }
    }
}

// The credits and the tools list groups: a role and its names, a tool and what it does. One
// blank row stands between two lines of a group and at least three between two groups, so
// that the first line of every group, and only it, follows a wide gap.
TEST(ShippedPageFile, GroupsOfTheCreditsAndToolsPagesStandApart)
{
    struct Grouped {
        std::size_t page;
        std::vector<std::string> firstLines; // of each group, in order
    };
    const std::vector<Grouped> cases = {
        {2,
         {"перевод текстов", "редактура", "программы и интро", "графика и музыка", "тестирование"}},
        {3, {"quillmark", "lumivane", "картинки, шрифт и музыку интро"}},
    };
    const auto pages = shippedPages();
    for (const Grouped& grouped : cases) {
        SCOPED_TRACE("page " + std::to_string(grouped.page));
        std::vector<std::string> expected;
        for (const std::string& line : grouped.firstLines) {
            std::string bytes;
            std::string error;
            ASSERT_TRUE(encodePageText(line, bytes, error)) << error;
            expected.push_back(bytes);
        }
        std::vector<std::string> afterWideGaps;
        std::vector<std::size_t> narrowGaps;
        int previous = -1;
        const auto& lines = pages[grouped.page];
        for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
            if (blankLine(lines[row]))
                continue;
            if (previous >= 0) {
                const int gap = row - previous - 1;
                if (gap >= 3)
                    afterWideGaps.push_back(trimmed(lines[row]));
                else
                    narrowGaps.push_back(static_cast<std::size_t>(gap));
            }
            previous = row;
        }
        // The heading and its rule stand one blank row apart, the first group a wide gap below.
        EXPECT_EQ(afterWideGaps, expected);
        EXPECT_EQ(narrowGaps, std::vector<std::size_t>(narrowGaps.size(), 1));
    }
}

// Self-check of the rule: the heading over a longer line as first shipped, and as mended.
TEST(ShippedPageFile, AShortHeadingOverALongLineMeetsItWithoutRoomBetween)
{
    const std::string heading = centreLine("quillmark");
    const std::string text = centreLine("экспорт и импорт текстов игры,");
    EXPECT_TRUE(linesMeet(heading, text, 1));
    EXPECT_FALSE(linesMeet(text, text, 1));
    EXPECT_FALSE(linesMeet(heading, text, 3));
}

} // namespace
