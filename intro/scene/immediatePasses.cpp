// The plain path: every point is its own OpenGL call, and every sphere a GLU quadric, as the
// scene was first drawn. Kept as the reference picture and for speed comparisons.

#include <GL/gl.h>
#include <GL/glu.h>

#include "intro/scene/logic/pageGlyphs.h"
#include "intro/scene/scenePasses.h"

namespace scene {

namespace {

void vertex(const logic::GridPoint& point)
{
    glVertex3f(point.x, point.y, point.z);
}

// Sends the geometry afresh at each call and keeps nothing but the quadric. The methods bind no
// texture and set no blending, so the caller must have done both before each call.
class ImmediatePasses final : public ScenePasses {
public:
    explicit ImmediatePasses(GLUquadric* quadric) : quadric_(quadric) {}

    void clearFrame() override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

    void drawBackdrop() override
    {
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 0.0f, 1.0f);
        // The lower edge takes t = 1 and the upper edge t = 0, so the picture's first stored row
        // comes out at the top.
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(-1.0f, -1.0f, -2.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(1.0f, -1.0f, -2.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(1.0f, 1.0f, -2.0f);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-1.0f, 1.0f, -2.0f);
        glEnd();
    }

    // Neighbouring cells share corners, but each cell sends its own four: 44 x 44 x 4 = 7744
    // points. The corner order decides which side faces front; the page text and the page picture
    // go round their cells the same way.
    void drawCloth(const logic::Grid& grid) override
    {
        glBegin(GL_QUADS);
        for (int i = 0; i < logic::cellCount; ++i) {
            for (int j = 0; j < logic::cellCount; ++j) {
                const float s0 = clothTexCoord(i);
                const float s1 = clothTexCoord(i + 1);
                const float t0 = clothTexCoord(j);
                const float t1 = clothTexCoord(j + 1);
                glTexCoord2f(s0, t0);
                vertex(grid[i][j]);
                glTexCoord2f(s0, t1);
                vertex(grid[i][j + 1]);
                glTexCoord2f(s1, t1);
                vertex(grid[i + 1][j + 1]);
                glTexCoord2f(s1, t0);
                vertex(grid[i + 1][j]);
            }
        }
        glEnd();
    }

    void drawPageText(const logic::IntroState& state) override
    {
        const logic::Grid& grid = state.waveGrid;
        glBegin(GL_QUADS);
        for (int c = 0; c < logic::cellCount; ++c) {
            for (int r = 0; r < logic::cellCount; ++r) {
                // pageText is indexed row first and the grid column first: the byte pageText[2][5]
                // lands on the cell whose first corner is grid[5][2].
                const logic::GlyphCoords glyph = logic::glyphCoordsForByte(state.pageText[r][c]);
                glTexCoord2f(glyph.s0, glyph.t0);
                vertex(grid[c][r]);
                glTexCoord2f(glyph.s0, glyph.t1);
                vertex(grid[c][r + 1]);
                glTexCoord2f(glyph.s1, glyph.t1);
                vertex(grid[c + 1][r + 1]);
                glTexCoord2f(glyph.s1, glyph.t0);
                vertex(grid[c + 1][r]);
            }
        }
        glEnd();
    }

    void drawSpheres(const logic::IntroState& state) override
    {
        for (const logic::Sphere& sphere : state.spheres) {
            // Each sphere's offset must start from the caller's matrix; without the push and pop
            // the offsets would add up from sphere to sphere.
            glPushMatrix();
            glTranslatef(sphere.x, sphere.y, sphere.z);
            // The colour is not put back: the last sphere's stays current after the loop.
            glColor4fv(sphere.colour);
            gluSphere(quadric_, 0.1, 5, 5);
            glPopMatrix();
        }
    }

    void drawPagePicture(const logic::Grid& grid) override
    {
        glBegin(GL_QUADS);
        for (int a = 0; a < pictureCells; ++a) {
            for (int m = 0; m < pictureCells; ++m) {
                // a and m count from the picture's corner and choose the texture coordinates; i
                // and j are the same cell counted from the cloth's corner. Both must stay below
                // cellCount, since i + 1 and j + 1 are read too.
                const int i = pictureFirstI + a;
                const int j = pictureFirstJ + m;
                glTexCoord2f(pictureTexCoord(a), pictureTexCoord(m));
                vertex(grid[i][j]);
                glTexCoord2f(pictureTexCoord(a), pictureTexCoord(m + 1));
                vertex(grid[i][j + 1]);
                glTexCoord2f(pictureTexCoord(a + 1), pictureTexCoord(m + 1));
                vertex(grid[i + 1][j + 1]);
                glTexCoord2f(pictureTexCoord(a + 1), pictureTexCoord(m));
                vertex(grid[i + 1][j]);
            }
        }
        glEnd();
    }

private:
    // Borrowed: nothing here deletes it, so it must outlive the passes.
    GLUquadric* quadric_;
};

} // namespace

std::unique_ptr<ScenePasses> makeImmediatePasses(GLUquadric* quadric)
{
    return std::make_unique<ImmediatePasses>(quadric);
}

} // namespace scene
