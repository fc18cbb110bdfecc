#pragma once
// Import of edited text files back into the game file and the archive, through temporary copies
// that replace the files together (see fileReplacement.h). The writing of the copies is shared
// with every other import format: it takes the new strings from a NewStringSource.

#include "texttool/base/fileReplacement.h"
#include "texttool/base/runSettings.h"
#include "texttool/textio/newStrings.h"

namespace quillmark {

// An import that writes, or one that checks the files as the import would and writes nothing.
enum class ImportMode { write, checkOnly };

// Writes the copy of the game file with its text block rebuilt from the strings of the source
// that openSource opens once the old block has been checked, and adds it to replacements.
// Throws std::runtime_error: the errors of the game file ("%s is empty", "Wrong version of %s",
// "Bad text block in %s", "Read error in %s"), the source's (a DetailedError naming the line
// of a text file that does not fit), and those of the copy; no file is replaced.
void writeGameTextsCopy(const RunSettings& settings, const NewStringSourceOpener& openSource,
                        ReplacementSet& replacements);

// Writes the copy of the archive with its TEXT resources rebuilt from the strings of the
// source, one per old string, and the offsets of every later resource moved, and adds it to
// replacements. Throws as writeGameTextsCopy, and "Bad TEXT%.2u file" for a TEXT resource whose
// old strings do not end at its end.
void writeResourceTextsCopy(const RunSettings& settings, const NewStringSourceOpener& openSource,
                            ReplacementSet& replacements);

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
