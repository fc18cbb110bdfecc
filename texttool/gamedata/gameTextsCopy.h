#pragma once
// The copies of the game file and the archive with their texts rewritten, which every import
// format writes through temporary copies that replace the files together (see
// fileReplacement.h). The new strings come in one list, read and checked whole before any copy
// is written.

#include <optional>
#include <string>
#include <vector>

#include "texttool/base/fileReplacement.h"
#include "texttool/base/runSettings.h"

namespace quillmark {

// The strings that take the place of the old ones, by position, in the game's character code,
// each at most 1023 bytes and without a zero byte: the game file's strings in the order of its
// text block, or the archive's in the file order of its TEXT resources. Nothing keeps the old
// string, and so does a position past the end.
using NewStringList = std::vector<std::optional<std::string>>;

// The checks of the rewrite that come before any string is read, so that a file is refused
// with the rewrite's own message: "%s is empty" for an empty game file or archive (and the
// messages of a file that is not a regular file or does not open); for the archive also
// "Read error in %s" for an offset table cut short and "Bad TEXT01 file" for a first TEXT
// resource that starts inside the table.
void refuseEmptyGameFile(const RunSettings& settings);
void refuseUnusableArchive(const RunSettings& settings);

// Writes the copy of the game file with its text block rebuilt from strings, and adds it to
// replacements. Throws std::runtime_error: the errors of the game file ("%s is empty", "Wrong
// version of %s", "Bad text block in %s", "Read error in %s") and those of the copy; no file is
// replaced.
void writeGameTextsCopy(const RunSettings& settings, const NewStringList& strings,
                        ReplacementSet& replacements);

// Writes the copy of the archive with its TEXT resources rebuilt from strings, one per old
// string, and the offsets of every later resource moved, and adds it to replacements. Throws as
// writeGameTextsCopy, and "Bad TEXT%.2u file" for a TEXT resource whose old strings do not end
// at its end.
void writeResourceTextsCopy(const RunSettings& settings, const NewStringList& strings,
                            ReplacementSet& replacements);

} // namespace quillmark
