#pragma once
// The window's message queue: the main loop takes one message at a time without waiting and
// hands it to the window procedure, and the window procedure queues the quit message. Apart
// from the window's set-up (platform.h), so that a run can put scripted messages in front of
// the real ones by wrapping the queue alone. Window thread only.

#include "intro/platform/windowMessage.h"

namespace platform {

class MessageQueue {
public:
    virtual ~MessageQueue() = default;

    // Takes the next waiting message without blocking; false when none is waiting.
    virtual bool peekMessage(WindowMessage& message) = 0;
    // Hands message to the window procedure; default handling when it declines.
    virtual void dispatchMessage(const WindowMessage& message) = 0;
    // Queues a quit message carrying exitCode.
    virtual void postQuitMessage(int exitCode) = 0;
};

} // namespace platform
