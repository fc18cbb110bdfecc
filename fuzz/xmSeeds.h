#pragma once
// Seed modules for the XM fuzz target, built with XmWriter: small songs that reach every
// part of the loader (packed and unpacked cells, empty patterns, instruments with and
// without samples, 8- and 16-bit samples with each loop type, envelopes) and the effects of
// the replay.

#include <vector>

#include "fuzz/seed.h"

namespace fuzzing {

std::vector<Seed> xmSongSeeds();

} // namespace fuzzing
