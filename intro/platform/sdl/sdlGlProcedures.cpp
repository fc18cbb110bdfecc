/*
 * Finds GL entry points through SDL, whose untyped pointer needs a cast.
 */
#include "intro/platform/glProcedures.h"

#include <SDL.h>

namespace platform {

GlProcedure findGlProcedure(const char* name)
{
    return reinterpret_cast<GlProcedure>(SDL_GL_GetProcAddress(name));
}

} // namespace platform
