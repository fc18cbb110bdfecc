/*
 * Mixes scripted keys and one quit into the messages of a real queue, driven by a frame counter
 * that the caller advances. A peek looks for the quit first, then for scripted keys, and asks the
 * real queue only when neither is due.
 */
#include "intro/recording/scriptedMessageQueue.h"

#include <utility>

namespace recording {

namespace {

platform::WindowMessage keyMessage(platform::MessageKind kind, platform::KeyCode key)
{
    platform::WindowMessage message;
    message.kind = kind;
    message.key = key;
    return message;
}

} // namespace

ScriptedMessageQueue::ScriptedMessageQueue(platform::MessageQueue& real, const int& framesDrawn,
                                           int frameLimit, std::vector<KeyPress> presses)
    : real_(real), framesDrawn_(framesDrawn), frameLimit_(frameLimit), presses_(std::move(presses))
{
}

// Before frame F is drawn: the releases of frame F - 1's keys, then the presses of frame F.
void ScriptedMessageQueue::queueDueKeys()
{
    // Catches up on each frame number since the last call, so no key is lost if the counter jumps,
    // and repeated peeks in one frame queue nothing twice. A press at frame 5 queues its key-down
    // when framesDrawn_ is 5 and its key-up at 6.
    while (queuedUpTo_ < framesDrawn_) {
        const int frame = ++queuedUpTo_;
        for (const KeyPress& press : presses_) {
            if (press.frame == frame - 1) {
                due_.push_back(keyMessage(platform::MessageKind::keyUp, press.key));
            }
        }
        for (const KeyPress& press : presses_) {
            if (press.frame == frame) {
                due_.push_back(keyMessage(platform::MessageKind::keyDown, press.key));
            }
        }
    }
}

bool ScriptedMessageQueue::peekMessage(platform::WindowMessage& message)
{
    // With a limit of 3 this comes when framesDrawn_ reaches 3, ahead of the key-ups for frame 2.
    if (framesDrawn_ >= frameLimit_ && !quitSent_) {
        quitSent_ = true;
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

void ScriptedMessageQueue::dispatchMessage(const platform::WindowMessage& message)
{
    real_.dispatchMessage(message);
}

void ScriptedMessageQueue::postQuitMessage(int exitCode)
{
    real_.postQuitMessage(exitCode);
}

} // namespace recording
