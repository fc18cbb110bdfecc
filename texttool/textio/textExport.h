#pragma once
// Export of every text of the game into two plain text files, one string per line.

#include "texttool/base/runSettings.h"

namespace quillmark {

// Writes the game file's text block into the game-text file (GAMEPC.TXT or GSPTR30.TXT)
// in the output directory, translated with settings.maps.gameToText, each line ending in
// settings.lineEnd. Throws std::runtime_error on file and data problems.
void exportGameTexts(const RunSettings& settings);

// Writes the strings of every TEXT resource of the archive into the resource-text file
// (SIMON.TXT or SIMON2.TXT). Throws std::runtime_error on file and data problems.
void exportResourceTexts(const RunSettings& settings);

} // namespace quillmark
