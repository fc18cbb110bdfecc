#include "fuzz/xmSeeds.h"

namespace fuzzing {

std::vector<Seed> xmSongSeeds()
{
    return {};
}

} // namespace fuzzing
