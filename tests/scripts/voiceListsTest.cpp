// The rules of the voice lists that stand on their own: the line format, the merging of
// neighbouring records, the range WAV2TXT.TXT keeps, the item voice rules and the numbered
// records.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texttool/scripts/voiceLists.h"

namespace quillmark {
namespace {

// The id in brackets is printed from textId plus one with the top bit removed: 5 gives G 6, and
// 0xFFFF gives S 32768. Ids below 0x8000 are marked G, the others S. The label is padded to nine
// columns, so "(S 12345)" runs straight into the text. A non-zero repeat puts dots in place of the
// sample number, and sample 0 leaves the field blank.
TEST(VoiceLists, LineFormat)
{
    struct Case {
        std::string name;
        VoiceRecord record;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"game text", {17, 5, "T", 0}, "[00017] (G 6)    T"},
        {"repeated sample", {17, 6, "T", 1}, "[ ... ] (G 7)    T"},
        {"no sample", {0, 0x8000, "T", 0}, "[     ] (S 1)    T"},
        {"label of nine characters", {250, 0x8000 + 12344, "T", 0}, "[00250] (S 12345)T"},
        {"highest ids", {65535, 0xFFFF, "", 0}, "[65535] (S 32768)"},
        {"game text 0x7FFF", {1, 0x7FFF, "x y", 0}, "[00001] (G 32768)x y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatVoiceLine(c.record), c.line);
    }
}

std::string writeLines(const std::vector<VoiceRecord>& records)
{
    std::ostringstream out;
    writeVoiceLines(out, records.cbegin(), records.cend(), "\n");
    return out.str();
}

// Equal means the same voiceNumber and textId; the text itself may differ. The last of a run
// supplies both text and repeat, so "second" with repeat 2 is printed with dots. The fourth record
// equals the first two but is not their neighbour, so it gets its own line.
TEST(VoiceLists, NeighboursWithEqualSampleAndTextAreWrittenOnceAsTheLast)
{
    EXPECT_EQ(
        writeLines(
            {{17, 5, "first", 0}, {17, 5, "second", 2}, {17, 6, "other", 0}, {17, 5, "again", 0}}),
        "[ ... ] (G 6)    second\n"
        "[00017] (G 7)    other\n"
        "[00017] (G 6)    again\n");
    EXPECT_EQ(writeLines({{4, 1, "a", 0}, {5, 1, "b", 0}}),
              "[00004] (G 2)    a\n[00005] (G 2)    b\n");
    EXPECT_EQ(writeLines({}), "");
}

// With a count of 4200, samples 1 to 4199 are kept, which drops 0, 4200 and the marker 9999.
// Within sample 9 the record with repeat 0 comes first although its textId is higher, so that the
// dotted line follows the line that shows the number.
TEST(VoiceLists, SampleOrderKeepsSamplesFromOneBelowTheVoiceCount)
{
    std::vector<VoiceRecord> records = {
        {4200, 1, "at the count", 0}, {9, 2, "reused", 1},  {0, 3, "no sample", 0},
        {9, 4, "explicit", 0},        {4199, 5, "last", 0}, {9999, 6, "marker", 0},
    };
    std::ostringstream out;
    writeSampleOrderedList(out, records, 4200, "\r\n");
    EXPECT_EQ(out.str(), "[00009] (G 5)    explicit\r\n"
                         "[ ... ] (G 3)    reused\r\n"
                         "[04199] (G 6)    last\r\n");
}

// No sample range applies here: 0 and 9999 are both listed. Order is by textId, which puts the S
// ids (0x8000 and up) after the G ids.
TEST(VoiceLists, TextOrderListsEveryRecordWithoutRepeats)
{
    std::vector<VoiceRecord> records = {
        {9999, 0x8001, "S", 0},
        {9, 2, "reused", 1},
        {0, 3, "none", 0},
        {9, 2, "explicit", 0},
    };
    std::ostringstream out;
    writeTextOrderedList(out, records, "\n");
    EXPECT_EQ(out.str(), "[00009] (G 3)    explicit\n"
                         "[     ] (G 4)    none\n"
                         "[09999] (S 2)    S\n");
    // The list clears repeat in the caller's own vector, so a sample-ordered list written from it
    // afterwards would have no dotted lines.
    for (const VoiceRecord& record : records) {
        EXPECT_EQ(record.repeat, 0u);
    }
}

TEST(VoiceLists, ItemVoiceRules)
{
    struct Case {
        std::string name;
        Game game;
        std::uint32_t flags;
        std::uint16_t value9;
        int numberedSlot;
        bool makesRecord;
    };
    // The cases use bit 0x001 for text, 0x200 for a voice and 0x100 for a numbered source; without
    // text nothing happens, and slot -1 means none. In the first game the two effects are
    // independent, so 0x301 gives slot 0 and a record. In the second, 0x301 lets value9 choose:
    // 92, 97 and 116 give slots 1 to 3, 99 gives nothing, and 17 is an ordinary voice.
    const std::vector<Case> cases = {
        {"first: text and voice", Game::first, 0x201, 17, -1, true},
        {"first: numbered source", Game::first, 0x101, 0, 0, false},
        {"first: both from one record", Game::first, 0x301, 17, 0, true},
        {"first: voice without text", Game::first, 0x200, 17, -1, false},
        {"first: numbered without text", Game::first, 0x300, 17, -1, false},
        {"first: text only", Game::first, 0x001, 0, -1, false},
        {"second: text and voice", Game::second, 0x201, 17, -1, true},
        {"second: key 92", Game::second, 0x301, 92, 1, false},
        {"second: key 97", Game::second, 0x301, 97, 2, false},
        {"second: key 116", Game::second, 0x301, 116, 3, false},
        {"second: key 99 ignored", Game::second, 0x301, 99, -1, false},
        {"second: other key is a voice", Game::second, 0x301, 17, -1, true},
        {"second: numbered needs a voice", Game::second, 0x101, 92, -1, false},
        {"second: voice without text", Game::second, 0x300, 92, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextProperty property{c.flags, 5, c.value9};
        ItemVoiceEffect effect = itemVoiceEffect(c.game, property);
        EXPECT_EQ(effect.numberedSlot, c.numberedSlot);
        EXPECT_EQ(effect.makesRecord, c.makesRecord);
    }
}

struct LookupLog {
    std::vector<std::uint16_t> ids;
    TextLookup lookup()
    {
        // The callback holds a pointer to this log, so the log must outlive it.
        return [this](std::uint16_t id) {
            ids.push_back(id);
            return "<" + std::to_string(id) + ">";
        };
    }
};

TEST(VoiceLists, FirstGameNumbersSamples3551To3594)
{
    LookupLog log;
    std::vector<VoiceRecord> records;
    appendNumberedRecords(records, Game::first, {7, 0xFFFF, 0xFFFF, 0xFFFF}, log.lookup());
    // Only the first of the four ids is read for this game, and its text is fetched once for all
    // 44 records.
    EXPECT_EQ(log.ids, std::vector<std::uint16_t>{7});
    ASSERT_EQ(records.size(), 44u);
    for (unsigned k = 1; k <= 44; ++k) {
        SCOPED_TRACE(k);
        const VoiceRecord& record = records[k - 1];
        // k runs from 1 to 44, so the samples are 3551 to 3594, and k is also the number put
        // before the text.
        EXPECT_EQ(record.voiceNumber, 3550 + k);
        EXPECT_EQ(record.textId, 7);
        EXPECT_EQ(record.text, std::to_string(k) + "<7>");
        EXPECT_EQ(record.repeat, 0u);
    }
}

TEST(VoiceLists, SecondGameNumberedRecordsInTheirOrder)
{
    LookupLog log;
    std::vector<VoiceRecord> records;
    // The second game skips the first id and reads the other three, once each and in order.
    appendNumberedRecords(records, Game::second, {0xFFFF, 10, 20, 30}, log.lookup());
    EXPECT_EQ(log.ids, (std::vector<std::uint16_t>{10, 20, 30}));
    std::vector<std::string> lines;
    for (const VoiceRecord& record : records) {
        lines.push_back(formatVoiceLine(record));
    }
    // The order is fixed by the game's table and not sorted: within the second group the samples
    // fall from 109 to 102 and end with 51, while the numbers in front of the text rise from 12 to
    // 100.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[00009] (G 11)   1<10>",
                         "[00100] (G 11)   2<10>",
                         "[00101] (G 11)   3<10>",
                         "[00109] (G 21)   12<20>",
                         "[00108] (G 21)   14<20>",
                         "[00107] (G 21)   18<20>",
                         "[00106] (G 21)   20<20>",
                         "[00105] (G 21)   22<20>",
                         "[00104] (G 21)   28<20>",
                         "[00103] (G 21)   90<20>",
                         "[00102] (G 21)   92<20>",
                         "[00051] (G 21)   100<20>",
                         "[00116] (G 31)   1<30>",
                         "[00117] (G 31)   2<30>",
                         "[00118] (G 31)   3<30>",
                     }));
}

TEST(VoiceLists, NumberedTextIsCutLikeEveryMessage)
{
    std::vector<VoiceRecord> records;
    // The limit of 1023 characters covers the number as well: "44" takes two places, so 1021 of
    // the 1023 x characters remain.
    appendNumberedRecords(records, Game::first, {1, 0, 0, 0},
                          [](std::uint16_t) { return std::string(1023, 'x'); });
    ASSERT_EQ(records.size(), 44u);
    EXPECT_EQ(records[43].text, "44" + std::string(1021, 'x'));
}

} // namespace
} // namespace quillmark
