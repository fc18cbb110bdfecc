#include "intro/platform/memoryTuning.h"

namespace platform {

// The Windows heap keeps what it has committed; there is nothing to set.
void keepLargeAllocationsMapped() {}

} // namespace platform
