/*
 * Checks the queue that mixes scripted key presses and a closing quit into the messages of a real
 * queue. It follows framesDrawn, which the drawing loop would count up and the tests set by hand;
 * they then drain the queue and compare the messages as text, order included.
 */
#include "intro/recording/scriptedMessageQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro/platform/keyCodes.h"
#include "tests/platform/windowMessageText.h"
#include "tests/show/fakePlatform.h"

namespace {

using testing_support::describe;
using testing_support::FakePlatform;

// Everything the queue hands out before it runs dry.
std::vector<std::string> drain(platform::MessageQueue& queue)
{
    std::vector<std::string> taken;
    platform::WindowMessage message;
    // Ends only when the queue reports nothing left, so a message handed out again at every call
    // would hang the test.
    while (queue.peekMessage(message)) {
        taken.push_back(describe(message));
    }
    return taken;
}

TEST(ScriptedMessageQueue, KeysArriveBeforeTheirFramesAndTheRealMessagesAfterThem)
{
    FakePlatform real;
    real.post(testing_support::activate(false));
    int framesDrawn = 0;
    recording::ScriptedMessageQueue queue(
        real, framesDrawn, 10,
        {{0, platform::keys::space}, {2, platform::keys::letterM}, {2, platform::keys::letterS}});
    // The activate message was posted first, yet the key due at frame 0 comes ahead of it. Its
    // release waits until framesDrawn is 1.
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"keyDown 0x20", "activate"}));
    framesDrawn = 1;
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"keyUp 0x20"}));
    framesDrawn = 2;
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"keyDown 0x4D", "keyDown 0x53"}));
    // Frames the loop skipped over still get their releases, in order.
    framesDrawn = 5;
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"keyUp 0x4D", "keyUp 0x53"}));
}

TEST(ScriptedMessageQueue, TheLastFrameDrawnEndsTheRunWithOneQuit)
{
    FakePlatform real;
    int framesDrawn = 3;
    recording::ScriptedMessageQueue queue(real, framesDrawn, 3, {});
    real.post(testing_support::activate(false));
    // With 3 of 3 frames drawn the quit is due at once and overtakes the waiting message. The
    // second drain finds nothing, though the count still stands at 3.
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"quit 0", "activate"}));
    EXPECT_TRUE(drain(queue).empty());
}

TEST(ScriptedMessageQueue, DispatchAndQuitGoToTheRealQueue)
{
    FakePlatform real;
    std::vector<std::string> dispatched;
    real.procedure = [](const platform::WindowMessage& message, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(describe(message));
        return true;
    };
    real.user = &dispatched;
    int framesDrawn = 0;
    recording::ScriptedMessageQueue queue(real, framesDrawn, 10, {});
    queue.dispatchMessage(testing_support::keyDown(platform::keys::escape));
    queue.postQuitMessage(4);
    EXPECT_EQ(dispatched, (std::vector<std::string>{"keyDown 0x1B"}));
    EXPECT_EQ(real.calls, (std::vector<std::string>{"postQuitMessage 4"}));
    // No frame of the 10 is drawn yet, so this quit is the one posted above, with its code 4, and
    // not the scripted end of the run.
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"quit 4"}));
}

} // namespace
