/*
 * Decides whether the current OpenGL context can use two texture units. findMultitexture checks
 * the extension's name, the unit count and the two entry points in turn, and a failure at any of
 * them yields an empty Multitexture.
 */
#include "intro/scene/multitexture.h"

#include <cstring>

#include "intro/platform/glProcedures.h"

namespace scene {

bool namesExtension(const char* extensions, const char* extension)
{
    const std::size_t length = std::strlen(extension);
    if (extensions == nullptr || length == 0) {
        return false;
    }
    // Only a whole word counts: in "GL_ARB_multitexture_x" the character after the match is '_',
    // so the search goes on behind it. An empty name would never move the search on, hence the
    // test above.
    for (const char* at = extensions; (at = std::strstr(at, extension)) != nullptr; at += length) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

Multitexture findMultitexture()
{
    Multitexture found;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!namesExtension(extensions, "GL_ARB_multitexture")) {
        return found;
    }
    GLint units = 0;
    glGetIntegerv(maxTextureUnitsQuery, &units);
    if (units < 2) {
        return found;
    }
    found.activeTexture =
        reinterpret_cast<Multitexture::SelectUnit>(platform::findGlProcedure("glActiveTextureARB"));
    found.clientActiveTexture = reinterpret_cast<Multitexture::SelectUnit>(
        platform::findGlProcedure("glClientActiveTextureARB"));
    // One entry point without the other is dropped, so callers get both or none.
    if (!found.available()) {
        found = Multitexture{};
    }
    return found;
}

} // namespace scene
