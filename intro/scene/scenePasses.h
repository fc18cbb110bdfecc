#pragma once
// The five things a frame draws, each with the state drawFrame has set for it (texture bound,
// blending, matrices, colour). Two implementations draw the same pixels: one in plain
// immediate mode with GLU quadric spheres, one with vertex arrays and a sphere mesh. (While
// the cloth slides out of the view, llvmpipe may cut a creased cell of the cloth into
// triangles one way for the one and the other way for the other: a few pixels of those
// frames differ by a few levels. The array path's swarm is one batch in clip coordinates
// whose points round now and then apart from the quadric's: a sphere's pixel may differ by
// one level.)
//
// Geometry shared by both:
//   backdrop  one quad at z = -2 from (-1, -1) to (1, 1), texture t = 0 at its top edge
//   cloth     the 44 x 44 cells of the wave grid, i outer, j inner; cell (i, j) is the points
//             [i][j], [i][j+1], [i+1][j+1], [i+1][j] with texture (i/44, j/44) and so on
//   text      the same cells and order, column c = i, row r = j, coordinates from the glyph
//             table of the byte in pageText row r, column c
//   picture   cells (11 + a, 2 + m), a and m 0 to 21, a outer, texture (a/22, m/22) ...
//   spheres   each at its position, in its colour, radius 0.1, 5 slices, 5 stacks

#include <memory>

#include "intro/scene/logic/introState.h"

namespace show {

inline constexpr int pictureCells = 22;
inline constexpr int pictureFirstI = 11;
inline constexpr int pictureFirstJ = 2;

inline float clothTexCoord(int k)
{
    return static_cast<float>(k) / 44.0f;
}
inline float pictureTexCoord(int k)
{
    return static_cast<float>(k) / 22.0f;
}

class ScenePasses {
public:
    virtual ~ScenePasses() = default;
    // Starts the frame: colour and depth buffers cleared, or whatever stands for that.
    virtual void clearFrame() = 0;
    virtual void drawBackdrop() = 0;
    // May leave the cloth for drawPageText, which then draws both.
    virtual void drawCloth(const Grid& grid) = 0;
    virtual void drawPageText(const IntroState& state) = 0;
    virtual void drawSpheres(const IntroState& state) = 0;
    virtual void drawPagePicture(const Grid& grid) = 0;
};

// quadric: made by the caller, with smooth normals and texture coordinates, outliving the
// passes.
std::unique_ptr<ScenePasses> makeImmediatePasses(GLUquadric* quadric);
std::unique_ptr<ScenePasses> makeArrayPasses();

} // namespace show
