#pragma once
// How the scene is drawn, given to the SceneStage when it is made: the drawing path, the seed
// of the sphere swarm, and the profiling mode that times each part of a frame.
//
// The two paths draw the same picture. The plain path sends every point through OpenGL 1.1
// immediate mode and draws each sphere as a GLU quadric; the array path (the default) hands
// the same points to OpenGL 1.1 vertex arrays and draws a sphere mesh built once. Setting
// LUMIVANE_IMMEDIATE=1 in the environment makes the plain path the default.
//
// Where the driver offers two texture units, the array path draws the cloth and the page text
// in one pass (multitexture.h); LUMIVANE_SINGLE_TEXTURE=1 in the environment keeps the two
// passes apart anyway, so that tests can compare the two.

#include <array>
#include <cstdint>
#include <optional>

namespace scene {

enum class RenderPath { arrays, immediate };

struct SceneSettings {
    RenderPath path = RenderPath::arrays;
    std::optional<std::uint32_t> seed; // none: seeded from the time in SceneStage::init
    bool profile = false;              // glFinish after each part, timed
    bool singleTexture = false;        // one texture unit on the array path, even where two exist
};

// The settings with the path and the texture units the environment asks for.
SceneSettings defaultSceneSettings();

enum class FramePart { backdrop, cloth, text, spheres, picture };
inline constexpr int framePartCount = 5;
inline constexpr const char* framePartNames[framePartCount] = {"backdrop", "cloth", "text",
                                                               "spheres", "picture"};

// Seconds spent in each part over the frames drawn, in profiling mode.
struct FrameProfile {
    std::array<double, framePartCount> seconds{};
    long frames = 0;
};

} // namespace scene
