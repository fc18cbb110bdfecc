/*
 * Checks the lookup of strings by a 16-bit id across the game file and the archive, with real
 * files in a temporary directory. Ids with bit 15 clear number the strings of the game file's text
 * block; with it set, the remaining bits number the strings of the archive's text resources.
 * Loading builds the index from STRIPPED.TXT, which gives the id where each listed resource ends,
 * and from the archive's offset table. A test opens a game first, then loads, then looks up, and
 * the lookups leave both streams where they were.
 */
#include "texttool/gamedata/textIndex.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/support/testing.h"
#include "texttool/base/charMaps.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/runSettings.h"

namespace quillmark {
namespace {

using builders::appendBigEndian16;
using builders::Game;
using builders::GameDirBuilder;
using builders::GameDirLayout;
using testing_support::Bytes;
using testing_support::expectError;
using testing_support::TempDir;

// The end number is exclusive: it is the id of the first string after this resource, counted over
// the texts so far.
struct IndexRecord {
    std::string name; // "TEXT01"
    std::uint16_t endNumber;
};

// Writes each record as the name, a zero byte and the number in big-endian order, which makes 9
// bytes for a name such as TEXT01. Nothing is checked, so tests can build bad indexes with it.
Bytes indexOf(const std::vector<IndexRecord>& records)
{
    Bytes out;
    for (const IndexRecord& record : records) {
        out.insert(out.end(), record.name.begin(), record.name.end());
        out.push_back(0);
        appendBigEndian16(out, record.endNumber);
    }
    return out;
}

// Makes strings that carry their own position, such as a0 and a1, so a lookup result shows both
// the resource and the place in it.
std::vector<std::string> numbered(const std::string& prefix, int count)
{
    std::vector<std::string> strings;
    for (int i = 0; i < count; ++i) {
        strings.push_back(prefix + std::to_string(i));
    }
    return strings;
}

// A game directory written to disk, opened the way the script reader opens it.
class TextIndexTest : public ::testing::Test {
protected:
    // Can be called again within a test: the index is built anew and the streams are attached to
    // the newly written files. Loading is left out so that a test can first move a stream or
    // expect the load to fail.
    void open(const GameDirBuilder& game)
    {
        game.write(dir.path());
        settings = makeRunSettings(game.game() == Game::second ? quillmark::Game::second
                                                               : quillmark::Game::first,
                                   dirText, dirText, false, "en");
        // Points to the profile chosen by the settings above, so it has to be fetched again after
        // every change of settings.
        profile = settings.profile;
        index.emplace(*profile);
        // Opening a file stream that is still open fails, so a second call has to close both
        // first.
        gameIn.close();
        archiveIn.close();
        openForReading(gameIn, settings.gameFilePath);
        openForReading(archiveIn, settings.archiveFilePath);
    }

    void load() { loadTextIndex(*index, archiveIn, *profile, settings.gameDir); }

    std::string lookup(std::uint16_t id, std::uint16_t routineId = 0)
    {
        // The character map is taken from the settings at each call, which lets a test switch the
        // language after loading.
        return lookupString(id, routineId, gameIn, archiveIn, *index, *profile,
                            settings.maps.gameToText);
    }

    RunSettings settings;

