/*
 * Passes glibc's malloc its mapping and trimming thresholds, in bytes, through mallopt.
 */
#include "intro/platform/memoryTuning.h"

#include <malloc.h>

namespace platform {

void keepLargeAllocationsMapped()
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

} // namespace platform
