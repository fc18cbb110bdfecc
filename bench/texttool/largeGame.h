#pragma once
// A generated first-game directory about ten times the size of a real one, for the benchmarks
// that run quillmark on it: 20,000 routines split between the game file and the 30 TABLES
// resources, 2,000 game-file texts, 29 TEXT resources of 500 texts (about 20 KB each) and
// 2,000 items with voice pairings.

#include "builders/gameDirBuilder.h"

namespace bench_support {

builders::GameDirBuilder largeGame();

} // namespace bench_support
