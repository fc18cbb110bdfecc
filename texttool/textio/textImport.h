#pragma once
// Import of edited text files back into the game file and the archive, through temporary copies.
// The writing of the copies and their replacing is shared with every other import format: it
// takes the new strings from a NewStringSource.

#include "texttool/base/runSettings.h"
#include "texttool/textio/newStrings.h"

namespace quillmark {

// Rewrites the game file's text block from the game-text file in the output directory,
// translated with settings.maps.textToGame. Throws std::runtime_error (a DetailedError naming
// the line for a text file that does not fit); the game file is unchanged unless the final
// replacement was reached.
void importGameTexts(const RunSettings& settings);

// Rewrites the archive's TEXT resources from the resource-text file and moves the offsets of
// every later resource. Throws std::runtime_error as importGameTexts; the archive is unchanged
// on failure.
void importResourceTexts(const RunSettings& settings);

// Rewrites the game file's text block with the strings of the source that openSource opens
// once the old block has been checked, through a temporary copy that replaces the game file
// when complete. Throws the errors of the game file ("%s is empty", "Wrong version of %s",
// "Bad text block in %s", "Read error in %s"), the source's, and those of the copy.
void rewriteGameTexts(const RunSettings& settings, const NewStringSourceOpener& openSource);

// Rewrites the archive's TEXT resources with the strings of the source that openSource opens
// once the offset table has been read, moving the offsets of every later resource. Throws as
// rewriteGameTexts, and "Bad TEXT%.2u file" for a TEXT resource whose old strings do not end
// at its end.
void rewriteResourceTexts(const RunSettings& settings, const NewStringSourceOpener& openSource);

} // namespace quillmark
