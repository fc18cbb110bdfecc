#include <SDL.h>

#include "intro/platform/threadPriority.h"

namespace platform {

// On Linux SDL lowers the thread's nice value to -20, which only a privileged process may do.
bool raiseCurrentThreadPriority()
{
    return SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL) == 0;
}

} // namespace platform