    TempDir dir;
    // Initialised from dir, so it has to stay declared after it.
    std::string dirText = dir.path().string();
    const GameProfile* profile = nullptr;
    std::optional<TextIndex> index;
    std::ifstream gameIn;
    std::ifstream archiveIn;
};

TEST_F(TextIndexTest, EndNumbersIgnoreBit15)
{
    open(GameDirBuilder()
             .textResource(1, numbered("a", 5))
             .textResource(2, numbered("b", 5))
             .textIndexBytes(indexOf({{"TEXT01", 0x8005}, {"TEXT02", 0x000A}})));
    load();
    std::vector<std::uint16_t> expected(30, 0);
    expected[1] = 5;
    expected[2] = 10;
    EXPECT_EQ(index->textEndIds, expected);
    EXPECT_EQ(lookup(0x8000), "a0");
    EXPECT_EQ(lookup(0x8004), "a4");
    // Id 5 equals the end of TEXT01 and so belongs to TEXT02, where it is string 5 - 5 = 0.
    EXPECT_EQ(lookup(0x8005), "b0");
    EXPECT_EQ(lookup(0x8009), "b4");
    expectError<std::runtime_error>([&] { lookup(0x800A); }, "Bad string id");
}

TEST_F(TextIndexTest, SkippedResourceHoldsNoStrings)
{
    open(GameDirBuilder()
             .textResource(1, numbered("a", 5))
             .textResource(3, numbered("c", 4))
             .textIndexBytes(indexOf({{"TEXT01", 5}, {"TEXT03", 9}})));
    load();
    // The missing TEXT02 takes over the end number 5 and so spans no ids. The entry after the last
    // record stays 0, as no later record closes that gap.
    EXPECT_EQ(std::vector<std::uint16_t>(index->textEndIds.begin(), index->textEndIds.begin() + 5),
              (std::vector<std::uint16_t>{0, 5, 5, 9, 0}));
    // Id 6 lies between the ends 5 and 9, so it is string 6 - 5 = 1 of TEXT03.
    EXPECT_EQ(lookup(0x8006), "c1");
}

TEST_F(TextIndexTest, OffsetsAreTheTextPartOfTheArchiveTable)
{
    GameDirBuilder game;
    game.textResource(1, {"x"}).textResource(29, {"yz"});
    open(game);
    // Loading must find the table by itself and not rely on where the stream stands.
    archiveIn.seekg(100);
    load();
    const std::uint32_t start = 425 * 4;
    EXPECT_EQ(index->textOffsets.front(), start);
    EXPECT_EQ(index->textOffsets[1], start + 2);
    // TEXT02 to TEXT28 are empty, so TEXT29 starts right behind the two bytes of TEXT01, and its
    // three bytes bring the last entry to start + 5.
    EXPECT_EQ(index->textOffsets[28], start + 2);
    EXPECT_EQ(index->textOffsets.back(), start + 5);
    EXPECT_EQ(archiveIn.tellg(), 0); // back at the start for the reader
}

TEST_F(TextIndexTest, BadRecordsAreRejected)
{
    struct Case {
        std::string name;
        std::vector<IndexRecord> records;
    };
    // Numbers have to rise from record to record and stay between 1 and 29; a gap is allowed, a
    // repeat is not. In "TEXT 1" the space stands where a digit is required.
    const std::vector<Case> cases = {
        {"repeated number", {{"TEXT01", 1}, {"TEXT02", 2}, {"TEXT02", 3}}},
        {"out of order", {{"TEXT03", 1}, {"TEXT02", 2}}},
        {"number zero", {{"TEXT00", 1}}},
        {"above the TEXT resources", {{"TEXT30", 1}}},
        {"not TEXT", {{"TEXT01", 1}, {"TEXX02", 2}}},
        {"not digits", {{"TEXT 1", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(GameDirBuilder().textIndexBytes(indexOf(c.records)));
        expectError<std::runtime_error>([&] { load(); }, "Bad STRIPPED.TXT");
    }
}

TEST_F(TextIndexTest, IndexEndsAtAShortRecordOrAfterTheLastResource)
{
    Bytes bytes = indexOf({{"TEXT01", 3}, {"TEXT02", 7}});
    // An incomplete last record ends the index quietly, and the records before it stay usable.
    bytes.pop_back(); // TEXT02's end number cut short
    open(GameDirBuilder().textResource(1, numbered("a", 3)).textIndexBytes(bytes));
    load();
    EXPECT_EQ(index->textEndIds[1], 3);
    EXPECT_EQ(index->textEndIds[2], 0);
    EXPECT_EQ(lookup(0x8002), "a2");

    // Records after the twenty-ninth are not read at all.
    std::vector<IndexRecord> records;
    for (int n = 1; n <= 29; ++n) {
        records.push_back({formatMessage("TEXT%.2d", n), static_cast<std::uint16_t>(n)});
    }
    // This name has the same length as a real one, so the record would be well formed and fail on
    // its name if it were read.
    records.push_back({"JUNK!!", 0});
    open(GameDirBuilder().textIndexBytes(indexOf(records)));
    EXPECT_NO_THROW(load());
    EXPECT_EQ(index->textEndIds[29], 29);
}

TEST_F(TextIndexTest, LoadingAgainStartsAfresh)
{
    open(GameDirBuilder().textResource(7, numbered("g", 4)));
    load();
    // The index that the builder writes carries the running total on to TEXT29, although the
    // strings are all in TEXT07.
    EXPECT_EQ(index->textEndIds[29], 4);
    testing_support::writeFileBytes(dir / "STRIPPED.TXT", indexOf({{"TEXT01", 2}}));
    load();
    EXPECT_EQ(index->textEndIds[1], 2);
    // The shorter index must not leave end numbers from the first load behind, or old ids would
    // still be found.
    EXPECT_EQ(index->textEndIds[29], 0);
}

TEST_F(TextIndexTest, MissingIndexOrCutTableAreErrors)
{
    open(GameDirBuilder().withoutTextIndex());
    expectError<std::runtime_error>([&] { load(); }, "Can't open " + dirText + "/STRIPPED.TXT");

    // Ten bytes past the first text entry leave two whole entries and half of the third.
    open(GameDirBuilder().truncateArchive(
        GameDirLayout::offsetEntryAt(GameDirLayout::of(Game::first).firstTextResource) + 10));
    expectError<std::runtime_error>([&] { load(); }, "Read error in SIMON.GME");
}

TEST_F(TextIndexTest, OneIdPastTheLastEndIsEmptyOnlyInTheFirstGame)
{
    // 900 is 0x384, so 0x8384 is the first id behind the last string. The first game answers it
    // with an empty string, the second with an error, and the id after it is an error in both.
    open(GameDirBuilder().textIndexBytes(indexOf({{"TEXT29", 900}})));
    load();
    EXPECT_EQ(lookup(0x8384), "");
    expectError<std::runtime_error>([&] { lookup(0x8385); }, "Bad string id");

    open(GameDirBuilder(Game::second).textIndexBytes(indexOf({{"TEXT20", 900}})));
    load();
    expectError<std::runtime_error>([&] { lookup(0x8384); }, "Bad string id");
    expectError<std::runtime_error>([&] { lookup(0x8385); }, "Bad string id");
}

TEST_F(TextIndexTest, GameFileIdsReadTheTextBlock)
{
    open(GameDirBuilder().textBlock({"zero", "one"}));
    load();
    EXPECT_EQ(lookup(0x0001), "one");
    // The block holds ids 0 and 1. The routine number serves the message alone.
    expectError<std::runtime_error>([&] { lookup(0x0002, 0x2B); },
                                    "Bad string Id in func 0x2B: 0x2");
}

TEST_F(TextIndexTest, ResultsAreTranslatedForTheLanguage)
{
    // The literal is split because the e would otherwise be read as another digit of the
    // hexadecimal escape.
    open(GameDirBuilder().textBlock({"\x23"}).textResource(1, {"Gr\x25\x2B"
                                                               "e"}));
    load();
    // Replaced after loading, which shows that the index holds no translated text. With the German
    // map 0x23 becomes 0xE4, 0x25 becomes 0xFC and 0x2B becomes 0xDF, in strings from both files.
    settings.maps = buildCharMaps("de");
    EXPECT_EQ(lookup(0x0000), "\xE4");
    EXPECT_EQ(lookup(0x8000), "Gr\xFC\xDF"
                              "e");
}

TEST_F(TextIndexTest, LookupInTheMiddleOfReadingKeepsTheReadersPlace)
{
    open(GameDirBuilder()
             .textBlock({"g0", "g1"})
             .gameFileTail({0xA1, 0xA2, 0xA3})
             .textResource(1, numbered("t", 3))
             .resource(400, {0xB1, 0xB2}));
    load();
    // The script reader runs with exceptions switched on.
    gameIn.exceptions(std::ios::failbit | std::ios::badbit);
    archiveIn.exceptions(std::ios::failbit | std::ios::badbit);
    // Skips the header of 20 bytes, the 6 bytes of "g0" and "g1" with their terminators, and the
    // first tail byte.
    gameIn.seekg(20 + 6 + 1);
    EXPECT_EQ(gameIn.get(), 0xA2);
    // The end of the last text is also the start of resource 400, so the next byte there must be
    // 0xB1.
    const std::streamoff tablesByte = index->textOffsets.back();
    archiveIn.seekg(tablesByte);
    EXPECT_EQ(lookup(0x0001), "g1");
    EXPECT_EQ(lookup(0x8002), "t2");
    EXPECT_EQ(gameIn.get(), 0xA3);
    EXPECT_EQ(archiveIn.get(), 0xB1);
    EXPECT_EQ(gameIn.exceptions(), std::ios::failbit | std::ios::badbit);
    EXPECT_EQ(archiveIn.exceptions(), std::ios::failbit | std::ios::badbit);
}

TEST_F(TextIndexTest, CutTextResourceIsAReadErrorOfTheArchive)
{
    GameDirBuilder game;
    game.textResource(1, {"abc", "def"}).textIndexBytes(indexOf({{"TEXT01", 2}}));
    // Leaves "abc" with its terminator and "de" behind the offset table, so the table is complete
    // and loading succeeds. The damage shows when the second string is looked up.
    game.truncateArchive(game.layout().offsetTableSize() + 6);
    open(game);
    load();
    EXPECT_EQ(lookup(0x8000), "abc");
    expectError<std::runtime_error>([&] { lookup(0x8001); }, "Read error in SIMON.GME");
}

} // namespace
} // namespace quillmark
