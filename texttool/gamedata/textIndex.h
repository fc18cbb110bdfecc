#pragma once
// The text index (STRIPPED.TXT in the game directory) and the lookup of any text by its
// string id.
//
// The index is a run of 9-byte records and nothing else:
//
// | Offset | Size | Content                                                         |
// |--------|------|-----------------------------------------------------------------|
// | 0      | 4    | "TEXT"                                                          |
// | 4      | 2    | resource number, two ASCII decimal digits, "01" to textFileCount |
// | 6      | 1    | not interpreted (the zero ending the name)                      |
// | 7      | 2    | big-endian: first string number no longer in this resource;     |
// |        |      | bit 15 is ignored                                               |
//
// Records come in ascending resource order; numbers may be skipped (a skipped resource holds
// no strings). An index with fewer records than TEXT resources is accepted.
//
// String ids are 16-bit. Below 0x8000 an id is a string number of the game file's text block.
// From 0x8000 up its low 15 bits count through the strings of the TEXT resources: TEXT
// resource k holds the numbers from the end number of resource k - 1 (0 for the first) up to,
// not including, its own.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "texttool/base/charMaps.h"
#include "texttool/base/gameProfile.h"

namespace quillmark {

struct TextIndex {
    // Sizes both arrays to textFileCount + 1 entries, all 0.
    explicit TextIndex(const GameProfile& profile);

    // Entry 0 is 0; entry k is the end number of TEXT resource k. Entries the index does not
    // reach stay 0.
    std::vector<std::uint16_t> textEndIds;
    // The archive's offset entries firstTextResource .. firstTextResource + textFileCount:
    // entry k - 1 is where TEXT resource k starts.
    std::vector<std::uint32_t> textOffsets;
};

// Reads gameDir + "/" + textIndexFileName into index.textEndIds and the TEXT part of the
// archive's offset table into index.textOffsets, then seeks archiveIn back to offset 0.
// Throws "Can't open %s" (path) when the index is missing, "Bad %s" (textIndexFileName) for a
// record that does not start with "TEXT", whose number is not two digits, is lower than the
// next expected number or above textFileCount, and "Read error in %s" (archiveFileName) when
// the offset table cannot be read.
void loadTextIndex(TextIndex& index, std::istream& archiveIn, const GameProfile& profile,
                   const std::string& gameDir);

// Returns the text of a string id, translated with gameToText, as a new string. May be
// called while another reader is positioned in gameIn or archiveIn: the stream it uses gets
// back its read position, flags and exception mask. routineId is the number of the routine
// being read, for the message of a bad game-file string number.
// Errors: "Bad string Id in func 0x%X: 0x%X" (routineId, id) for an id below 0x8000 not below
// the game file's string count; "Bad string id" for a TEXT id beyond the last end number (the
// first game returns "" for an id equal to it); "Read error in %s" with gameFileName or
// archiveFileName when the text cannot be read.
std::string lookupString(std::uint16_t id, std::uint16_t routineId, std::istream& gameIn,
                         std::istream& archiveIn, const TextIndex& index,
                         const GameProfile& profile, const CharMap& gameToText);

} // namespace quillmark
