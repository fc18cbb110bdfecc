/*
 * Checks the song score: note names turned into note numbers, notation turned into pattern cells,
 * and the exact errors for bad input. Notation goes in through line and single cells through put;
 * cellsOf then reads the result back, and sameCell compares it with cells worked out by hand. A
 * bar has 12 rows counted from 0, so a score of two bars covers rows 0 to 23.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "intro/assets/song/score.h"
#include "tests/support/testing.h"

namespace {

using namespace song;
using builders::XmCell;
using builders::XmCellAt;

// Asking for patterns as long as the whole song keeps the cells at their song rows, so the
// expected tables can name row 12 directly.
std::vector<XmCellAt> cellsOf(const Score& score)
{
    std::vector<XmCellAt> cells;
    for (const auto& pattern : score.patterns(score.rows(), {}))
        cells.insert(cells.end(), pattern.cells.begin(), pattern.cells.end());
    return cells;
}

bool sameCell(const XmCellAt& a, const XmCellAt& b)
{
    return a.row == b.row && a.channel == b.channel && a.cell.note == b.cell.note &&
           a.cell.instrument == b.cell.instrument && a.cell.volume == b.cell.volume &&
           a.cell.effect == b.cell.effect && a.cell.parameter == b.cell.parameter;
}

// Twelve numbers make an octave and C0 is 1, so A4 is 1 + 4 * 12 + 9 = 58. The range ends at B7 =
// 96; 0 is the answer for a malformed name and for one that falls outside, as Cb0 and C8 do.
TEST(Score, NoteNamesGiveTheFileNumbers)
{
    EXPECT_EQ(noteNumber("C0"), 1);
    EXPECT_EQ(noteNumber("C4"), 49);
    EXPECT_EQ(noteNumber("A4"), 58);
    EXPECT_EQ(noteNumber("C#4"), 50);
    EXPECT_EQ(noteNumber("Bb3"), 47);
    EXPECT_EQ(noteNumber("B7"), 96);
    EXPECT_EQ(noteNumber("Cb0"), 0);
    EXPECT_EQ(noteNumber("H4"), 0);
    EXPECT_EQ(noteNumber("C8"), 0);
    EXPECT_EQ(noteNumber("C"), 0);
}

TEST(Score, NotationBecomesCells)
{
    struct Case {
        std::string notation;
        std::vector<XmCellAt> cells;
    };
    const Voice voice{2, 40, 96, 0x52, 2, 8};
    // A token without a length takes over the previous one: after the four-row rest the key-off
    // also lasts 4 rows, so E4 lands on row 8. Volumes are stored as 0x10 plus the value, 40
    // giving 0x38. A slide carries a new note but no instrument.
    const std::vector<Case> cases = {
        {"A4:3 C5", {{0, 1, {58, 2, 0x10 + 40, 0x8, 96}}, {3, 1, {61, 2, 0x10 + 40, 0x8, 96}}}},
        {".:4 = E4:1v20", {{4, 1, {97, 0, 0, 0, 0}}, {8, 1, {53, 2, 0x10 + 20, 0x8, 96}}}},
        {"A4:4~",
         {{0, 1, {58, 2, 0x38, 0x8, 96}},
          {2, 1, {0, 0, 0, 0x4, 0x52}},
          {3, 1, {0, 0, 0, 0x4, 0x52}}}},
        {"A4:1 ^C5:3",
         {{0, 1, {58, 2, 0x38, 0x8, 96}},
          {1, 1, {61, 0, 0x38, 0x3, 8}},
          {2, 1, {0, 0, 0, 0x3, 8}}}},
        {"A4:3@37>",
         {{0, 1, {58, 2, 0x38, 0x8, 96}},
          {1, 1, {0, 0, 0x82, 0x0, 0x37}},
          {2, 1, {0, 0, 0x82, 0x0, 0x37}}}},
        {"A4:6 B4 | C5:12 |",
         {{0, 1, {58, 2, 0x38, 0x8, 96}},
          {6, 1, {60, 2, 0x38, 0x8, 96}},
          {12, 1, {61, 2, 0x38, 0x8, 96}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        Score score(2, 2);
        score.line(1, 0, c.notation, voice);
        const std::vector<XmCellAt> cells = cellsOf(score);
        ASSERT_EQ(cells.size(), c.cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_TRUE(sameCell(cells[i], c.cells[i])) << "cell " << i;
    }
}

TEST(Score, MistakesInTheNotationAreNamed)
{
    struct Case {
        std::string notation;
        std::string message;
    };
    // The row in a message is where the offending token stands. A4 without a length lasts 2 rows
    // here, which puts X9 at row 2.
    const std::vector<Case> cases = {
        {"A4:5 |", "score: bar line off the bar (channel 0, row 5)"},
        {"A4 X9", "score: bad token 'X9' (channel 0, row 2)"},
        {"A4:0", "score: bad token 'A4:0' (channel 0, row 0)"},
        {"A4v65", "score: bad token 'A4v65' (channel 0, row 0)"},
        {"^=", "score: bad token '^=' (channel 0, row 0)"},
        {"A4:20 B4:5", "score: line beyond the end of the song (channel 0, row 20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        Score score(1, 2);
        testing_support::expectError<std::logic_error>(
            [&] { score.line(0, 0, c.notation, Voice{}); }, c.message);
    }
}

TEST(Score, TwoValuesForOneFieldAreRefusedAndEventsPastTheEndWrapToTheStart)
{
    Score score(1, 1);
    score.put(0, 12, {keyOffNote, 0, 0, 0, 0}); // one bar: row 12 is row 0 again
    score.put(0, 0, {keyOffNote, 0, 0, 0, 0});  // the same value again is fine
    testing_support::expectError<std::logic_error>(
        [&] {
            score.put(0, 0, {49, 1, 0, 0, 0});
        },
        "score: two values for the note (channel 0, row 0)");
    testing_support::expectError<std::logic_error>(
        [&] {
            score.put(0, 3, {0, 0, 0, 4, 1});
            score.put(0, 3, {0, 0, 0, 8, 1});
        },
        "score: two effects (channel 0, row 3)");
    // The refused puts change nothing: the key-off at row 0 and the first effect at row 3 remain.
    ASSERT_EQ(cellsOf(score).size(), 2u);
    EXPECT_EQ(cellsOf(score)[0].cell.note, keyOffNote);
}

} // namespace
