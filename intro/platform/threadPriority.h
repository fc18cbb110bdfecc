#pragma once

namespace platform {

// Gives the calling thread the time-critical priority where the system allows it; false
// (and nothing changed) where not.
bool raiseCurrentThreadPriority();

} // namespace platform
