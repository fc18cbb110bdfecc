#pragma once
// The resource archive (SIMON.GME, or SIMON2.GME for the second game).
//
// | Offset | Size                      | Content                                           |
// |--------|---------------------------|---------------------------------------------------|
// | 0      | 4 x (resourceCount + 1)   | offset table, 32-bit little-endian: entry k is    |
// |        |                           | where resource k starts                           |
// | after  | rest of file              | the resources, in index order                     |
//
// The offset table has resourceCount + 1 entries: the extra last one marks where the last
// resource ends, so resource k runs from entry k to entry k + 1. The textFileCount TEXT
// resources start at firstTextResource and are called TEXT01, TEXT02, ... in messages; each is
// a run of zero-terminated strings (at most 1023 characters each) that ends exactly at the
// next offset. The tablesCount TABLES resources start at firstTablesResource and follow each
// other in the same way. Messages name the bare archiveFileName.
//
// This file is the one owner of the offset table's layout: the export, the import and the
// script analysis read and write it through these functions.

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "texttool/base/gameProfile.h"

namespace quillmark {

// Reads count entries of the offset table from entry firstIndex on. Does not check the stream;
// the caller runs checkRead.
std::vector<std::uint32_t> readOffsetEntries(std::istream& archive, std::int32_t firstIndex,
                                             std::int32_t count);

// Writes entries over the offset table from entry firstIndex on, 32-bit little-endian. A failed
// seek leaves out in its failure state for the caller's checkWrite.
void writeOffsetEntries(std::ostream& out, std::int32_t firstIndex,
                        const std::vector<std::uint32_t>& entries);

// Size in bytes of the whole offset table: 4 x (resourceCount + 1).
std::uint32_t offsetTableSize(const GameProfile& profile);

// Reads the tablesCount + 1 offsets of the TABLES resources (their starts, then the end of the
// last one). Throws "Read error in %s" with archiveFileName when the table is cut short.
std::vector<std::uint32_t> readTablesResourceOffsets(std::istream& archive,
                                                     const GameProfile& profile);

// Reads the textFileCount + 1 offsets of the TEXT resources (their starts, then the end of the
// last one). Throws "Read error in %s" with archiveFileName when the table is cut short.
std::vector<std::uint32_t> readTextResourceOffsets(std::istream& archive,
                                                   const GameProfile& profile);

// Reads the strings of one TEXT resource from the archive's current position (its start) up to
// endOffset, calling eachString with each complete string (untranslated, without its zero).
// Throws "Bad TEXT%.2u file" with resourceNumber (counting from 1) when the strings do not end
// exactly at endOffset, also when a failed read has stopped them, and "Read error in %s" with
// archiveName when the read position cannot be taken.
void readTextResource(std::istream& archive, std::uint32_t endOffset, unsigned resourceNumber,
                      const char* archiveName,
                      const std::function<void(std::string_view)>& eachString);

} // namespace quillmark
