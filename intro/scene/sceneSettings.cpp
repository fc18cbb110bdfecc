#include "intro/scene/sceneSettings.h"

#include "intro/platform/environmentSwitch.h"
#include "intro/scene/frameTimer.h"

namespace show {

namespace {

SceneSettings& current()
{
    static SceneSettings settings = defaultSceneSettings();
    return settings;
}

} // namespace

SceneSettings defaultSceneSettings()
{
    SceneSettings settings;
    if (platform::environmentSwitch("LUMIVANE_IMMEDIATE"))
        settings.path = RenderPath::immediate;
    return settings;
}

void configureScene(const SceneSettings& settings) { current() = settings; }

const SceneSettings& sceneSettings() { return current(); }

const FrameProfile& frameProfile() { return frameTimer().profile(); }

void resetFrameProfile() { frameTimer().reset(); }

} // namespace show
