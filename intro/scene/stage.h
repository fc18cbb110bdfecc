#pragma once
// What the window and the main loop ask of the scene and the page file, behind one small
// interface: the intro runs the real scene (SceneStage, sceneStage.h), tests a fake that
// steps the page animation the way the scene does.

#include "intro/scene/logic/introState.h"

namespace scene {

class Stage {
public:
    virtual ~Stage() = default;

    // With the rendering context current; false when the scene cannot be set up.
    virtual bool init(logic::IntroState& state) = 0;
    // Draws one frame into the back buffer and advances the animation by one step.
    virtual bool drawFrame(logic::IntroState& state) = 0;
    // Advances the animation by one step, exactly as drawFrame does, drawing nothing.
    virtual void step(logic::IntroState& state) = 0;
    // Clears the page text and loads page (0 to 6) from the page file.
    virtual void loadPage(logic::IntroState& state, int page) = 0;
    // Releases what init made that does not go with the rendering context.
    virtual void release(logic::IntroState& state) = 0;
};

} // namespace scene
