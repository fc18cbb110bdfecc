/*
 * Sets up the scene and draws each frame from back to front. init has to succeed before drawFrame,
 * which uses the passes made there. The stage sets textures, blending and matrices while the
 * passes send the geometry, so both drawing paths run under the same state. Each frame draws the
 * backdrop, takes a pose from the animation logic, draws the moving parts under it and then lets
 * the logic finish the step. One random generator serves set-up, frames and steps.
 */
#include "intro/scene/sceneStage.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <ctime>
#include <memory>

#include "intro/platform/memoryTuning.h"
#include "intro/scene/logic/sceneAnimation.h"
#include "intro/scene/logic/textPages.h"
#include "intro/scene/scenePasses.h"
#include "intro/scene/textures.h"

namespace scene {

namespace {

void setFixedState()
{
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPolygonMode(GL_BACK, GL_FILL);
}

void bindSlot(const SceneTextures& textures, int slot)
{
    glBindTexture(GL_TEXTURE_2D, textures[slot].textureId);
}

// Inside the cloth's transformation, with the text pass's state (additive blending, font
// texture, no depth test).
void drawSpheres(const logic::IntroState& state, const logic::FramePose& pose, ScenePasses& passes)
{
    glRotatef(pose.sphereSpin, 0.0f, 0.0f, 1.0f);
    passes.drawSpheres(state);
}

// Returns -1 for a page without a picture, which the caller must test before it indexes the
// textures.
int pictureSlotOfPage(int page)
{
    switch (page) {
    case 0:
        return pagePicture0Slot;
    case 1:
        return pagePicture1Slot;
    case 6:
        return pagePicture6Slot;
    default:
        return -1;
    }
}

void drawMovingParts(const logic::IntroState& state, const SceneTextures& textures,
                     const logic::FramePose& pose, ScenePasses& passes, FrameTimer& timer)
{
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -13.0f);
    glRotatef(pose.tilt, 0.0f, 0.0f, 1.0f);
    glScalef(pose.scale, pose.scale, pose.scale);

    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // These factors make the cloth overwrite the backdrop although blending is on. With the depth
    // test off, the order of the calls alone decides what lies on top.
    glBlendFunc(GL_ONE, GL_ZERO);
    bindSlot(textures, clothSlot);
    passes.drawCloth(state.waveGrid);
    // When the passes leave the cloth to drawPageText, its drawing time counts under text instead.
    timer.endPart(FramePart::cloth);

    glBlendFunc(GL_ONE, GL_ONE);
    bindSlot(textures, fontSlot);
    passes.drawPageText(state);
    timer.endPart(FramePart::text);

    // The spin of the spheres multiplies the current matrix, so it is undone before the picture,
    // which has to stay on the cloth.
    glPushMatrix();
    if (pose.spheresShown) {
        drawSpheres(state, pose, passes);
    }
    glPopMatrix();
    timer.endPart(FramePart::spheres);

    const int pictureSlot = pictureSlotOfPage(state.pageIndex);
    if (pictureSlot >= 0) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        // The result is the picture's colour plus what is beneath times the picture's alpha: alpha
        // 0 replaces the cloth, alpha 1 adds to it.
        glBlendFunc(GL_ONE, GL_SRC_ALPHA);
        bindSlot(textures, pictureSlot);
        passes.drawPagePicture(state.waveGrid);
    }
    timer.endPart(FramePart::picture);
    glPopMatrix();
}

} // namespace

SceneStage::SceneStage(const SceneSettings& settings) : settings_(settings)
{
    timer_.setEnabled(settings_.profile);
}

// Defined here, where ScenePasses is a complete type, because the unique_ptr must be able to
// delete it.
SceneStage::~SceneStage() = default;

bool SceneStage::init(logic::IntroState& state)
{
    // The same for both drawing paths, so that they are measured alike.
    platform::keepLargeAllocationsMapped();
    if (!loadTextures(textures_)) {
        return false;
    }
    setFixedState();
    quadric_ = gluNewQuadric();
    gluQuadricNormals(quadric_, GLU_SMOOTH);
    gluQuadricTexture(quadric_, GL_TRUE);

    // The seed is tested for presence, not value, so a given seed of 0 is used and does not fall
    // back to the time.
    random_.seed(settings_.seed ? *settings_.seed : static_cast<std::uint32_t>(std::time(nullptr)));
    logic::setUpSceneState(state, random_);
    passes_ = settings_.path == RenderPath::immediate
                  ? makeImmediatePasses(quadric_)
                  : makeArrayPasses(textures_, settings_.singleTexture);
    return true;
}

bool SceneStage::drawFrame(logic::IntroState& state)
{
    timer_.beginFrame();
    passes_->clearFrame();
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    bindSlot(textures_, backdropSlot);
    passes_->drawBackdrop();
    timer_.endPart(FramePart::backdrop);

    // The pose is applied after the backdrop is drawn, so a slide moves only the cloth and what
    // lies on it. The translations below stand outside the matrix push in drawMovingParts and last
    // until the next frame's glLoadIdentity.
    const logic::FramePose pose = logic::beginFrame(state);
    if (pose.slide) {
        glTranslatef(0.0f, pose.slideOffset, 0.0f);
    }
    if (pose.reset) {
        glTranslatef(0.0f, logic::resetLift, 0.0f);
    }
    drawMovingParts(state, textures_, pose, *passes_, timer_);
    logic::finishFrame(state, random_);
    timer_.endFrame();
    return true;
}

void SceneStage::step(logic::IntroState& state)
{
    logic::advanceScene(state, random_);
}

void SceneStage::loadPage(logic::IntroState& state, int page)
{
    logic::clearPageText(state);
    logic::loadTextPage(state, page, pageFileMissingReported_);
}

void SceneStage::release(logic::IntroState&)
{
    // The passes go first, since the immediate ones are built on the quadric, which has to outlive
    // them.
    passes_.reset();
    if (quadric_ != nullptr) {
        gluDeleteQuadric(quadric_);
        quadric_ = nullptr;
    }
}

} // namespace scene
