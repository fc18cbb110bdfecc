/*
 * Opens and closes the intro's window and turns its messages into changes of the intro's state.
 * Opening goes from window class to window, device context, pixel format, rendering context and
 * finally the stage, each step needing the ones before it. Closing runs the other way and skips
 * what does not exist, so failOpen can use it after any step past the registration. The
 * IntroWindow itself is handed to the platform as the user pointer of introWindowProc, so it must
 * stay in place while messages can arrive.
 */
#include "intro/show/introWindow.h"

#include "intro/show/projection.h"

namespace show {

namespace {

using platform::MessageBoxIcon;

void reportOpenFailure(IntroWindow& window, const char* text)
{
    window.platform.messageBox("ERROR", text, MessageBoxIcon::exclamation);
}

void reportCloseFailure(IntroWindow& window, const char* text)
{
    window.platform.messageBox("SHUTDOWN ERROR", text, MessageBoxIcon::information);
}

// Every step after the class registration closes what was made before it reports.
bool failOpen(IntroWindow& window, const char* text)
{
    closeIntroWindow(window);
    reportOpenFailure(window, text);
    return false;
}

// keyDown follows the key, while keyPressed is set on a press and left alone on release, so a tap
// that is over before anyone looks still leaves its mark. Key codes beyond the table are ignored.
void setKey(scene::logic::IntroState& state, platform::KeyCode key, std::uint8_t down)
{
    if (key < state.keyDown.size()) {
        state.keyDown[key] = down;
        if (down != 0) {
            state.keyPressed[key] = 1;
        }
    }
}

} // namespace

IntroWindow::IntroWindow(platform::Platform& windowPlatform, scene::logic::IntroState& introState,
                         scene::Stage& introStage)
    : platform(windowPlatform), state(introState), stage(introStage), resize(resizeView)
{
}

bool openIntroWindow(IntroWindow& window, const std::string& title, int left, int top, int right,
                     int bottom, int colourBits)
{
    platform::Platform& p = window.platform;
    // On a 1920 x 1080 screen runIntro passes left 640 and right 1280, top 300 and bottom 780,
    // which gives back 640 x 480.
    const int width = right - left;
    const int height = bottom - top;
    if (!p.registerWindowClass(introWindowProc, &window)) {
        // Without a display no box can be shown, and the platform's reason says what failed.
        if (!p.displayMissing()) {
            reportOpenFailure(window, "Failed To Register The Window Class.");
        }
        return false;
    }
    if (!p.createWindow({title, left, top, width, height})) {
        return failOpen(window, "Window Creation Error.");
    }
    // Filled once only: a format already present is used as it stands, and colourBits then has no
    // effect.
    if (!window.pixelFormatFilled) {
        window.pixelFormat = {colourBits, 16, true};
        window.pixelFormatFilled = true;
    }
    if (!p.getDeviceContext()) {
        return failOpen(window, "Can't Create A GL Device Context.");
    }
    if (!p.choosePixelFormat(window.pixelFormat)) {
        return failOpen(window, "Can't Find A Suitable PixelFormat.");
    }
    if (!p.setPixelFormat()) {
        return failOpen(window, "Can't Set The PixelFormat.");
    }
    if (!p.createRenderContext()) {
        return failOpen(window, "Can't Create A GL Rendering Context.");
    }
    if (!p.makeContextCurrent()) {
        return failOpen(window, "Can't Activate The GL Rendering Context.");
    }
    p.showWindow();
    // The view gets its size here directly, so it is set before the stage's init whether or not a
    // size message has come. Both calls come after the context is made current, which init
    // requires.
    window.resize(width, height);
    if (!window.stage.init(window.state)) {
        return failOpen(window, "Initialization Failed.");
    }
    return true;
}

void closeIntroWindow(IntroWindow& window)
{
    platform::Platform& p = window.platform;
    // The context is released before it is deleted, and both before the device context and the
    // window they depend on. A failure is reported but does not stop the later steps, so as much
    // as possible is still given back.
    if (p.hasRenderContext()) {
        if (!p.releaseContext()) {
            reportCloseFailure(window, "Release Of DC And RC Failed.");
        }
        if (!p.deleteRenderContext()) {
            reportCloseFailure(window, "Release Rendering Context Failed.");
        }
    }
    if (p.hasDeviceContext() && !p.releaseDeviceContext()) {
        reportCloseFailure(window, "Release Device Context Failed.");
    }
    if (p.hasWindow() && !p.destroyWindow()) {
        reportCloseFailure(window, "Could Not Release hWnd.");
    }
    // Unlike the steps above this one has no test, so the class must have been registered;
    // openIntroWindow therefore returns without closing when the registration itself fails.
    if (!p.unregisterWindowClass()) {
        reportCloseFailure(window, "Could Not Unregister Class.");
    }
}

bool introWindowProc(const platform::WindowMessage& message, void* user)
{
    using platform::MessageKind;
    using platform::SystemCommand;
    IntroWindow& window = *static_cast<IntroWindow*>(user);
    switch (message.kind) {
    case MessageKind::activate:
        // Only the minimised flag decides: an activate message for a window that is not minimised
        // sets active to true.
        window.state.active = !message.minimised;
        return true;
    case MessageKind::systemCommand:
        // Neither the screen saver nor monitor power-down starts while the intro runs.
        return message.command == SystemCommand::screenSave ||
               message.command == SystemCommand::monitorPower;
    case MessageKind::close:
        // The window itself goes only at shutdown.
        window.platform.postQuitMessage(0);
        return true;
    case MessageKind::keyDown:
        setKey(window.state, message.key, 1);
        return true;
    case MessageKind::keyUp:
        setKey(window.state, message.key, 0);
        return true;
    case MessageKind::size:
        // Goes through the window's resize member, as the opening does, so replacing that member
        // changes both.
        window.resize(message.width, message.height);
        return true;
    case MessageKind::quit:
    case MessageKind::other:
        break;
    }
    // Reached by the kinds not handled here; like a system command other than the two above, they
    // are reported to the platform as not handled.
    return false;
}

} // namespace show
