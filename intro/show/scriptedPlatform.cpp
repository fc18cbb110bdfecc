/*
 * Puts scripted messages in front of the real platform's queue and forwards the other calls
 * unchanged. The shared frame count drives it: a peek first checks the frame limit, then queues
 * the keys that have become due, and asks the real queue only when none are left. Since the main
 * loop takes one message per pass and draws only when a peek finds nothing, the keys due for a
 * frame are all handled before it is drawn.
 */
#include "intro/show/scriptedPlatform.h"

#include <utility>

namespace show {

namespace {

platform::WindowMessage keyMessage(platform::MessageKind kind, platform::KeyCode key)
{
    platform::WindowMessage message;
    message.kind = kind;
    message.key = key;
    return message;
}

} // namespace

// real and framesDrawn are kept as references, so both must outlive this object, and the count
// must be the live one, not a copy.
ScriptedPlatform::ScriptedPlatform(platform::Platform& real, const int& framesDrawn,
                                   int frameLimit, std::vector<KeyPress> presses)
    : real_(real), framesDrawn_(framesDrawn), frameLimit_(frameLimit), presses_(std::move(presses))
{
}

// Before frame F is drawn: the releases of frame F - 1's keys, then the presses of frame F.
void ScriptedPlatform::queueDueKeys()
{
    // With no frame drawn yet, queuedUpTo_ goes from -1 to 0 and the presses of frame 0 are
    // queued; further peeks at the same count add nothing. If the count has moved on by several
    // frames, the loop catches up one frame at a time, in order.
    while (queuedUpTo_ < framesDrawn_) {
        const int frame = ++queuedUpTo_;
        // Releases go first so that a key pressed at frames 4 and 5 gets its key-up and then a new
        // key-down before frame 5; the other way round it would end up released. The whole list is
        // searched for each frame, so presses need not be sorted.
        for (const KeyPress& press : presses_) {
            if (press.frame == frame - 1)
                due_.push_back(keyMessage(platform::MessageKind::keyUp, press.key));
        }
        for (const KeyPress& press : presses_) {
            if (press.frame == frame)
                due_.push_back(keyMessage(platform::MessageKind::keyDown, press.key));
        }
    }
}

bool ScriptedPlatform::peekMessage(platform::WindowMessage& message)
{
    // Frames count from 0: with a limit of 3, frames 0, 1 and 2 are drawn and the next peek gives
    // the quit message, ahead of keys due at frame 3. A limit of 0 quits before the first frame.
    // quitSent_ makes this happen once; later peeks go on to the queues.
    if (framesDrawn_ >= frameLimit_ && !quitSent_) {
        quitSent_ = true;
        // Clears what an earlier peek may have left in the caller's message.
        message = {};
        message.kind = platform::MessageKind::quit;
        return true;
    }
    queueDueKeys();
    if (!due_.empty()) {
        message = due_.front();
        due_.pop_front();
        return true;
    }
    return real_.peekMessage(message);
}

bool ScriptedPlatform::registerWindowClass(platform::WindowProcedure procedure, void* user)
{
    return real_.registerWindowClass(procedure, user);
}
bool ScriptedPlatform::createWindow(const platform::WindowSpec& spec) { return real_.createWindow(spec); }
bool ScriptedPlatform::getDeviceContext() { return real_.getDeviceContext(); }
bool ScriptedPlatform::choosePixelFormat(const platform::PixelFormatRequest& request)
{
    return real_.choosePixelFormat(request);
}
bool ScriptedPlatform::setPixelFormat() { return real_.setPixelFormat(); }
bool ScriptedPlatform::createRenderContext() { return real_.createRenderContext(); }
bool ScriptedPlatform::makeContextCurrent() { return real_.makeContextCurrent(); }
void ScriptedPlatform::showWindow() { real_.showWindow(); }
bool ScriptedPlatform::releaseContext() { return real_.releaseContext(); }
bool ScriptedPlatform::deleteRenderContext() { return real_.deleteRenderContext(); }
bool ScriptedPlatform::releaseDeviceContext() { return real_.releaseDeviceContext(); }
bool ScriptedPlatform::destroyWindow() { return real_.destroyWindow(); }
bool ScriptedPlatform::unregisterWindowClass() { return real_.unregisterWindowClass(); }
bool ScriptedPlatform::hasRenderContext() const { return real_.hasRenderContext(); }
bool ScriptedPlatform::hasDeviceContext() const { return real_.hasDeviceContext(); }
bool ScriptedPlatform::hasWindow() const { return real_.hasWindow(); }
void ScriptedPlatform::dispatchMessage(const platform::WindowMessage& message)
{
    // Scripted key messages come through here too, so they take the same way as real ones.
    real_.dispatchMessage(message);
}
void ScriptedPlatform::postQuitMessage(int exitCode) { real_.postQuitMessage(exitCode); }
void ScriptedPlatform::swapBuffers() { real_.swapBuffers(); }
bool ScriptedPlatform::askForVerticalSync() { return real_.askForVerticalSync(); }
platform::ScreenSize ScriptedPlatform::screenSize() { return real_.screenSize(); }
void ScriptedPlatform::messageBox(const std::string& caption, const std::string& text,
                                  platform::MessageBoxIcon icon)
{
    real_.messageBox(caption, text, icon);
}
std::string ScriptedPlatform::lastError() const { return real_.lastError(); }
bool ScriptedPlatform::userSeesStandardStreams() const { return real_.userSeesStandardStreams(); }

} // namespace show
