/*
 * Looks the variable up on each call without caching; "00" and "no" count as on.
 */
#include "intro/platform/environmentSwitch.h"

#include <cstdlib>
#include <cstring>

namespace platform {

bool environmentSwitch(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

} // namespace platform
