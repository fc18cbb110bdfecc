// The SDL platform on SDL's offscreen video driver: a real GL context without a display.

#include "intro/platform/platform.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::MessageKind;
using platform::WindowMessage;

// Gives each test its own platform object, so a window, a registered class or a posted quit is not
// carried from one test to the next within that object. The environment variables, in contrast,
// belong to the process and are set again before each test.
class SdlPlatformTest : public ::testing::Test {
protected:
    // The platform member is already constructed when this runs, so the settings work only because
    // they are read later. The driver check, for example, happens in registerWindowClass, which
    // the tests call afterwards.
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LUMIVANE_ALLOW_HEADLESS", "1", 1);
        setenv("LUMIVANE_MESSAGES_TO_STDERR", "1", 1);
    }

    // The steps in the show's order; true when all succeeded.
    bool open(void* user = nullptr)
    {
        // The && chain stops at the first step that fails, so no later step runs on a half-built
        // window and a test can print lastError for the step that failed.
        return platform->registerWindowClass(&record, user) &&
               platform->createWindow({"Platform Test", 10, 20, 640, 480}) &&
               platform->getDeviceContext() && platform->choosePixelFormat({16, 16, true}) &&
               platform->setPixelFormat() && platform->createRenderContext() &&
               platform->makeContextCurrent();
    }

    // Empties the queue of what SDL sent by itself while the window came up.
    void drain()
    {
        // Messages are taken but not dispatched, so the start-up events do not reach record and do
        // not show up in a test's list.
        WindowMessage message;
        while (platform->peekMessage(message)) {
        }
    }

    // Here user must point to a vector of WindowMessage. Tests that register it with a null user,
    // as open does by default, must not dispatch messages, since the pointer is used unchecked.
    static bool record(const WindowMessage& message, void* user)
    {
        static_cast<std::vector<WindowMessage>*>(user)->push_back(message);
        return true;
    }

    // The member has the same name as the namespace. This compiles because a name before :: is
    // looked up only among namespaces and types.
    std::unique_ptr<platform::Platform> platform = platform::createPlatform();
};

// SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
// value on error. A failed ASSERT here leaves only this helper, not the calling test.
void pushKey(Uint32 type, SDL_Keycode sym)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST_F(SdlPlatformTest, RefusesADriverWithoutDisplayUnlessAllowed)
{
    // Takes back what SetUp allowed. The refusal then comes at the first step, and since no class
    // was registered, creating a window and unregistering must fail too.
    unsetenv("LUMIVANE_ALLOW_HEADLESS");
    EXPECT_FALSE(platform->registerWindowClass(&record, nullptr));
    EXPECT_EQ(platform->lastError(), "no display could be opened (SDL video driver offscreen)");
    EXPECT_TRUE(platform->displayMissing());
    EXPECT_FALSE(platform->createWindow({"Platform Test", 0, 0, 640, 480}));
    EXPECT_FALSE(platform->unregisterWindowClass());
}

TEST_F(SdlPlatformTest, OpensDrawsAndClosesStepByStep)
{
    ASSERT_TRUE(open()) << platform->lastError();
    EXPECT_TRUE(platform->hasWindow());
    EXPECT_TRUE(platform->hasDeviceContext());
    EXPECT_TRUE(platform->hasRenderContext());
    platform->showWindow();

    // Clearing to green and reading back the middle of the 640x480 window shows that drawing
    // reaches a real buffer. The pixel is read before swapBuffers because the back buffer's
    // contents are undefined after a swap.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    unsigned char pixel[3] = {};
    glReadPixels(320, 240, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    platform->swapBuffers();

    // Teardown runs in the reverse order of open, and each has... query must turn false right
    // after its own step. Unregistering a second time fails because the class is already gone.
    EXPECT_TRUE(platform->releaseContext());
    EXPECT_TRUE(platform->deleteRenderContext());
    EXPECT_FALSE(platform->hasRenderContext());
    EXPECT_TRUE(platform->releaseDeviceContext());
    EXPECT_FALSE(platform->hasDeviceContext());
    EXPECT_TRUE(platform->destroyWindow());
    EXPECT_FALSE(platform->hasWindow());
    EXPECT_TRUE(platform->unregisterWindowClass());
    EXPECT_FALSE(platform->unregisterWindowClass());
}

TEST_F(SdlPlatformTest, AnotherPixelFormatRequestStillGivesAContext)
{
    ASSERT_TRUE(platform->registerWindowClass(&record, nullptr));
    ASSERT_TRUE(platform->createWindow({"Platform Test", 0, 0, 320, 200}));
    ASSERT_TRUE(platform->choosePixelFormat({32, 24, false}));
    // getDeviceContext and setPixelFormat are left out here, and the context must still be created
    // from the chosen format.
    ASSERT_TRUE(platform->createRenderContext()) << platform->lastError();
    ASSERT_TRUE(platform->makeContextCurrent());
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16); // the offscreen driver grants 16 at most
}

