// The fast path: the same points as the plain path, handed to OpenGL 1.1 vertex arrays, so
// that each pass is one draw call instead of thousands of calls per vertex; the swarm is one
// batch of the sphere mesh's triangles in clip coordinates. llvmpipe pays for every
// glBegin/glEnd batch, every draw and every matrix change, and the quadric's spheres were
// most of the frame.
//
// A software rasteriser such as llvmpipe starts on a frame's triangles only when they are
// flushed, and without a flush that is the buffer swap: the drawing thread and the rasteriser
// threads would take turns. A flush after the backdrop and after the cloth lets them work at
// once. Where the driver has two texture units and the cloth does not fold over itself on the
// screen, the page text is added to the cloth in the same pass (font on the second unit,
// texture environment GL_ADD, the same sum and clamp as the additive blend). Nothing here
// changes a pixel but the swarm's, now and then by one level where its points round apart
// (swarmBatch.h): the frame tests compare every frame with the plain path.

#include <GL/gl.h>

#include <vector>

#include "intro/scene/backdropCache.h"
#include "intro/scene/logic/clothFolds.h"
#include "intro/scene/logic/pageGlyphs.h"
#include "intro/scene/logic/sphereMesh.h"
#include "intro/scene/logic/swarmBatch.h"
#include "intro/scene/multitexture.h"
#include "intro/scene/scenePasses.h"
#include "intro/scene/textures.h"
#include "intro/scene/viewVolume.h"

namespace scene {

namespace {

constexpr int clothVertices = logic::cellCount * logic::cellCount * 4;
constexpr int pictureVertices = pictureCells * pictureCells * 4;

void putPoint(std::vector<float>& positions, std::size_t& at, const logic::GridPoint& point)
{
    positions[at++] = point.x;
    positions[at++] = point.y;
    positions[at++] = point.z;
}

void putQuadCoords(std::vector<float>& coords, std::size_t& at, float s0, float t0, float s1,
                   float t1)
{
    const float quad[8] = {s0, t0, s0, t1, s1, t1, s1, t0};
    for (const float value : quad) {
        coords[at++] = value;
    }
}

// The four points of cell (i, j) in cell order.
void putCell(std::vector<float>& positions, std::size_t& at, const logic::Grid& grid, int i, int j)
{
    putPoint(positions, at, grid[i][j]);
    putPoint(positions, at, grid[i][j + 1]);
    putPoint(positions, at, grid[i + 1][j + 1]);
    putPoint(positions, at, grid[i + 1][j]);
}

void drawQuads(const std::vector<float>& positions, const std::vector<float>& coords, int count)
{
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, coords.data());
    glDrawArrays(GL_QUADS, 0, count);
}

class ArrayPasses final : public ScenePasses {
public:
    ArrayPasses(const SceneTextures& textures, const Multitexture& multitexture,
                const FramebufferBlit& blit)
        : textures_(textures), multitexture_(multitexture), backdrop_(blit),
          sphere_(logic::buildSphereMesh(logic::sphereRadius, logic::sphereSlices,
                                         logic::sphereStacks)),
          sphereTriangles_(
              scene::logic::sphereTriangles(sphere_, logic::sphereSlices, logic::sphereStacks)),
          clothPositions_(clothVertices * 3), clothCoords_(clothVertices * 2),
          textCoords_(clothVertices * 2), picturePositions_(pictureVertices * 3),
          pictureCoords_(pictureVertices * 2)
    {
        std::size_t at = 0;
        for (int i = 0; i < logic::cellCount; ++i) {
            for (int j = 0; j < logic::cellCount; ++j) {
                putQuadCoords(clothCoords_, at, clothTexCoord(i), clothTexCoord(j),
                              clothTexCoord(i + 1), clothTexCoord(j + 1));
            }
        }
        at = 0;
        for (int a = 0; a < pictureCells; ++a) {
            for (int m = 0; m < pictureCells; ++m) {
                putQuadCoords(pictureCoords_, at, pictureTexCoord(a), pictureTexCoord(m),
                              pictureTexCoord(a + 1), pictureTexCoord(m + 1));
            }
        }
    }

    void clearFrame() override
    {
        // The kept backdrop covers every pixel, and no pass of this path reads depth.
        backdropKept_ = backdrop_.matchesView();
        if (!backdropKept_) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }

    void drawBackdrop() override
    {
        if (backdropKept_) {
            backdrop_.putBack();
        } else {
            drawBackdropQuad();
        }
        glFlush();
    }

    void drawBackdropQuad()
    {
        static const float positions[] = {-1, -1, -2, 1, -1, -2, 1, 1, -2, -1, 1, -2};
        static const float coords[] = {0, 1, 1, 1, 1, 0, 0, 0};
        glNormal3f(0.0f, 0.0f, 1.0f);
        // Nothing after the backdrop tests depth, and the buffer is cleared every frame: the
        // backdrop's depth values are never read, so they are not written.
        glDisable(GL_DEPTH_TEST);
        withArrays([&] {
            glVertexPointer(3, GL_FLOAT, 0, positions);
            glTexCoordPointer(2, GL_FLOAT, 0, coords);
            glDrawArrays(GL_QUADS, 0, 4);
        });
        backdrop_.keep();
    }

