#pragma once
// The scene in the window: backdrop, cloth with the page text and picture, sphere swarm, and
// the page file behind them. One object owns all the scene keeps between frames: its
// settings (given at construction), its drawing path, the pictures and their textures, the
// spheres' quadric, the sphere swarm's random numbers, the profiling mode's timer, and
// whether a missing page file has been named yet. Window thread, with the rendering context
// current for init, drawFrame and release.

#include <memory>

#include "intro/scene/frameTimer.h"
#include "intro/scene/logic/sceneRandom.h"
#include "intro/scene/sceneSettings.h"
#include "intro/scene/stage.h"
#include "intro/scene/textures.h"

struct GLUquadric;

namespace scene {

class ScenePasses;

class SceneStage : public Stage {
public:
    explicit SceneStage(const SceneSettings& settings);
    ~SceneStage() override;
    SceneStage(const SceneStage&) = delete;
    SceneStage& operator=(const SceneStage&) = delete;

    // Loads the six pictures, sets the fixed OpenGL state, lays the cloth flat and scatters
    // the spheres. False when a picture does not load.
    bool init(logic::IntroState& state) override;
    // Draws one frame into the back buffer and advances the animation by one step; always
    // true. The caller presents the frame.
    bool drawFrame(logic::IntroState& state) override;
    // Advances the animation by one step as drawFrame does, drawing nothing.
    void step(logic::IntroState& state) override;
    // Without a page file that can be read the page stays blank; the first such page of this
    // stage says so in one line on standard error.
    void loadPage(logic::IntroState& state, int page) override;
    // Releases what init made that does not go with the rendering context.
    void release(logic::IntroState& state) override;

    const SceneSettings& settings() const { return settings_; }
    // The seconds of each part of the frames drawn so far, in profiling mode.
    const FrameProfile& frameProfile() const { return timer_.profile(); }

private:
    SceneSettings settings_;
    std::unique_ptr<ScenePasses> passes_;
    SceneTextures textures_{};
    GLUquadric* quadric_ = nullptr; // made by init, deleted by release
    logic::SceneRandom random_;
    FrameTimer timer_;
    bool pageFileMissingReported_ = false;
};

} // namespace scene
