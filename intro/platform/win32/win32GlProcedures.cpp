#include "intro/platform/glProcedures.h"

#include <windows.h>

#include <cstdint>

namespace platform {

GlProcedure findGlProcedure(const char* name)
{
    const PROC found = wglGetProcAddress(name);
    // Some drivers answer a missing name with 1, 2, 3 or -1 instead of null.
    const auto value = reinterpret_cast<std::intptr_t>(found);
    if (value == 0 || value == 1 || value == 2 || value == 3 || value == -1) {
        return nullptr;
    }
    return reinterpret_cast<GlProcedure>(found);
}

} // namespace platform
