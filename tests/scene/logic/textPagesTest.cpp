/*
 * Checks how pages are read from a text file into the rows of the scene state. Most tests write a
 * file into a temporary directory, clear the rows, call readTextPage and look at the rows that are
 * no longer blank. Lines have a fixed length and marks separate the pages, so much of the checking
 * concerns files that break this layout. Others cover things that are not regular files, text
 * saved as UTF-8, and loadTextPage, which uses a fixed file name in the working directory and
 * reports a missing file once.
 */
#include "intro/scene/logic/textPages.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "intro/scene/logic/pageFileText.h"
#include "tests/support/testing.h"

namespace {

using testing_support::TempDir;

// One page line as the file holds it: 44 bytes, blank-padded, then CR LF.
std::string line(const std::string& text)
{
    // The text must not be longer than 44 bytes: the unsigned difference would wrap round and the
    // string constructor would throw.
    return text + std::string(44 - text.size(), ' ') + "\r\n";
}

const std::string mark = "#\r\n";

std::string rowText(const scene::logic::IntroState& state, int row)
{
    const auto& bytes = state.pageText[row];
    // Byte 44 is left out because clearing does not touch it, so it says nothing about the page.
    return std::string(bytes.begin(), bytes.begin() + 44);
}

std::string blankRow()
{
    return std::string(44, ' ');
}

// Rows that differ from blank, by row number.
std::map<int, std::string> filledRows(const scene::logic::IntroState& state)
{
    std::map<int, std::string> rows;
    for (int row = 0; row < scene::logic::pageRows; ++row) {
        if (rowText(state, row) != blankRow())
            rows[row] = rowText(state, row);
    }
    return rows;
}

// What a row holds after reading a line made by line(): the same 44 bytes without the line end.
std::string padded(const std::string& text)
{
    return text + std::string(44 - text.size(), ' ');
}

// Rows are cleared first, so the result holds only what the reading wrote. The call has to succeed
// even for a page the file does not have; that page is simply empty.
std::map<int, std::string> readPage(const std::string& fileText, int page)
{
    TempDir dir;
    testing_support::writeFileText(dir / "pages.txt", fileText);
    scene::logic::IntroState state;
    scene::logic::clearPageText(state);
    EXPECT_TRUE(scene::logic::readTextPage(state, page, (dir / "pages.txt").c_str()));
    return filledRows(state);
}

TEST(TextPages, ClearingBlanksEveryRowButItsLastByte)
{
    scene::logic::IntroState state;
    // Byte 44 lies just past the 44 bytes that are blanked. Row 43 must keep the x, and row 0 the
    // zero of a fresh state.
    state.pageText[43][44] = 'x';
    scene::logic::clearPageText(state);
    for (int row = 0; row < scene::logic::pageRows; ++row)
        EXPECT_EQ(rowText(state, row), blankRow());
    EXPECT_EQ(state.pageText[0][44], 0);
    EXPECT_EQ(state.pageText[43][44], 'x');
}

TEST(TextPages, PagesFillRowsFromThirtyNineDown)
{
    struct Case {
        std::string name;
        std::string file;
        int page;
        std::map<int, std::string> rows;
    };
    const std::string twoPages = line("first") + line("second") + mark + line("other page") + mark;
    // A mark ends a page wherever it stands, but one right after another is taken as text. In the
    // case of two marks, row 39 gets the 3 bytes of the second mark and 41 of the line with b. The
    // next 2 bytes are skipped as its line end, though they are blanks. One blank and the real CR
    // LF are left for row 38 before the next mark. A line end is skipped only after 44 full bytes,
    // which is why a short line keeps its own.
    const Case cases[] = {
        {"first page", twoPages, 0, {{39, padded("first")}, {38, padded("second")}}},
        {"second page", twoPages, 1, {{39, padded("other page")}}},
        {"page beyond the last", twoPages, 5, {}},
        {"last page without a final mark", line("a") + mark + line("b"), 1, {{39, padded("b")}}},
        {"file starting with a mark", mark + line("x"), 0, {}},
        {"page after a leading mark", mark + line("x"), 1, {{39, padded("x")}}},
        {"two marks in a row",
         line("a") + mark + mark + line("b") + mark + line("c"),
         1,
         {{39, "#\r\n" + padded("b").substr(0, 41)}, {38, " \r\n" + std::string(41, ' ')}}},
        {"numbering goes on after two marks",
         line("a") + mark + mark + line("b") + mark + line("c"),
         2,
         {{39, padded("c")}}},
        {"a mark inside a line",
         "ab#\r\ncd" + std::string(42, ' ') + "\r\n",
         1,
         {{39, padded("cd")}}},
        {"the text before a mark inside a line", "ab#\r\ncd", 0, {{39, padded("ab")}}},
        {"short last line keeps its line end",
         line("a") + "short\r\n" + mark + line("b"),
         0,
         {{39, padded("a")}, {38, padded("short\r\n")}}},
        {"end of file inside a line end",
         "ab" + std::string(42, ' ') + "\r",
         0,
         {{39, padded("ab")}}},
        {"end of file inside a mark", line("a") + "#\r", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = readPage(c.file, c.page);
        EXPECT_EQ(rows, c.rows);
    }
}

// A page holds 40 lines: the reading stops after the 40th, whatever follows.
TEST(TextPages, LinesAfterTheFortiethAreNotRead)
{
    std::string longPage;
    for (int k = 1; k <= 42; ++k)
        longPage += line("line " + std::to_string(k));
    // An unfinished line after the surplus ones must not disturb the page either.
    longPage += "cut";
    const auto rows = readPage(longPage, 0);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.at(39), padded("line 1"));
    // Line n goes to row 40 - n, so the fortieth takes row 0 and there is no row left below it.
    EXPECT_EQ(rows.at(1), padded("line 39"));
    EXPECT_EQ(rows.at(0), padded("line 40"));
}

// A file without end (here a link to /dev/zero) is read only so far: the call returns.
// A file longer than any page file is read up to the limit: its first page fills, the others
// lie beyond the part read.
TEST(TextPages, AFileLongerThanTheLimitIsCutOffAndEveryPageReturns)
{
    TempDir dir;
    testing_support::writeFileText(dir / "pages.txt",
                                   std::string(scene::logic::maxPageFileBytes * 2, '\0'));
    // The zero bytes contain no mark, so everything read belongs to page 0. They differ from
    // blanks, so filledRows counts all 40 rows there, while page 6 finds nothing and still returns
    // true.
    for (const int page : {0, 6}) {
        scene::logic::IntroState state;
        scene::logic::clearPageText(state);
        EXPECT_TRUE(scene::logic::readTextPage(state, page, (dir / "pages.txt").c_str()));
        const auto rows = filledRows(state);
        EXPECT_EQ(rows.size(), page == 0 ? 40u : 0u) << "page " << page;
    }
}

// A device reads without end and a named pipe would hold the show until something writes to it:
// neither is opened, and the pages stay blank as without a file.
TEST(TextPages, ADeviceOrANamedPipeIsNoPageFile)
{
    TempDir dir;
    // Asserted, because without the pipe the reading would fail merely for want of a file and the
    // test would prove nothing.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    // The link itself is not a device, only its target is, so the kind of file has to be judged
    // after following the link.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
    for (const char* name : {"pipe.txt", "zero.txt"}) {
        SCOPED_TRACE(name);
        scene::logic::IntroState state;
        scene::logic::clearPageText(state);
        EXPECT_FALSE(scene::logic::readTextPage(state, 0, (dir / name).c_str()));
        EXPECT_TRUE(filledRows(state).empty());
    }
}

TEST(TextPages, ADirectoryIsNoPageFile)
{
    TempDir dir;
    // On Linux a directory can be opened for reading and only the read itself fails, so a
    // successful open does not prove that there is a page file.
    std::filesystem::create_directory(dir / "pages.txt");
    scene::logic::IntroState state;
    scene::logic::clearPageText(state);
    EXPECT_FALSE(scene::logic::readTextPage(state, 0, (dir / "pages.txt").c_str()));
    EXPECT_TRUE(filledRows(state).empty());
}

// Saved as UTF-8, with or without the byte-order mark, the pages read as in code page 1251;
// a line of 44 characters is then 44 bytes again.
TEST(TextPages, AFileSavedAsUtf8ReadsAsCodePage1251)
{
    const std::string cp1251 =
        "\xDD\xCA\xD1\xCF\xCE\xD0\xD2 \xB8\xEB\xEA\xE0 \xB9 1"; // ЭКСПОРТ ёлка № 1
    const std::string utf8 =
        "\u042D\u041A\u0421\u041F\u041E\u0420\u0422 \u0451\u043B\u043A\u0430 \u2116 1";
    // The first page is plain ASCII, so the encoding shows only in the text after its mark.
    const std::string pages = line("zero") + mark;
    const std::string expected = padded(cp1251);
    // Padded by hand because line() counts bytes: the text is 16 characters but 29 bytes in UTF-8,
    // so it would add 15 blanks instead of 28.
    const std::string utf8Line = utf8 + std::string(44 - 16, ' ') + "\r\n";
    for (const std::string& head : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(head.empty() ? "without byte-order mark" : "with byte-order mark");
        const auto rows = readPage(head + pages + utf8Line, 1);
        EXPECT_EQ(rows, (std::map<int, std::string>{{39, expected}}));
        // Page 0 comes right after the byte-order mark; were those 3 bytes kept, its text would be
        // shifted.
        EXPECT_EQ(readPage(head + pages + utf8Line, 0).at(39), padded("zero"));
    }
    // The same page in code page 1251 is taken as it is.
    EXPECT_EQ(readPage(pages + line(cp1251), 1), (std::map<int, std::string>{{39, expected}}));
}

TEST(PageFileText, Utf8IsToldFromCodePage1251AndConvertedCharacterByCharacter)
{
    // Plain ASCII reads the same in both encodings, so it needs no conversion and counts as not
    // UTF-8. A byte-order mark alone is enough to decide the other way.
    EXPECT_FALSE(scene::logic::isUtf8Text("plain ASCII"));
    EXPECT_TRUE(scene::logic::isUtf8Text("\xEF\xBB\xBFplain ASCII"));
    EXPECT_TRUE(scene::logic::isUtf8Text("\xD0\xAD"));
    EXPECT_TRUE(scene::logic::isUtf8Text("\xD0\xAD ok \xD0")); // cut short where the read ended
    EXPECT_FALSE(scene::logic::isUtf8Text("\xDD\xCA\xD1"));    // ЭКС in code page 1251
    EXPECT_FALSE(scene::logic::isUtf8Text("\xC0\x80"));        // overlong
    EXPECT_FALSE(scene::logic::isUtf8Text("\xED\xA0\x80"));    // a surrogate
    EXPECT_EQ(
        scene::logic::utf8ToCp1251("\xEF\xBB\xBF\u0410\u044F\u0401\u0451\u00AB\u00BB\u2014\u2026"),
        "\xC0\xFF\xA8\xB8\xAB\xBB\x97\x85");
    // One question mark stands for one character, whether it took 3 bytes or 4, so the columns of
    // a line stay in place.
    EXPECT_EQ(scene::logic::utf8ToCp1251("a\u4E2D\U0001F600b"), "a??b"); // not in the code page
}

TEST(TextPages, APageIsWrittenOverWhatTheRowsHold)
{
    TempDir dir;
    testing_support::writeFileText(dir / "pages.txt", line("one"));
    scene::logic::IntroState state;
    scene::logic::clearPageText(state);
    // Row 10 lies below the single line of the page. Reading writes only the rows it has lines
    // for, so whoever wants a clean page must clear it first.
    state.pageText[10][3] = 'q';
    ASSERT_TRUE(scene::logic::readTextPage(state, 0, (dir / "pages.txt").c_str()));
    EXPECT_EQ(rowText(state, 39), padded("one"));
    EXPECT_EQ(state.pageText[10][3], 'q');
}

// Runs in the working directory of the test, which holds no page file.
TEST(TextPages, AMissingPageFileLeavesThePageBlankAndIsNamedOnce)
{
    TempDir dir;
    // The working directory belongs to the whole process, so it is put back before the test ends;
    // otherwise later tests would run in a directory that TempDir removes.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    scene::logic::IntroState state;
    scene::logic::clearPageText(state);
    EXPECT_FALSE(scene::logic::readTextPage(state, 0, scene::logic::pageFileName));
    bool missingReported = false;
    const std::string said = testing_support::captureStderr([&] {
        // The flag belongs to the caller and is passed to both calls: the first sets it and writes
        // the message, the second finds it set and stays silent.
        scene::logic::loadTextPage(state, 0, missingReported);
        scene::logic::loadTextPage(state, 1, missingReported);
    });
    std::filesystem::current_path(previous);
    EXPECT_EQ(said, "lumivane: cannot open simon.txt; the pages stay blank\n");
    EXPECT_TRUE(missingReported);
    EXPECT_TRUE(filledRows(state).empty());
}

TEST(TextPages, LoadTextPageReadsSimonTxtInTheWorkingDirectory)
{
    TempDir dir;
    testing_support::writeFileText(dir / "simon.txt", line("zero") + mark + line("one"));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    scene::logic::IntroState state;
    scene::logic::clearPageText(state);
    bool missingReported = false;
    // Page 1 is the text after the mark, and it starts at row 39 again whatever page 0 held.
    scene::logic::loadTextPage(state, 1, missingReported);
    std::filesystem::current_path(previous);
    EXPECT_FALSE(missingReported);
    EXPECT_EQ(filledRows(state), (std::map<int, std::string>{{39, padded("one")}}));
}

} // namespace
