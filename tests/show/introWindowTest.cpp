/*
 * Opens, drives and closes the intro window against a fake platform and a fake stage, then checks
 * the recorded platform calls, message boxes and view changes. Opening is tested as a fixed chain
 * of steps: a failure at any of them must undo the earlier ones before its error box appears.
 * Closing is tested both as a full teardown and after a partial open. The window procedure is fed
 * messages directly, so its effects on the key table, the active flag and the queue show without a
 * running loop. The last tests check the view computed for a drawing area, including height zero.
 */
#include "intro/show/introWindow.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "intro/show/projection.h"
#include "tests/show/fakePlatform.h"
#include "tests/show/fakeStage.h"

namespace {

using namespace testing_support;
using platform::MessageBoxIcon;
using platform::MessageKind;

// Shared by the whole file, because recordResize is a free function with no object to write to. It
// outlives each test, so the fixture empties it before a test begins.
std::vector<std::pair<int, int>> resizes;

void recordResize(int width, int height)
{
    resizes.emplace_back(width, height);
}

// The full order of a successful open. The window is shown only after the render context is
// current, so any earlier failure leaves nothing on screen.
const std::vector<std::string> openSteps = {
    "registerWindowClass", "createWindow",        "getDeviceContext",   "choosePixelFormat",
    "setPixelFormat",      "createRenderContext", "makeContextCurrent", "showWindow",
};
// Teardown mirrors the opening: the context is released before it is deleted, and the window goes
// before its class. One test also uses this list as the set of steps that fail.
const std::vector<std::string> closeSteps = {
    "releaseContext", "deleteRenderContext",   "releaseDeviceContext",
    "destroyWindow",  "unregisterWindowClass",
};

// A window over the fake platform whose view changes are recorded.
struct WindowRig {
    // The members below are complete before this body runs, so the hook is in place before open()
    // can report a size.
    WindowRig() { window.resize = recordResize; }

    // The four numbers are left, top, right and bottom edges, not a size: 832 - 192 = 640 wide and
    // 624 - 144 = 480 high.
    bool open() { return show::openIntroWindow(window, "Title", 192, 144, 832, 624, 16); }

    FakePlatform platform;
    scene::logic::IntroState state;
    FakeStage stage;
    // Declared last because it is built from the three members above, which must exist first and
    // are destroyed after it.
    show::IntroWindow window{platform, state, stage};
};

class IntroWindowTest : public ::testing::Test {
protected:
    // Drops the sizes left by an earlier test, which would break the exact comparisons of the
    // list.
    IntroWindowTest() { resizes.clear(); }

    bool open() { return rig.open(); }

