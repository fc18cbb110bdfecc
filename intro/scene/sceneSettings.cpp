/*
 * Starts from the defaults in SceneSettings and lets two environment switches change the path and
 * the texture units; seed and profile stay as they are.
 */
#include "intro/scene/sceneSettings.h"

#include "intro/platform/environmentSwitch.h"

namespace scene {

SceneSettings defaultSceneSettings()
{
    SceneSettings settings;
    if (platform::environmentSwitch("LUMIVANE_IMMEDIATE")) {
        settings.path = RenderPath::immediate;
    }
    settings.singleTexture = platform::environmentSwitch("LUMIVANE_SINGLE_TEXTURE");
    return settings;
}

} // namespace scene
