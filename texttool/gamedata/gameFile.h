#pragma once
// The game file (GAMEPC, or GSPTR30 for the second game): the game's database. All numbers
// are 32-bit unsigned big-endian.
//
// | Offset          | Size      | Field                                               |
// |-----------------|-----------|-----------------------------------------------------|
// | 0               | 4         | first word, not interpreted                         |
// | 4               | 4         | version, must be 0x80                               |
// | 8               | 4         | item count (item records after the text block)      |
// | 12              | 4         | string count                                        |
// | 16              | 4         | text size in bytes                                  |
// | 20              | text size | text block: string count zero-terminated strings    |
// | 20 + text size  | rest      | items and script routines                           |
//
// Limits enforced: the strings plus one zero each fill the text block exactly; a string holds
// at most 1023 characters; a string count with its top bit set counts as no strings. Strings
// are in the game's character code (see charMaps.h). Messages name the bare file name that the
// caller passes (the profile's gameFileName).
//
// This file is the one owner of the header's layout: the export, the import and the script
// analysis all read and write it through these functions.

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace quillmark {

inline constexpr std::uint32_t gameFileVersion = 0x80;
inline constexpr std::streamoff textBlockOffset = 20;

// The three words that follow the version.
struct TextBlockCounts {
    std::uint32_t itemCount = 0;
    std::uint32_t stringCount = 0;
    std::uint32_t textSize = 0;
};

// The whole header; the version is always gameFileVersion.
struct GameFileHeader {
    std::uint32_t firstWord = 0;
    TextBlockCounts counts;
};

// Reads the first word and the version at the stream's position (its start). Throws
// "Wrong version of %s" with fileName when the version is not 0x80 or the file ends before the
// version word is complete. Returns the first word.
std::uint32_t checkGameFileVersion(std::istream& in, const char* fileName);

// Reads the item count, the string count and the text size that follow the version, then
// checkRead with fileName ("Read error in %s").
TextBlockCounts readTextBlockCounts(std::istream& in, const char* fileName);

// checkGameFileVersion, then readTextBlockCounts.
GameFileHeader readGameFileHeader(std::istream& in, const char* fileName);

// Writes the 20 header bytes at the stream's position; failures stay in out's flags.
void writeGameFileHeader(std::ostream& out, const GameFileHeader& header);

// Where the item table starts: right after the text block.
std::streamoff itemTableOffset(const TextBlockCounts& counts);

// The number of strings to read for a string count: the count taken as signed 32-bit, or 0
// when that is not positive.
std::uint32_t stringsInTextBlock(std::uint32_t stringCount);

// Reads the text block that follows the header, calling eachString with every string in order
// (untranslated, without its zero). Throws "Bad text block in %s" when the strings do not fill
// textSize exactly, and "Read error in %s" (fileName) for a short file or an over-long
// string. eachString sees only strings that were read completely.
void readTextBlock(std::istream& in, const TextBlockCounts& counts, const char* fileName,
                   const std::function<void(std::string_view)>& eachString);

// Returns string number `number` of the text block (untranslated), reading from gameIn even
// while another reader is positioned in it: the position, flags and exception mask are
// restored afterwards (see BorrowedStream). Throws "Bad string Id in func 0x%X: 0x%X" with
// routineId and number when number is not below the string count, and "Read error in %s" with
// fileName when the file is cut short.
std::string readGameString(std::istream& gameIn, std::uint32_t number, std::uint16_t routineId,
                           const char* fileName);

} // namespace quillmark