    // Must stay ahead of the references below, which are bound to its members in order of
    // declaration.
    WindowRig rig;
    FakePlatform& platform = rig.platform;
    scene::logic::IntroState& state = rig.state;
    FakeStage& stage = rig.stage;
    show::IntroWindow& window = rig.window;
};

TEST_F(IntroWindowTest, OpensInOrderWithTheDrawingAreaGivenAndSetsTheViewThenTheScene)
{
    ASSERT_TRUE(open());
    // Compares the whole list, so an extra, missing or swapped call fails as well.
    EXPECT_EQ(platform.calls, openSteps);
    EXPECT_EQ(platform.windowSpec.title, "Title");
    EXPECT_EQ(platform.windowSpec.left, 192);
    EXPECT_EQ(platform.windowSpec.top, 144);
    EXPECT_EQ(platform.windowSpec.width, 640);
    EXPECT_EQ(platform.windowSpec.height, 480);
    EXPECT_EQ(platform.pixelFormat.colourBits, 16);
    EXPECT_EQ(platform.pixelFormat.depthBits, 16);
    EXPECT_TRUE(platform.pixelFormat.doubleBuffer);
    // Exactly one view change is expected, with the size of the drawing area rather than the edges
    // passed in.
    EXPECT_EQ(resizes, (std::vector<std::pair<int, int>>{{640, 480}}));
    EXPECT_EQ(stage.inits, 1);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(platform.procedure, &show::introWindowProc);
    // The window passes its own address as user data, which is how the procedure finds its way
    // back to this object.
    EXPECT_EQ(platform.user, &window);
}

TEST_F(IntroWindowTest, PixelFormatIsFilledOnTheFirstOpenOnly)
{
    ASSERT_TRUE(open());
    show::closeIntroWindow(window);
    // Asks for 32 colour bits the second time, yet the platform must still see the 16 of the first
    // open: the format is kept across a close.
    ASSERT_TRUE(show::openIntroWindow(window, "Title", 0, 0, 640, 480, 32));
    EXPECT_EQ(platform.pixelFormat.colourBits, 16);
}

// Without a display no box can be shown, and the class is not what failed: the caller
// reports the platform's reason instead.
TEST_F(IntroWindowTest, NoDisplayShowsNoBox)
{
    WindowRig r;
    r.platform.failing.insert("registerWindowClass");
    r.platform.noDisplay = true;
    EXPECT_FALSE(r.open());
    EXPECT_TRUE(r.platform.boxes.empty());
    EXPECT_FALSE(r.platform.classRegistered);
}

// Each row makes one step fail and names the text its box must carry. A fresh rig per row keeps
// calls and boxes from running together.
TEST_F(IntroWindowTest, EachFailedStepShowsItsErrorAfterClosingWhatWasMade)
{
    struct Case {
        std::string step;
        std::string message;
    };
    const Case cases[] = {
        {"registerWindowClass", "Failed To Register The Window Class."},
        {"createWindow", "Window Creation Error."},
        {"getDeviceContext", "Can't Create A GL Device Context."},
        {"choosePixelFormat", "Can't Find A Suitable PixelFormat."},
        {"setPixelFormat", "Can't Set The PixelFormat."},
        {"createRenderContext", "Can't Create A GL Rendering Context."},
        {"makeContextCurrent", "Can't Activate The GL Rendering Context."},
        {"initScene", "Initialization Failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        WindowRig r;
        FakePlatform& p = r.platform;
        p.failing.insert(c.step);
        // The scene is set up by the stage, not the platform, so the last row fails through this
        // result. It is false for "initScene" and true for the other rows.
        r.stage.initResult = c.step != "initScene";
        EXPECT_FALSE(r.open());
        // Stops the test here if there is no box, since the next lines index the first one.
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].caption, "ERROR");
        EXPECT_EQ(p.boxes[0].text, c.message);
        EXPECT_EQ(p.boxes[0].icon, MessageBoxIcon::exclamation);
        // The box being the last call proves that the cleanup had already finished when it was
        // shown.
        EXPECT_EQ(p.calls.back(), "messageBox " + c.message);
        EXPECT_FALSE(p.hasRenderContext());
        EXPECT_FALSE(p.hasDeviceContext());
        EXPECT_FALSE(p.hasWindow());
        // Nothing is registered to unregister when the registration itself failed.
        EXPECT_EQ(p.classRegistered, false);
        // Looks for the call itself, since the registered flag alone is false both when the class
        // was removed and when it never existed.
        const bool closed =
            std::find(p.calls.begin(), p.calls.end(), "unregisterWindowClass") != p.calls.end();
        EXPECT_EQ(closed, c.step != "registerWindowClass");
        // The scene is set up only once every window step has worked, so the earlier rows must
        // leave the count at zero.
        EXPECT_EQ(r.stage.inits, c.step == "initScene" ? 1 : 0);
    }
}

TEST_F(IntroWindowTest, CloseReleasesInOrder)
{
    ASSERT_TRUE(open());
    // Forgets the calls of the opening, so that the comparison covers the teardown alone.
    platform.calls.clear();
    show::closeIntroWindow(window);
    EXPECT_EQ(platform.calls, closeSteps);
    EXPECT_TRUE(platform.boxes.empty());
}

// Each failing release must add one box and still let the later steps run. The last row fails all
// five and expects five boxes in teardown order.
TEST_F(IntroWindowTest, EachFailedReleaseShowsItsShutdownErrorAndTheTeardownGoesOn)
{
    struct Case {
        std::vector<std::string> failing;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"releaseContext"}, {"Release Of DC And RC Failed."}},
        {{"deleteRenderContext"}, {"Release Rendering Context Failed."}},
        {{"releaseDeviceContext"}, {"Release Device Context Failed."}},
        {{"destroyWindow"}, {"Could Not Release hWnd."}},
        {{"unregisterWindowClass"}, {"Could Not Unregister Class."}},
        {closeSteps,
         {"Release Of DC And RC Failed.", "Release Rendering Context Failed.",
          "Release Device Context Failed.", "Could Not Release hWnd.",
          "Could Not Unregister Class."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.front());
        WindowRig r;
        FakePlatform& p = r.platform;
        ASSERT_TRUE(r.open());
        // Set only after the open has succeeded; the failures are meant for the teardown.
        p.failing.insert(c.failing.begin(), c.failing.end());
        p.calls.clear();
        show::closeIntroWindow(r.window);
        std::vector<std::string> steps;
        std::vector<std::string> messages;
        // The log mixes boxes with steps. Entries that begin with "messageBox " are put aside, so
        // the remaining ones can be compared with the plain teardown order.
        for (const std::string& call : p.calls) {
            (call.rfind("messageBox ", 0) == 0 ? messages : steps).push_back(call);
        }
        EXPECT_EQ(steps, closeSteps);
        ASSERT_EQ(p.boxes.size(), c.messages.size());
        for (std::size_t i = 0; i < p.boxes.size(); ++i) {
            EXPECT_EQ(p.boxes[i].caption, "SHUTDOWN ERROR");
            EXPECT_EQ(p.boxes[i].text, c.messages[i]);
            EXPECT_EQ(p.boxes[i].icon, MessageBoxIcon::information);
        }
    }
}

