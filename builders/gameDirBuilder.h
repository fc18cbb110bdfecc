#pragma once
// GameDirBuilder writes a game directory in code for either game: the game file, the resource
// archive and the text index, with every field in reach so that tests can also make damaged
// files (a wrong version, sizes that do not add up, files cut short).
//
// Game file (GAMEPC / GSPTR30), all numbers 32-bit big-endian:
//   | offset | size      | field                                        |
//   | 0      | 4         | first word (not interpreted)                 |
//   | 4      | 4         | version, 0x80                                |
//   | 8      | 4         | item count                                   |
//   | 12     | 4         | string count                                 |
//   | 16     | 4         | text size                                    |
//   | 20     | text size | zero-terminated strings back to back         |
//   | ...    | rest      | the raw tail: item table and script routines |
//
// Resource archive (SIMON.GME / SIMON2.GME): resourceCount + 1 little-endian 32-bit offsets,
// then the resources in index order. The extra last entry marks where the last resource ends.
// TEXT resources are zero-terminated strings that fill the resource exactly.
//
// Text index (STRIPPED.TXT): 9-byte records "TEXT", two ASCII digits, a zero byte, and the
// big-endian 16-bit number of the first string that is no longer in that resource.
//
// The builder depends only on the standard library (and the intro's header-only little-endian
// appenders), so tools can use it as well as tests.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fileformat/littleEndian.h"

namespace builders {

using Bytes = std::vector<std::uint8_t>;

enum class Game { first, second };

// The constants of one game that shape its files (the same values the program's profiles hold).
struct GameDirLayout {
    int resourceCount;
    int tablesCount;
    int textFileCount;
    int firstTablesResource;
    int firstTextResource;
    const char* gameFileName;
    const char* archiveFileName;
    const char* textIndexFileName;
    const char* gameTextFileName;
    const char* resourceTextFileName;

    static const GameDirLayout& of(Game game);

    // Where offset-table entry k lies: entries are 4 bytes from the start of the archive.
    static std::size_t offsetEntryAt(int k) { return 4 * static_cast<std::size_t>(k); }
    // The whole table: resourceCount + 1 entries, the last one the end of the last resource.
    std::size_t offsetTableSize() const { return offsetEntryAt(resourceCount + 1); }
};

void appendBigEndian16(Bytes& out, std::uint16_t value);
void appendBigEndian32(Bytes& out, std::uint32_t value);
using fileformat::appendLittleEndian32;
void appendBytes(Bytes& out, const Bytes& bytes);
// Each string's bytes followed by one zero byte, back to back.
Bytes zeroTerminatedStrings(const std::vector<std::string>& strings);

class GameDirBuilder {
public:
    explicit GameDirBuilder(Game game = Game::first);

    const GameDirLayout& layout() const { return *layout_; }
    Game game() const { return game_; }

    // --- game file ---
    // The strings of the text block; string count and text size follow from them unless set.
    GameDirBuilder& textBlock(std::vector<std::string> strings);
    GameDirBuilder& firstWord(std::uint32_t value);
    GameDirBuilder& version(std::uint32_t value);
    GameDirBuilder& itemCount(std::uint32_t value);
    GameDirBuilder& stringCount(std::uint32_t value);
    GameDirBuilder& textSize(std::uint32_t value);
    // Raw bytes after the text block (item table and script routines).
    GameDirBuilder& gameFileTail(Bytes tail);
    // Cuts the written game file to its first length bytes.
    GameDirBuilder& truncateGameFile(std::size_t length);
    GameDirBuilder& withoutGameFile();

    // --- archive ---
    // The strings of TEXT resource number (1 = TEXT01), stored at firstTextResource + number - 1.
    GameDirBuilder& textResource(int number, const std::vector<std::string>& strings);
    // Arbitrary raw content of resource index (0 to resourceCount - 1), e.g. a TABLES resource.
    GameDirBuilder& resource(int index, Bytes content);
    // Replaces offset-table entry index (0 to resourceCount) by value after layout.
    GameDirBuilder& archiveOffset(int index, std::uint32_t value);
    GameDirBuilder& truncateArchive(std::size_t length);
    GameDirBuilder& withoutArchive();

    // --- text index ---
    // By default the index has one record per TEXT resource with the running string count.
    GameDirBuilder& textIndexBytes(Bytes bytes);
    GameDirBuilder& withoutTextIndex();

    static int textResourceIndex(Game game, int number);
    int textResourceIndex(int number) const { return textResourceIndex(game_, number); }

    Bytes gameFileBytes() const;
    Bytes archiveBytes() const;
    Bytes textIndexBytes() const;
    // The strings of all TEXT resources in file order (what the resource-text file lists).
    std::vector<std::string> allResourceStrings() const;
    const std::vector<std::string>& gameStrings() const { return gameStrings_; }

    // Writes the files that are not left out into dir (created if missing), under the game's
    // own file names. Throws std::runtime_error when a file cannot be written.
    void write(const std::filesystem::path& dir) const;

private:
    Game game_;
    const GameDirLayout* layout_;

    std::vector<std::string> gameStrings_;
    std::uint32_t firstWord_ = 0;
    std::uint32_t version_ = 0x80;
    std::uint32_t itemCount_ = 0;
    std::optional<std::uint32_t> stringCount_;
    std::optional<std::uint32_t> textSize_;
    Bytes gameTail_;
    std::optional<std::size_t> gameFileLength_;
    bool writeGameFile_ = true;

    std::map<int, Bytes> resources_;
    std::map<int, std::vector<std::string>> textStrings_;
    std::map<int, std::uint32_t> offsetOverrides_;
    std::optional<std::size_t> archiveLength_;
    bool writeArchive_ = true;

    std::optional<Bytes> textIndex_;
    bool writeTextIndex_ = true;
};

} // namespace builders
