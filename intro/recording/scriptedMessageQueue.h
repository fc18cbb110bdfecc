#pragma once
// The message queue of a run with a fixed number of frames: in front of the real queue, key
// presses given in advance arrive as key messages at their frames, and once the last frame
// is drawn a quit message ends the loop. A press at frame F is a key-down message taken just
// before frame F is drawn and a key-up message just before frame F + 1, so the loop sees the
// key down in the pass that draws frame F. Dispatching and the quit message of the window
// procedure go to the real queue.

#include <deque>
#include <vector>

#include "intro/platform/keyCodes.h"
#include "intro/platform/messageQueue.h"

namespace recording {

// key pressed while frame (0 = the first) is drawn.
struct KeyPress {
    int frame = 0;
    platform::KeyCode key = 0;
};

class ScriptedMessageQueue : public platform::MessageQueue {
public:
    // framesDrawn: counted by the caller (not owned), read on every peek.
    ScriptedMessageQueue(platform::MessageQueue& real, const int& framesDrawn, int frameLimit,
                         std::vector<KeyPress> presses);

    bool peekMessage(platform::WindowMessage& message) override;
    void dispatchMessage(const platform::WindowMessage& message) override;
    void postQuitMessage(int exitCode) override;

private:
    void queueDueKeys();

    platform::MessageQueue& real_;
    const int& framesDrawn_;
    int frameLimit_;
    std::vector<KeyPress> presses_;
    int queuedUpTo_ = -1; // key messages for frames up to this one are queued
    std::deque<platform::WindowMessage> due_;
    bool quitSent_ = false;
};

} // namespace recording
