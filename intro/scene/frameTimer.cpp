/*
 * Adds up wall time per frame part: beginFrame sets a mark once OpenGL has finished, each endPart
 * charges the time since the mark to its part and moves the mark on.
 */
#include "intro/scene/frameTimer.h"

#include <GL/gl.h>

namespace scene {

void FrameTimer::beginFrame()
{
    if (!enabled_) {
        return;
    }
    glFinish();
    last_ = std::chrono::steady_clock::now();
}

void FrameTimer::endPart(FramePart part)
{
    if (!enabled_) {
        return;
    }
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    profile_.seconds[static_cast<int>(part)] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
}

void FrameTimer::endFrame()
{
    if (enabled_) {
        ++profile_.frames;
    }
}

} // namespace scene
