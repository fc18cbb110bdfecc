#pragma once
// Import of edited text files back into the game file and the archive, through temporary copies
// that replace the files together (see fileReplacement.h).

#include "texttool/base/fileReplacement.h"
#include "texttool/base/runSettings.h"

namespace quillmark {

// Writes the copy of the game file with its text block rebuilt from the game-text file in the
// output directory, translated with settings.maps.textToGame, and adds it to replacements.
// Throws std::runtime_error (a DetailedError naming the line for a text file that does not
// fit); no file is replaced.
void writeGameTextsCopy(const RunSettings& settings, ReplacementSet& replacements);

// Writes the copy of the archive with its TEXT resources rebuilt from the resource-text file
// and the offsets of every later resource moved, and adds it to replacements. Throws as
// writeGameTextsCopy.
void writeResourceTextsCopy(const RunSettings& settings, ReplacementSet& replacements);

// The whole import: both copies are written before either file is replaced, so a failure
// anywhere leaves both files as they were.
void importTexts(const RunSettings& settings);

// One file alone, its copy written and committed at once.
void importGameTexts(const RunSettings& settings);
void importResourceTexts(const RunSettings& settings);

} // namespace quillmark
