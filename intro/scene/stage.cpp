/*
 * Hands the stage's calls on to the scene's free functions and keeps nothing of its own.
 */
#include "intro/scene/stage.h"

#include "intro/scene/sceneStage.h"
#include "intro/scene/logic/textPages.h"

namespace show {

bool SceneStage::init(IntroState& state)
{
    return initScene(state);
}

bool SceneStage::drawFrame(IntroState& state)
{
    // Without show:: the name would find this member and call it again without end.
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
