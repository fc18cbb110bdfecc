#pragma once
// Whether the cloth, as OpenGL will project it, covers each of its pixels only once. Then
// adding the page text in the same pass as the cloth gives the same pixels as two passes:
// the text of a cell lands on that cell's cloth and on nothing else. Where the cloth folds
// over itself on the screen (turned edge-on while growing, say), a pixel can take the cloth
// once but the text of two cells, and only two passes draw that.

#include "intro/scene/logic/introState.h"

namespace scene::logic {

// projection and modelView: column-major 4 x 4, as OpenGL hands them out; width and height:
// the viewport, at the window's origin. True when every point lies in front of the eye and
// every triangle of every cell, cut along either diagonal, turns the same way on the screen
// and is at least a sixteenth of a pixel high, far above any rounding of the rasteriser: the
// cells then tile their part of the screen without overlap.
bool clothLiesFlatOnScreen(const Grid& grid, const float* projection, const float* modelView,
                           int width, int height);

} // namespace scene::logic
