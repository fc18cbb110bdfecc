#pragma once
// Import of edited text files back into the game file and the archive, through the copies
// that every import format writes (gameTextsCopy.h).

#include "texttool/base/importMode.h"
#include "texttool/base/runSettings.h"

namespace quillmark {

// The whole import of the two text files in the output directory, translated with
// settings.maps.textToGame. The game's files are read and checked first (their errors are
// thrown at once, "%s is empty" for an empty one); then both text files are read whole and
// every problem of both is gathered (see problemList.h): a file that cannot be opened, the
// lines a TextLineReader refuses, a file whose lines all end in CR LF without -w, and a file
// saved as UTF-8 ("%s is saved as UTF-8: ..." with the file name, and a detail naming the
// line): one that starts with the byte-order mark, or whose lines are all UTF-8 and one holds
// a character of several bytes where the game's current string holds none. Both copies are
// written before either file is replaced, so a failure anywhere leaves both files as they
// were. With ImportMode::checkOnly nothing is written: each line with characters that the game
// will show as others is named on standard output, then "No problems found: %llu of %llu
// strings change; nothing was written".
void importTexts(const RunSettings& settings, ImportMode mode);

// One file alone, its copy written and committed at once.
void importGameTexts(const RunSettings& settings);
void importResourceTexts(const RunSettings& settings);

} // namespace quillmark
