#pragma once
// Seed inputs for the fuzz targets that read a game directory, built with GameDirBuilder and
// the sample game: plain and damaged game files and archives, games with items, routines and
// TABLES resources for the script analysis, and matching text files for the import.

#include <vector>

#include "fuzz/seed.h"

namespace fuzzing {

// Each seed is one whole fuzz input (fuzzInput.h).

// Files: game file, archive.
std::vector<Seed> exportSeeds();
// Files: game file, archive, text index.
std::vector<Seed> scriptAnalysisSeeds();
// Files: game file, archive, game-text file, resource-text file.
std::vector<Seed> importSeeds();

} // namespace fuzzing
