// Stands in for the scene and the page loader until they land: clears the frame and steps
// the page animation as the scene does (growing, slide-out), so that the loop, the keys and
// the page cycle can be driven for real.

#include <GL/gl.h>

#include "intro/show/scene.h"
#include "intro/show/textPages.h"

namespace show {

namespace {

constexpr int slideOutFrames = 110;

} // namespace

bool initScene(IntroState&)
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

bool drawFrame(IntroState& state)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (state.leaving == 1) {
        ++state.frameCount;
        state.leaveOffset += 0.1f;
        if (state.frameCount == slideOutFrames) {
            state.zoom = 0.099f;
            state.leaving = 0;
            state.leaveOffset = 0.0f;
            state.frameCount = 0;
        }
    } else if (state.zoom < 1.0f) {
        state.zoom += 0.005f;
        if (state.zoom > 1.0f) {
            state.zoom = 1.0f;
        }
    }
    return true;
}

void releaseScene(IntroState&)
{
}

void clearPageText(IntroState& state)
{
    state.pageText = {};
}

void loadTextPage(IntroState&, int)
{
}

} // namespace show
