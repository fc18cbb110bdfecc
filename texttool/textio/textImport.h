#pragma once
// Import of edited text files back into the game file and the archive, through temporary copies.

#include "texttool/base/runSettings.h"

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

} // namespace quillmark
