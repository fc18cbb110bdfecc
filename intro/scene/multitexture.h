#pragma once
// Two texture units at once, where the driver offers them (the ARB multitexture extension,
// core from OpenGL 1.3): the array path then draws the cloth and the page text in one pass.
// Looked up at run time, since OpenGL 1.1 is all the intro may count on; without it the
// passes stay apart.

#include <GL/gl.h>

namespace scene {

inline constexpr GLenum textureUnit0 = 0x84C0;         // GL_TEXTURE0_ARB
inline constexpr GLenum textureUnit1 = 0x84C1;         // GL_TEXTURE1_ARB
inline constexpr GLenum maxTextureUnitsQuery = 0x84E2; // GL_MAX_TEXTURE_UNITS_ARB

struct Multitexture {
    using SelectUnit = void(APIENTRY*)(GLenum unit);
    SelectUnit activeTexture = nullptr;       // the unit texture state calls change
    SelectUnit clientActiveTexture = nullptr; // the unit glTexCoordPointer feeds

    bool available() const { return activeTexture != nullptr && clientActiveTexture != nullptr; }
};

// Whether extensions (the driver's space-separated list) names extension exactly.
bool namesExtension(const char* extensions, const char* extension);

// The entry points for the current context, or none (available() false) when the driver
// lacks the extension or two units.
Multitexture findMultitexture();

} // namespace scene
