/*
 * Opens in-memory files over a ten-byte vector and checks what reads copy and where reads and
 * seeks leave the position, then loads modules built in code, through an installed finder or
 * straight from bytes. Within one file the position carries from call to call, so the order of
 * reads and seeks matters. The installed finder is state shared by the whole program: the test
 * that installs one has to remove it at its end.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builders/xmWriter.h"
#include "intro/xmplayer/player.h"
#include "intro/xmplayer/song.h"

namespace {

using namespace xmplayer;

const std::vector<std::uint8_t> tenBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(MemoryFile, ReadsAndAdvances)
{
    MemoryFile* file = openMemoryFile(tenBytes.data(), 10);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size, 10);
    EXPECT_EQ(tellMemoryFile(*file), 0);
    // The 0xAA bytes are markers: after a read of 3 the fourth must still hold 0xAA, which shows
    // nothing is written past the count.
    std::uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    readMemoryFile(buffer, 3, *file);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 4),
              (std::vector<std::uint8_t>{0, 1, 2, 0xAA}));
    EXPECT_EQ(tellMemoryFile(*file), 3);
    closeMemoryFile(file);
}

TEST(MemoryFile, ReadAtTheEndCopiesOnlyWhatIsThere)
{
    MemoryFile* file = openMemoryFile(tenBytes.data(), 10);
    seekMemoryFile(*file, 8, seekFromStart);
    std::uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    readMemoryFile(buffer, 4, *file);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 4),
              (std::vector<std::uint8_t>{8, 9, 0xAA, 0xAA}));
    EXPECT_EQ(tellMemoryFile(*file), 10);
    // The position is now 10, so another read has nothing to copy: the marker 0x55 survives. A
    // negative count must not move the position backward either.
    buffer[0] = 0x55;
    readMemoryFile(buffer, 4, *file);
    EXPECT_EQ(buffer[0], 0x55);
    EXPECT_EQ(tellMemoryFile(*file), 10);
    readMemoryFile(buffer, -5, *file);
    EXPECT_EQ(tellMemoryFile(*file), 10);
    closeMemoryFile(file);
}

TEST(MemoryFile, SeekOriginsAndLimits)
{
    struct Case {
        std::string name;
        std::int32_t start;
        std::int64_t offset;
        int origin;
        std::int32_t expected;
    };
    // Results are held within 0 to 10, the size of the data. The offset 2^40 needs 64-bit
    // arithmetic: cut to 32 bits it would be 0 and leave the position at 5 instead of 10.
    const std::vector<Case> cases = {
        {"from the start", 5, 2, seekFromStart, 2},
        {"from the position", 5, 2, seekFromCurrent, 7},
        {"back from the position", 5, -3, seekFromCurrent, 2},
        {"from the end", 5, -4, seekFromEnd, 6},
        {"past the end stays at the size", 5, 100, seekFromStart, 10},
        {"past the end from the end", 5, 1, seekFromEnd, 10},
        {"before the start stays at 0", 5, -6, seekFromCurrent, 0},
        {"huge offsets", 5, std::int64_t{1} << 40, seekFromCurrent, 10},
        {"unknown origin leaves it", 5, 2, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFile* file = openMemoryFile(tenBytes.data(), 10);
        seekMemoryFile(*file, c.start, seekFromStart);
        seekMemoryFile(*file, c.offset, c.origin);
        EXPECT_EQ(tellMemoryFile(*file), c.expected);
        closeMemoryFile(file);
    }
}

TEST(MemoryFile, MissingResourceIsAnEmptyFile)
{
    // With null data the given size of 100 must not be believed: the size becomes 0, so the read
    // leaves the zeroed buffer alone and the seek to 60 stays at 0.
    MemoryFile* file = openMemoryFile(nullptr, 100);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size, 0);
    char buffer[17] = {};
    readMemoryFile(buffer, 17, *file);
    EXPECT_EQ(std::string(buffer), "");
    seekMemoryFile(*file, 60, seekFromStart);
    EXPECT_EQ(tellMemoryFile(*file), 0);
    closeMemoryFile(file);
}

// What the finder was asked and the user data it was given.
struct FinderLog {
    std::vector<std::string> names;
    const std::vector<std::uint8_t>* module = nullptr;
};

bool logAndFind(const char* name, void* userData, const std::uint8_t*& data, std::int32_t& size)
{
    auto& log = *static_cast<FinderLog*>(userData);
    log.names.emplace_back(name);
    // Only a pointer into the vector is handed out, so the module has to stay alive and unchanged
    // while it is being read.
    data = log.module->data();
    size = static_cast<std::int32_t>(log.module->size());
    return true;
}

TEST(MemoryFiles, FinderGetsItsUserDataAndLoadFromMemoryLeavesItInstalled)
{
    builders::XmPattern pattern;
    pattern.rows = 3;
    const std::vector<std::uint8_t> installed = builders::XmWriter().pattern(pattern).build();
    const std::vector<std::uint8_t> other =
        builders::XmWriter().channels(2).pattern(pattern).build();
    FinderLog log{{}, &installed};
    useMemoryFiles(logAndFind, &log);
    ASSERT_TRUE(fileCallbacksInstalled());

    const SongPtr fromMemory = loadSongFromMemory(other);
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->channelCount, 2);
    EXPECT_TRUE(log.names.empty()) << "the installed finder is not asked";

    const SongPtr loaded = loadSong("XMFILE");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->patterns[0].rows, 3);
    EXPECT_EQ(loaded->channelCount, 1) << "the installed module, not the other";
    EXPECT_EQ(log.names, (std::vector<std::string>{"XMFILE"}));

    // The finder's user data points at the local log, so it is uninstalled before log goes out of
    // scope.
    useMemoryFiles(nullptr);
    EXPECT_FALSE(fileCallbacksInstalled());
}

TEST(MemoryFiles, LoadFromMemoryRefusesWhatLoadSongRefuses)
{
    const std::vector<std::uint8_t> text(40, 'x');
    EXPECT_FALSE(loadSongFromMemory(text));
    EXPECT_EQ(loadSongError(), "not an XM module (no \"Extended Module: \" signature)");
    EXPECT_FALSE(loadSongFromMemory({}));
}

} // namespace
