#pragma once
// The profiling mode's clock: each part of a frame ends with glFinish, so that the time
// between two marks is what OpenGL spent on that part.

#include <chrono>

#include "intro/scene/sceneSettings.h"

namespace scene {

class FrameTimer {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void beginFrame();
    void endPart(FramePart part);
    void endFrame();
    const FrameProfile& profile() const { return profile_; }

private:
    bool enabled_ = false;
    std::chrono::steady_clock::time_point last_;
    FrameProfile profile_;
};

} // namespace scene