TEST_F(IntroWindowTest, CloseAfterAPartialOpenSkipsWhatWasNotMade)
{
    // Only the class and the window exist at this point, so no context or device context may be
    // released.
    platform.failing.insert("getDeviceContext");
    EXPECT_FALSE(open());
    EXPECT_EQ(platform.calls,
              (std::vector<std::string>{"registerWindowClass", "createWindow", "getDeviceContext",
                                        "destroyWindow", "unregisterWindowClass",
                                        "messageBox Can't Create A GL Device Context."}));
}

platform::WindowMessage message(MessageKind kind)
{
    platform::WindowMessage m;
    m.kind = kind;
    return m;
}

// The rows run in order on one window, and the checks after the loop look at what they add up to.
// Moving a row can change the expected end state.
TEST_F(IntroWindowTest, WindowProcedureMessageTable)
{
    using platform::SystemCommand;
    auto command = [](SystemCommand c) {
        platform::WindowMessage m = message(MessageKind::systemCommand);
        m.command = c;
        return m;
    };
    auto size = [](int width, int height) {
        platform::WindowMessage m = message(MessageKind::size);
        m.width = width;
        m.height = height;
        return m;
    };
    struct Case {
        const char* name;
        platform::WindowMessage message;
        bool handled;
    };
    const Case cases[] = {
        {"minimised", activate(true), true},
        {"restored", activate(false), true},
        {"screen saver swallowed", command(SystemCommand::screenSave), true},
        {"monitor power swallowed", command(SystemCommand::monitorPower), true},
        {"other command passed on", command(SystemCommand::other), false},
        {"M down", keyDown('M'), true},
        {"key above 255 down", keyDown(0x100), true},
        {"key far above 255 down", keyDown(0xFFFFFFFF), true},
        {"S down", keyDown('S'), true},
        {"M up", keyUp('M'), true},
        {"key above 255 up", keyUp(0x1FF), true},
        {"minimised size", size(0, 0), true},
        {"client size", size(634, 451), true},
        {"other passed on", message(MessageKind::other), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(show::introWindowProc(c.message, &window), c.handled);
    }
    EXPECT_TRUE(state.active);
    // M went down and up again, so only S remains set. The codes above 255 are handled but must
    // not touch the 256 entries: 0x100 cut to eight bits would wrongly set entry 0.
    std::array<std::uint8_t, 256> expectedKeys{};
    expectedKeys['S'] = 1;
    EXPECT_EQ(state.keyDown, expectedKeys);
    // The 0 by 0 size of a minimised window is passed on unchanged; viewFor is what copes with the
    // zero height.
    EXPECT_EQ(resizes, (std::vector<std::pair<int, int>>{{0, 0}, {634, 451}}));
    EXPECT_TRUE(platform.queue.empty());

    // The table ended with a restore, so the flag was true; minimising once more shows it can also
    // end false.
    show::introWindowProc(activate(true), &window);
    EXPECT_FALSE(state.active);
}

// Closing only queues a quit message. The window has to survive until the teardown, which still
// needs it.
TEST_F(IntroWindowTest, CloseMessagePostsQuitWithZeroAndKeepsTheWindow)
{
    ASSERT_TRUE(open());
    EXPECT_TRUE(show::introWindowProc(message(MessageKind::close), &window));
    ASSERT_EQ(platform.queue.size(), 1u);
    EXPECT_EQ(platform.queue.front().kind, MessageKind::quit);
    EXPECT_EQ(platform.queue.front().exitCode, 0);
    EXPECT_TRUE(platform.hasWindow());
}

TEST(ResizeView, ViewForTheDrawingArea)
{
    const show::ViewSetup view = show::viewFor(640, 480);
    EXPECT_EQ(view.width, 640);
    EXPECT_EQ(view.height, 480);
    // Allows a tiny rounding difference, while the other fields are compared exactly.
    EXPECT_DOUBLE_EQ(view.aspect, 640.0 / 480.0);
    EXPECT_EQ(view.fieldOfView, 45.0);
    // This is 0.1 in single precision, widened to double. A near plane held as a double 0.1 would
    // not match.
    EXPECT_EQ(static_cast<double>(view.nearPlane), 0.10000000149011612);
    EXPECT_EQ(view.farPlane, 100.0);
}

// A height of 0 becomes 1 before the aspect is divided, so 0 by 0 gives 0 / 1 = 0 and 300 by 0
// gives 300 / 1 = 300.
TEST(ResizeView, HeightZeroIsTakenAsOne)
{
    const show::ViewSetup view = show::viewFor(0, 0);
    EXPECT_EQ(view.width, 0);
    EXPECT_EQ(view.height, 1);
    EXPECT_EQ(view.aspect, 0.0);
    EXPECT_EQ(show::viewFor(300, 0).aspect, 300.0);
}

} // namespace
