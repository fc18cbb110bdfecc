/*
 * Asks Windows for time-critical priority for the calling thread; refusal gives false.
 */
#include <windows.h>

#include "intro/platform/threadPriority.h"

namespace platform {

bool raiseCurrentThreadPriority()
{
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL) != 0;
}

} // namespace platform
