#include "intro/scene/sceneSettings.h"

#include "intro/platform/environmentSwitch.h"

namespace scene {

SceneSettings defaultSceneSettings()
{
    SceneSettings settings;
    if (platform::environmentSwitch("LUMIVANE_IMMEDIATE")) {
        settings.path = RenderPath::immediate;
    }
    return settings;
}

} // namespace scene
