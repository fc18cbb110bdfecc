#pragma once
// The six pictures of the scene, carried as resources of type "TGA", each made into an
// OpenGL texture (linear filtering, no mipmaps) with its rows in stored order. Their slots:
//
//   0 DATA_BACK  256 x 256  top row first      the cloth
//   1 DATA_FONT  256 x 256  bottom row first   the page text's font
//   2 DATA_LOGO  512 x 512  top row first      the backdrop
//   3 DATA_1      64 x 64   bottom row first   picture of page 0
//   4 DATA_3      64 x 64   bottom row first   picture of page 1
//   5 DATA_2      64 x 64   bottom row first   picture of page 6
//
// Window thread, with the rendering context current.

#include <array>

#include "intro/scene/logic/tgaImage.h"

namespace scene {

inline constexpr int textureCount = 6;

enum TextureSlot {
    clothSlot = 0,
    fontSlot,
    backdropSlot,
    pagePicture0Slot,
    pagePicture1Slot,
    pagePicture6Slot
};

// One decoded picture and the texture made from it.
struct TextureRecord {
    logic::TgaImage picture;
    unsigned textureId = 0; // the OpenGL texture name
};

using SceneTextures = std::array<TextureRecord, textureCount>; // by slot

// Decodes the resource (see tgaImage.h) into record and makes its texture; false when the
// resource is missing or refused.
bool loadTextureResource(TextureRecord& record, const char* name);

// All six in slot order; false at the first that fails, leaving the later ones unloaded.
bool loadTextures(SceneTextures& textures);

} // namespace scene
