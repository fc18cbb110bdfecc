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
// settings.maps.textToGame: both copies are written before either file is replaced, so a
// failure anywhere leaves both files as they were.
void importTexts(const RunSettings& settings);

// One file alone, its copy written and committed at once.
void importGameTexts(const RunSettings& settings);
void importResourceTexts(const RunSettings& settings);

} // namespace quillmark
