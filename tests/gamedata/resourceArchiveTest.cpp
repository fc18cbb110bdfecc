/*
 * Checks how the archive's offset table is read and written and how one text resource is split
 * into strings. The table holds little-endian 32-bit entries, and a resource has no length of its
 * own: it ends where the next entry says the following one starts. The string reader starts at the
 * stream's current position, so a caller has to seek first, and it delivers strings through a
 * callback before it knows whether the last one ends in the right place.
 */
#include "texttool/gamedata/resourceArchive.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/gameDirBuilder.h"
#include "tests/support/byteStreams.h"
#include "tests/support/testing.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/gameProfile.h"

namespace quillmark {
namespace {

using builders::Game;
using builders::GameDirBuilder;
using builders::GameDirLayout;
using testing_support::Bytes;
using testing_support::expectError;
using testing_support::streamOf;

TEST(ResourceArchive, TextOffsetsAreTheTableEntriesOfTheTextResources)
{
    GameDirBuilder game;
    // Resource 364 lies before the texts, so its three bytes shift them and show that the offsets
    // come from the table rather than from its size alone.
    game.textResource(1, {"a"}).textResource(2, {"bc", ""}).resource(364, {9, 9, 9});
    std::istringstream in = streamOf(game.archiveBytes());
    std::vector<std::uint32_t> offsets = readTextResourceOffsets(in, firstGameProfile);
    // Twenty-nine text resources need thirty entries, because the last one gives the end of
    // TEXT29. Entry n - 1 is the start of TEXTn and entry n its end.
    ASSERT_EQ(offsets.size(), 30u);
    const auto start =
        static_cast<std::uint32_t>(GameDirLayout::of(Game::first).offsetTableSize() + 3);
    EXPECT_EQ(offsets[0], start);
    // "a" with its terminator takes 2 bytes, then "bc" and "" take 3 + 1 = 4, hence start + 6 for
    // the end of TEXT02. The empty resources after it repeat that offset.
    EXPECT_EQ(offsets[1], start + 2);
    EXPECT_EQ(offsets[2], start + 6);
    EXPECT_EQ(offsets[29], start + 6);
}

TEST(ResourceArchive, CutOffsetTableIsAReadError)
{
    for (Game which : {Game::first, Game::second}) {
        const GameProfile& profile = which == Game::first ? firstGameProfile : secondGameProfile;
        SCOPED_TRACE(profile.archiveFileName);
        GameDirBuilder game(which);
        // Cut inside the entry that ends the last TEXT resource.
        game.truncateArchive(
            static_cast<std::size_t>(profile.firstTextResource + profile.textFileCount) * 4 + 2);
        std::istringstream in = streamOf(game.archiveBytes());
        expectError<std::runtime_error>([&] { readTextResourceOffsets(in, profile); },
                                        std::string("Read error in ") + profile.archiveFileName);
    }
}

TEST(ResourceArchive, TextResourceMustEndAtTheNextOffset)
{
    struct Case {
        std::string name;
        Bytes content;
        Bytes next; // bytes of the following resource
        std::vector<std::string> strings;
        bool fits;
    };
    // In the third case the end is 3, but the string begun by x finds its terminator only at the
    // end of the next resource, so "xn" is delivered and reading stops at 5. An empty resource has
    // its end at 0 and must not read even one string.
    const std::vector<Case> cases = {
        {"exact", {'a', 0, 0, 'b', 'c', 0}, {'n', 0}, {"a", "", "bc"}, true},
        {"empty resource", {}, {'n', 0}, {}, true},
        {"extra byte before the next resource", {'a', 0, 'x'}, {'n', 0}, {"a", "xn"}, false},
        {"last string runs into the next resource",
         {'a', 0, 'b'},
         {'Z', 'Z', 0},
         {"a", "bZZ"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = c.content;
        // Taken before the next resource is appended, so it is the offset at which the tested one
        // has to end.
        const std::uint32_t end = static_cast<std::uint32_t>(bytes.size());
        bytes.insert(bytes.end(), c.next.begin(), c.next.end());
        std::istringstream in = streamOf(bytes);
        std::vector<std::string> seen;
        auto read = [&] {
            readTextResource(in, end, 3, "SIMON.GME",
                             [&](std::string_view s) { seen.emplace_back(s); });
        };
        if (c.fits) {
            EXPECT_NO_THROW(read());
        } else {
            expectError<std::runtime_error>(read, "Bad TEXT03 file");
        }
        EXPECT_EQ(seen, c.strings);
    }
}

TEST(ResourceArchive, TextResourceCutByTheEndOfFile)
{
    // The length is given because the literal contains a zero byte that would otherwise end it.
    // The stream stops at 5 although the resource should reach 8.
    std::istringstream in(std::string("ab\0cd", 5));
    std::vector<std::string> seen;
    expectError<std::runtime_error>(
        [&] {
            readTextResource(in, 8, 12, "SIMON.GME",
                             [&](std::string_view s) { seen.emplace_back(s); });
        },
        "Bad TEXT12 file");
    // The unterminated "cd" is not handed out as a string.
    EXPECT_EQ(seen, std::vector<std::string>{"ab"});
}

TEST(ResourceArchive, EndBeforeStartIsABadResource)
{
    std::istringstream in(std::string("ab\0cd\0", 6));
    // The stream stands at 3 and the end is 1. The distance is negative, which has to be refused
    // rather than taken as a large unsigned length.
    in.seekg(3);
    expectError<std::runtime_error>(
        [&] { readTextResource(in, 1, 1, "SIMON.GME", [](std::string_view) {}); },
        "Bad TEXT01 file");
}

TEST(ResourceArchive, OffsetEntriesAreWrittenLittleEndianInPlace)
{
    std::stringstream out(std::string(16, '\0'));
    // Entry 1 starts at byte 4, so two entries fill bytes 4 to 11. The zeros on both sides must
    // survive, since the write goes into an existing table.
    writeOffsetEntries(out, 1, {0x04030201, 0x08070605});
    EXPECT_EQ(out.str(), std::string("\0\0\0\0\x01\x02\x03\x04\x05\x06\x07\x08\0\0\0\0", 16));
    std::istringstream in(out.str());
    EXPECT_EQ(readOffsetEntries(in, 1, 2), (std::vector<std::uint32_t>{0x04030201, 0x08070605}));
    // Reading two entries must not run into the end of the stream, so the caller can go on using
    // it.
    EXPECT_TRUE(in.good());
}

} // namespace
} // namespace quillmark