    // The cloth's points are gathered once per frame and serve the text pass too. Where the
    // text can go in the same pass, the cloth waits for it.
    void drawCloth(const logic::Grid& grid) override
    {
        std::size_t at = 0;
        for (int i = 0; i < logic::cellCount; ++i) {
            for (int j = 0; j < logic::cellCount; ++j) {
                putCell(clothPositions_, at, grid, i, j);
            }
        }
        clothWaits_ = multitexture_.available() && clothIsFlat(grid);
        if (clothWaits_) {
            return;
        }
        // Blending (GL_ONE, GL_ZERO) writes the cloth's colour as it is: the same as no
        // blending, which costs the rasteriser nothing.
        glDisable(GL_BLEND);
        withArrays([&] { drawQuads(clothPositions_, clothCoords_, clothVertices); });
        glEnable(GL_BLEND);
        glFlush();
    }

    void drawPageText(const logic::IntroState& state) override
    {
        std::size_t at = 0;
        for (int c = 0; c < logic::cellCount; ++c) {
            for (int r = 0; r < logic::cellCount; ++r) {
                const logic::GlyphCoords glyph = logic::glyphCoordsForByte(state.pageText[r][c]);
                putQuadCoords(textCoords_, at, glyph.s0, glyph.t0, glyph.s1, glyph.t1);
            }
        }
        if (clothWaits_) {
            drawClothWithText();
        } else {
            withArrays([&] { drawQuads(clothPositions_, textCoords_, clothVertices); });
        }
    }

    // The font is bound on unit 0 now, as the text pass expects; it is bound there again
    // afterwards, for the spheres.
    void drawClothWithText()
    {
        const GLuint font = textures_[fontSlot].textureId;
        multitexture_.activeTexture(textureUnit1);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, font);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        multitexture_.activeTexture(textureUnit0);
        glBindTexture(GL_TEXTURE_2D, textures_[clothSlot].textureId);
        glDisable(GL_BLEND);
        withArrays([&] {
            multitexture_.clientActiveTexture(textureUnit1);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, textCoords_.data());
            multitexture_.clientActiveTexture(textureUnit0);
            drawQuads(clothPositions_, clothCoords_, clothVertices);
            multitexture_.clientActiveTexture(textureUnit1);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            multitexture_.clientActiveTexture(textureUnit0);
        });
        glEnable(GL_BLEND);
        multitexture_.activeTexture(textureUnit1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_TEXTURE_2D);
        multitexture_.activeTexture(textureUnit0);
        glBindTexture(GL_TEXTURE_2D, font);
        glFlush();
    }

    static bool clothIsFlat(const logic::Grid& grid)
    {
        float projection[16];
        float modelView[16];
        GLint view[4] = {0, 0, 0, 0};
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        glGetIntegerv(GL_VIEWPORT, view);
        return view[0] == 0 && view[1] == 0 &&
               logic::clothLiesFlatOnScreen(grid, projection, modelView, view[2], view[3]);
    }

    // The swarm is one batch of triangles in clip coordinates (swarmBatch.h), drawn under identity
    // matrices: one draw instead of one draw and one matrix per sphere, and llvmpipe pays for
    // each. Spheres wholly outside the view are left out: none of their triangles would reach
    // a pixel.
    void drawSpheres(const logic::IntroState& state) override
    {
        float projection[16];
        float modelView[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        const ViewVolume view(projection, modelView);
        const logic::SwarmBatchBuilder builder(sphereTriangles_, projection, modelView);
        builder.begin(swarm_, state.spheres.size());
        for (const logic::Sphere& sphere : state.spheres) {
            if (view.mayShow(sphere.x, sphere.y, sphere.z, logic::sphereRadius)) {
                builder.add(swarm_, sphere);
            }
        }
        if (swarm_.indexCount == 0) {
            return;
        }
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glEnableClientState(GL_COLOR_ARRAY);
        withArrays([&] {
            glVertexPointer(4, GL_FLOAT, 0, swarm_.clip.data());
            glTexCoordPointer(2, GL_FLOAT, 0, swarm_.coords.data());
            glColorPointer(4, GL_FLOAT, 0, swarm_.colours.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(swarm_.indexCount), GL_UNSIGNED_INT,
                           swarm_.indices.data());
        });
        // The colour array leaves the current colour undefined; every pass after this one
        // sets its own.
        glDisableClientState(GL_COLOR_ARRAY);
        glFlush();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }

    void drawPagePicture(const logic::Grid& grid) override
    {
        std::size_t at = 0;
        for (int a = 0; a < pictureCells; ++a) {
            for (int m = 0; m < pictureCells; ++m) {
                putCell(picturePositions_, at, grid, pictureFirstI + a, pictureFirstJ + m);
            }
        }
        withArrays([&] { drawQuads(picturePositions_, pictureCoords_, pictureVertices); });
    }

private:
    template <typename Draw>
    static void withArrays(const Draw& draw)
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        draw();
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }

    const SceneTextures& textures_;
    Multitexture multitexture_;
    bool clothWaits_ = false;
    BackdropCache backdrop_;
    bool backdropKept_ = false;
    logic::SphereMesh sphere_;
    logic::SphereTriangles sphereTriangles_;
    std::vector<float> clothPositions_;
    std::vector<float> clothCoords_;
    std::vector<float> textCoords_;
    std::vector<float> picturePositions_;
    std::vector<float> pictureCoords_;
    logic::SwarmBatch swarm_;
};

} // namespace

std::unique_ptr<ScenePasses> makeArrayPasses(const SceneTextures& textures, bool singleTexture)
{
    return std::make_unique<ArrayPasses>(
        textures, singleTexture ? Multitexture{} : findMultitexture(), findFramebufferBlit());
}

} // namespace scene
