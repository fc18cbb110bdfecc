/*
 * Forwards the stage's calls to the free functions that run the scene and its text.
 */
#include "intro/show/stage.h"

#include "intro/show/scene.h"
#include "intro/show/textPages.h"

namespace show {

bool SceneStage::init(IntroState& state)
{
    return initScene(state);
}

bool SceneStage::drawFrame(IntroState& state)
{
    // Qualified because the member of the same name hides the free function here.
    return show::drawFrame(state);
}

void SceneStage::step(IntroState& state)
{
    stepScene(state);
}

void SceneStage::loadPage(IntroState& state, int page)
{
    clearPageText(state);
    loadTextPage(state, page);
}

void SceneStage::release(IntroState& state)
{
    releaseScene(state);
}

} // namespace show