// No visual has a 64-bit depth buffer: the window falls back to asking for nothing, as
// ChoosePixelFormat gives the closest format there is.
TEST_F(SdlPlatformTest, AnImpossibleRequestFallsBackToWhatThereIs)
{
    ASSERT_TRUE(platform->registerWindowClass(&record, nullptr));
    ASSERT_TRUE(platform->createWindow({"Platform Test", 0, 0, 320, 200}));
    ASSERT_TRUE(platform->choosePixelFormat({16, 64, true})) << platform->lastError();
    ASSERT_TRUE(platform->createRenderContext()) << platform->lastError();
    ASSERT_TRUE(platform->makeContextCurrent());
}

// Nothing has been registered, so each step that builds on an earlier one must fail. Releasing
// what was never made counts as success instead, which lets a caller run the same cleanup after a
// failure at any step. The last two calls return nothing and only have to come back.
TEST_F(SdlPlatformTest, StepsOutOfOrderFail)
{
    EXPECT_FALSE(platform->createWindow({"Platform Test", 0, 0, 640, 480}));
    EXPECT_FALSE(platform->getDeviceContext());
    EXPECT_FALSE(platform->choosePixelFormat({}));
    EXPECT_FALSE(platform->createRenderContext());
    EXPECT_FALSE(platform->makeContextCurrent());
    EXPECT_EQ(platform->lastError(), "no GL context");
    EXPECT_TRUE(platform->releaseContext()); // nothing to release
    EXPECT_TRUE(platform->deleteRenderContext());
    EXPECT_TRUE(platform->destroyWindow());
    platform->swapBuffers();
    platform->showWindow();
}

TEST_F(SdlPlatformTest, MessagesGoToTheProcedureAndAPostedQuitComesLast)
{
    std::vector<WindowMessage> dispatched;
    ASSERT_TRUE(open(&dispatched));
    platform->showWindow();
    drain();

    // The quit is posted between the two key events but must be taken third, after the events
    // still waiting in SDL's queue.
    pushKey(SDL_KEYDOWN, SDLK_s);
    platform->postQuitMessage(3);
    pushKey(SDL_KEYUP, SDLK_s);

    std::vector<WindowMessage> taken;
    WindowMessage message;
    while (platform->peekMessage(message)) {
        taken.push_back(message);
        platform->dispatchMessage(message);
    }
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].kind, MessageKind::keyDown);
    EXPECT_EQ(taken[0].key, platform::keys::letterS);
    EXPECT_EQ(taken[1].kind, MessageKind::keyUp);
    EXPECT_EQ(taken[2].kind, MessageKind::quit);
    EXPECT_EQ(taken[2].exitCode, 3);
    // The quit is never dispatched.
    ASSERT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(dispatched[0].kind, MessageKind::keyDown);
    EXPECT_EQ(dispatched[1].kind, MessageKind::keyUp);
}

TEST_F(SdlPlatformTest, SdlQuitCarriesAPostedExitCodeOnceOrZero)
{
    ASSERT_TRUE(open());
    drain();
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    // SDL copies the event into its queue, so the same variable can be pushed again below.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    WindowMessage message;
    ASSERT_TRUE(platform->peekMessage(message));
    EXPECT_EQ(message.kind, MessageKind::quit);
    EXPECT_EQ(message.exitCode, 0);

    // The posted quit and SDL's own must merge into one message with code 7. If the posted code
    // were kept after use, the last peek would find a second quit.
    platform->postQuitMessage(7);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    ASSERT_TRUE(platform->peekMessage(message));
    EXPECT_EQ(message.kind, MessageKind::quit);
    EXPECT_EQ(message.exitCode, 7);
    EXPECT_FALSE(platform->peekMessage(message));
}

TEST_F(SdlPlatformTest, PeekWithoutWindowClassFindsOnlyAPostedQuit)
{
    WindowMessage message;
    EXPECT_FALSE(platform->peekMessage(message));
    // Zero is a valid exit code, so a posted 0 must be told apart from nothing posted.
    platform->postQuitMessage(0);
    EXPECT_TRUE(platform->peekMessage(message));
    EXPECT_EQ(message.kind, MessageKind::quit);
    EXPECT_FALSE(platform->peekMessage(message));
}

TEST_F(SdlPlatformTest, ScreenSizeIsTheDesktopMode)
{
    // Asked before any window class is registered, since a caller needs the screen size to work
    // out where to place its window.
    const platform::ScreenSize size = platform->screenSize();
    EXPECT_EQ(size.width, 1024); // the offscreen driver's fixed mode
    EXPECT_EQ(size.height, 768);
}

TEST_F(SdlPlatformTest, MessageBoxWritesOneLineWhenSwitchedToStandardError)
{
    testing::internal::CaptureStderr();
    platform->messageBox("ERROR", "Window Creation Error.", platform::MessageBoxIcon::exclamation);
    platform->messageBox("SHUTDOWN ERROR", "Could Not Unregister Class.",
                         platform::MessageBoxIcon::information);
    // Only the text appears after the prefix; the title and the icon are left out.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lumivane: Window Creation Error.\nlumivane: Could Not Unregister Class.\n");
}

} // namespace
