/*
 * Turns the embedded pictures into OpenGL textures. For each slot in turn the resource is found,
 * decoded into the slot's record and uploaded; the first failure ends the loading, with the
 * earlier textures left in place. The decoded pixels stay in the record after the upload.
 */
#include "intro/scene/textures.h"

#include <GL/gl.h>

#include "intro/platform/resources.h"
#include "intro/scene/logic/tgaImage.h"

namespace scene {

namespace {

// Indexed by TextureSlot, so both orders must agree: DATA_3 stands before DATA_2 because slot 4 is
// the picture of page 1 and slot 5 that of page 6.
constexpr const char* slotNames[textureCount] = {"DATA_BACK", "DATA_FONT", "DATA_LOGO",
                                                 "DATA_1",    "DATA_3",    "DATA_2"};

void uploadTexture(TextureRecord& record)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    record.textureId = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // OpenGL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture
    // would be incomplete without this line.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLfloat>(GL_LINEAR));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLfloat>(GL_LINEAR));
    const logic::TgaImage& picture = record.picture;
    // Any depth other than 32 is read as 3 bytes a pixel, so the pixel buffer must hold one of
    // these two layouts.
    const GLenum format = picture.bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    // Rows of 3-byte pixels need not be 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(picture.width),
                 static_cast<GLsizei>(picture.height), 0, format, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
}

} // namespace

bool loadTextureResource(TextureRecord& record, const char* name)
{
    platform::ResourceBytes bytes;
    if (!platform::findResource("TGA", name, bytes)) {
        return false;
    }
    if (!logic::decodeTgaImage(bytes.data, bytes.size, record.picture)) {
        return false;
    }
    uploadTexture(record);
    return true;
}

bool loadTextures(SceneTextures& textures)
{
    for (int slot = 0; slot < textureCount; ++slot) {
        if (!loadTextureResource(textures[slot], slotNames[slot])) {
            return false;
        }
    }
    return true;
}

} // namespace scene
