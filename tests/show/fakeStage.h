#pragma once
// Stands in for the scene: steps zoom and leaving per drawn frame as the scene does (growing
// by 0.005 from 0.1, or 0.099 after a slide-out, clamped to exactly 1.0 in 181 frames; a
// slide-out of 110 frames by 0.1 of leaveOffset each, in the last of which zoom becomes 0.099
// and leaving 0) and records what it was asked.

#include <string>
#include <vector>

#include "intro/scene/stage.h"

namespace testing_support {

class FakeStage : public scene::Stage {
public:
    bool initResult = true;
    bool drawResult = true;
    int inits = 0;
    int draws = 0;
    int steps = 0;
    int releases = 0;
    std::vector<int> pagesLoaded;
    std::vector<std::string>* log = nullptr; // also gets "stage init" and "stage release"

    bool init(scene::logic::IntroState&) override
    {
        ++inits;
        if (log != nullptr) {
            log->push_back("stage init");
        }
        return initResult;
    }
    bool drawFrame(scene::logic::IntroState& state) override
    {
        ++draws;
        step(state);
        --steps;
        return drawResult;
    }
    // Counts only the steps taken without drawing.
    void step(scene::logic::IntroState& state) override
    {
        ++steps;
        if (state.leaving == 1) {
            state.leaveOffset -= 0.1f;
            if (state.leaveOffset < -11.0f) {
                state.leaveOffset = 0.0f;
                state.zoom = 0.099f;
                state.leaving = 0;
            }
        } else if (state.zoom < 1.0f) {
            state.zoom += 0.005f;
            if (state.zoom > 1.0f) {
                state.zoom = 1.0f;
            }
        }
    }
    void loadPage(scene::logic::IntroState&, int page) override { pagesLoaded.push_back(page); }
    void release(scene::logic::IntroState&) override
    {
        ++releases;
        if (log != nullptr) {
            log->push_back("stage release");
        }
    }
};

} // namespace testing_support
