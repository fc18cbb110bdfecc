#pragma once
// The few services of the operating system that the show uses: one window with an OpenGL
// context, its message queue (messageQueue.h), message boxes, buffer swap and screen metrics.
// One object per process, made by createPlatform(); the backend (sdl/ or win32/) is chosen at
// build time.
//
// The window comes up in the steps a Windows program takes (class, window, device context,
// pixel format, rendering context, current), so that the show can report the step that
// failed; a backend for which a step means nothing treats it as done. Each step returns
// false on failure and leaves what the earlier steps made for the matching release call.
// Window thread only.

#include <memory>
#include <string>

#include "intro/platform/messageBoxIcon.h"
#include "intro/platform/messageQueue.h"
#include "intro/platform/windowMessage.h"

namespace platform {

struct WindowSpec {
    std::string title;
    int left = 0;
    int top = 0;
    int width = 0; // of the drawing area
    int height = 0;
};

struct PixelFormatRequest {
    int colourBits = 16; // minimums: the platform may grant more
    int depthBits = 16;
    bool doubleBuffer = true;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The window's set-up and services; the platform is the window's message queue too.
class Platform : public MessageQueue {
public:
    // Set-up, in this order. registerWindowClass remembers procedure and user for dispatch.
    virtual bool registerWindowClass(WindowProcedure procedure, void* user) = 0;
    virtual bool createWindow(const WindowSpec& spec) = 0;
    virtual bool getDeviceContext() = 0;
    virtual bool choosePixelFormat(const PixelFormatRequest& request) = 0;
    virtual bool setPixelFormat() = 0;
    virtual bool createRenderContext() = 0;
    virtual bool makeContextCurrent() = 0;
    // Shows the window, brings it to the front and gives it the keyboard focus.
    virtual void showWindow() = 0;

    // Teardown, each step on its own; false when the step failed.
    virtual bool releaseContext() = 0; // makes no context current
    virtual bool deleteRenderContext() = 0;
    virtual bool releaseDeviceContext() = 0;
    virtual bool destroyWindow() = 0;
    virtual bool unregisterWindowClass() = 0;
    virtual bool hasRenderContext() const = 0;
    virtual bool hasDeviceContext() const = 0;
    virtual bool hasWindow() const = 0;

    virtual void swapBuffers() = 0;
    // Asks that swapBuffers wait for the display's next refresh (adaptively, where the driver
    // can: a late frame is shown at once); false when the driver refuses. Even when it agrees,
    // the swap may not wait (a virtual X server, vsync switched off in the driver).
    virtual bool askForVerticalSync() { return false; }
    virtual ScreenSize screenSize() = 0;

    // Shows a box with one OK button and no owner window, and returns once it is dismissed.
    // Where no box can be shown (no display, or LUMIVANE_MESSAGES_TO_STDERR set) it writes
    // "lumivane: text" as one line on standard error instead, as every message of the
    // program begins, and returns at once; the caption only titles a box.
    virtual void messageBox(const std::string& caption, const std::string& text,
                            MessageBoxIcon icon) = 0;

    // True where the program's standard output and error reach the user: a terminal, on
    // Linux. A windowed Windows program has none, so what the show says there about a failed
    // start or a missing page file goes into a message box as well.
    virtual bool userSeesStandardStreams() const { return true; }

    // Why the last step that returned false failed, for a diagnostic line; empty when no
    // step has failed or the backend cannot tell.
    virtual std::string lastError() const { return {}; }

    // True when the last failed step failed because no display could be opened: no window
    // and no box can be shown then, and lastError says so.
    virtual bool displayMissing() const { return false; }
};

std::unique_ptr<Platform> createPlatform();

} // namespace platform
