// The platform over SDL2. The Windows steps of bringing up a GL window map onto SDL so:
//
//   registerWindowClass   SDL_InitSubSystem(video); a video driver without a display
//                         (offscreen, dummy) is refused unless LUMIVANE_ALLOW_HEADLESS is set
//   createWindow          the GL attributes, then SDL_CreateWindow (hidden until showWindow):
//                         SDL fixes the pixel format with the window, so the window is made
//                         for the usual request (16-bit colour, 16-bit depth, double buffer)
//   getDeviceContext      nothing to get: true while there is a window
//   choosePixelFormat     records the request; one that differs from the window's makes the
//                         window again with it
//   setPixelFormat        nothing to set: true while there is a window
//   createRenderContext   SDL_GL_CreateContext
//   makeContextCurrent    SDL_GL_MakeCurrent, then swap interval 0 where the driver allows it
//                         (speed runs draw unpaced; the show asks for vsync afterwards)
//   showWindow            SDL_ShowWindow, SDL_RaiseWindow
//
// and the release steps are their inverses. The attributes are minimums: SDL grants the
// closest visual that meets them (on a 24-bit X screen, 8-8-8 colour and a 32-bit depth
// buffer). Should no visual meet them, the window is tried again with only the depth and
// then with nothing asked, as ChoosePixelFormat picks the closest format.

#include <deque>
#include <string>

#include <SDL.h>

#include "intro/platform/environmentSwitch.h"
#include "intro/platform/platform.h"
#include "intro/platform/sdl/quietStandardError.h"
#include "intro/platform/sdl/sdlEvents.h"
#include "intro/platform/sdl/sdlMessageBox.h"
#include "intro/platform/sdl/sdlWindowIcon.h"

namespace platform {

namespace {

struct GlAttributes {
    int red = 0;
    int green = 0;
    int blue = 0;
    int depth = 0;
    bool doubleBuffer = true;
};

GlAttributes attributesFor(const PixelFormatRequest& request)
{
    GlAttributes attributes;
    if (request.colourBits > 16) {
        attributes.red = attributes.green = attributes.blue = 8;
    } else if (request.colourBits > 15) {
        attributes.red = attributes.blue = 5;
        attributes.green = 6;
    } else if (request.colourBits > 0) {
        attributes.red = attributes.green = attributes.blue = 5;
    }
    attributes.depth = request.depthBits;
    attributes.doubleBuffer = request.doubleBuffer;
    return attributes;
}

bool operator==(const GlAttributes& a, const GlAttributes& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.depth == b.depth &&
           a.doubleBuffer == b.doubleBuffer;
}

void setGlAttributes(const GlAttributes& attributes)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, attributes.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

bool isHeadlessDriver(const char* driver)
{
    const std::string name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

class SdlPlatform final : public Platform {
public:
    SdlPlatform()
    {
        // A close request reaches the window procedure as a close message and nothing else,
        // as on Windows: the program decides whether to quit.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    }

    ~SdlPlatform() override
    {
        releaseContext();
        deleteRenderContext();
        destroyWindow();
        if (videoStarted_) {
            unregisterWindowClass();
        }
        if (screenVideoStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    bool registerWindowClass(WindowProcedure procedure, void* user) override
    {
        if (videoStarted_) {
            return fail("the window class is registered already");
        }
        if (!startVideo()) {
            return failForDisplay(std::string("no display could be opened (") + SDL_GetError() +
                                  ")");
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (isHeadlessDriver(driver) && !environmentSwitch("LUMIVANE_ALLOW_HEADLESS")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return failForDisplay(std::string("no display could be opened (SDL video driver ") +
                                  driver + ")");
        }
        SDL_StopTextInput();
        videoStarted_ = true;
        procedure_ = procedure;
        user_ = user;
        return true;
    }

    bool createWindow(const WindowSpec& spec) override
    {
        if (!videoStarted_) {
            return fail("no window class");
        }
        if (window_ != nullptr) {
            return fail("the window exists already");
        }
        spec_ = spec;
        return makeWindow(attributesFor(PixelFormatRequest{}));
    }

    bool getDeviceContext() override
    {
        if (window_ == nullptr) {
            return fail("no window");
        }
        deviceContext_ = true;
        return true;
    }

    bool choosePixelFormat(const PixelFormatRequest& request) override
    {
        if (window_ == nullptr) {
            return fail("no window");
        }
        const GlAttributes wanted = attributesFor(request);
        if (wanted == requested_) {
            return true;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return makeWindow(wanted);
    }

    bool setPixelFormat() override { return window_ != nullptr || fail("no window"); }

    bool createRenderContext() override
    {
        if (window_ == nullptr) {
            return fail("no window");
        }
        context_ = SDL_GL_CreateContext(window_);
        return context_ != nullptr || fail(std::string("no GL context: ") + SDL_GetError());
    }

    bool makeContextCurrent() override
    {
        if (context_ == nullptr) {
            return fail("no GL context");
        }
        if (SDL_GL_MakeCurrent(window_, context_) != 0) {
            return fail(std::string("GL context not made current: ") + SDL_GetError());
        }
        SDL_GL_SetSwapInterval(0); // unsupported under Xvfb; the frame rate then is the driver's
        return true;
    }

    void showWindow() override
    {
        if (window_ == nullptr) {
            return;
        }
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }

    bool releaseContext() override
    {
        if (context_ == nullptr) {
            return true;
        }
        return SDL_GL_MakeCurrent(window_, nullptr) == 0 ||
               fail(std::string("GL context not released: ") + SDL_GetError());
    }

    bool deleteRenderContext() override
    {
        if (context_ != nullptr) {
            SDL_GL_DeleteContext(context_);
        }
        context_ = nullptr;
        return true;
    }

    bool releaseDeviceContext() override
    {
        deviceContext_ = false;
        return true;
    }

    bool destroyWindow() override
    {
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        window_ = nullptr;
        deviceContext_ = false;
        return true;
    }

    bool unregisterWindowClass() override
    {
        if (!videoStarted_) {
            return fail("no window class");
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
        pending_.clear();
        return true;
    }

    bool hasRenderContext() const override { return context_ != nullptr; }
    bool hasDeviceContext() const override { return deviceContext_; }
    bool hasWindow() const override { return window_ != nullptr; }

    bool peekMessage(WindowMessage& message) override
    {
        // SDL_PollEvent returns 0 at the end of each of its passes over the queue, even when
        // events were pushed after the pass began; only an empty queue ends the search.
        while (pending_.empty() && videoStarted_) {
            SDL_Event event;
            if (SDL_PollEvent(&event) != 0) {
                queueMessagesOf(event);
            } else if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
                break;
            }
        }
        if (!pending_.empty()) {
            message = pending_.front();
            pending_.pop_front();
            return true;
        }
        // As on Windows, a posted quit comes once nothing else is waiting.
        if (quitPosted_) {
            message = quitMessage();
            return true;
        }
        return false;
    }

    void dispatchMessage(const WindowMessage& message) override
    {
        // Declined messages get SDL's default handling, which is none.
        if (message.kind != MessageKind::quit && procedure_ != nullptr) {
            procedure_(message, user_);
        }
    }

    void postQuitMessage(int exitCode) override
    {
        quitPosted_ = true;
        quitExitCode_ = exitCode;
    }

    bool askForVerticalSync() override
    {
        if (context_ == nullptr) {
            return false;
        }
        // -1 is adaptive vsync; drivers without it refuse it and may take 1.
        return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    }

    void swapBuffers() override
    {
        if (window_ != nullptr) {
            SDL_GL_SwapWindow(window_);
        }
    }

    // The video subsystem started here stays until the platform goes, so that the window
    // made next uses the same display connection. A bare X server (Xvfb) resets itself when
    // its last client disconnects and refuses connections meanwhile: closing and opening
    // again at once could find no display.
    ScreenSize screenSize() override
    {
        if (!screenVideoStarted_) {
            if (!startVideo()) {
                return ScreenSize{};
            }
            screenVideoStarted_ = true;
        }
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            return ScreenSize{};
        }
        return ScreenSize{mode.w, mode.h};
    }

    void messageBox(const std::string& caption, const std::string& text,
                    MessageBoxIcon icon) override
    {
        sdl::showMessageBox(caption, text, icon);
    }

    std::string lastError() const override { return lastError_; }
    bool displayMissing() const override { return displayMissing_; }

private:
    // The Wayland probe's line about XDG_RUNTIME_DIR stays off the console.
    static bool startVideo()
    {
        const sdl::QuietStandardError quiet;
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }

    bool fail(const std::string& reason)
    {
        lastError_ = reason;
        displayMissing_ = false;
        return false;
    }

    bool failForDisplay(const std::string& reason)
    {
        fail(reason);
        displayMissing_ = true;
        return false;
    }

    bool makeWindow(const GlAttributes& wanted)
    {
        const GlAttributes fallbacks[] = {
            wanted,
            GlAttributes{0, 0, 0, wanted.depth, wanted.doubleBuffer},
            GlAttributes{0, 0, 0, 0, wanted.doubleBuffer},
        };
        for (const GlAttributes& attributes : fallbacks) {
            setGlAttributes(attributes);
            window_ = SDL_CreateWindow(spec_.title.c_str(), spec_.left, spec_.top, spec_.width,
                                       spec_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (window_ != nullptr) {
                requested_ = wanted;
                sdl::setWindowIcon(window_);
                return true;
            }
        }
        return fail(std::string("no window: ") + SDL_GetError());
    }

    void queueMessagesOf(const SDL_Event& event)
    {
        if (window_ != nullptr) {
            SDL_GL_GetDrawableSize(window_, &state_.width, &state_.height);
        }
        const sdl::TranslatedEvent translated = sdl::translateSdlEvent(event, state_);
        for (int i = 0; i < translated.count; ++i) {
            WindowMessage message = translated.messages[i];
            // A quit posted before SDL's own (a signal) keeps its exit code.
            if (message.kind == MessageKind::quit && quitPosted_) {
                message = quitMessage();
            }
            pending_.push_back(message);
        }
    }

    WindowMessage quitMessage()
    {
        WindowMessage message;
        message.kind = MessageKind::quit;
        message.exitCode = quitExitCode_;
        quitPosted_ = false;
        return message;
    }

    WindowProcedure procedure_ = nullptr;
    void* user_ = nullptr;
    bool videoStarted_ = false;
    bool screenVideoStarted_ = false;
    WindowSpec spec_;
    GlAttributes requested_;
    SDL_Window* window_ = nullptr;
    bool deviceContext_ = false;
    SDL_GLContext context_ = nullptr;
    sdl::WindowState state_;
    std::deque<WindowMessage> pending_;
    bool quitPosted_ = false;
    int quitExitCode_ = 0;
    std::string lastError_;
    bool displayMissing_ = false;
};

} // namespace

std::unique_ptr<Platform> createPlatform()
{
    return std::make_unique<SdlPlatform>();
}

} // namespace platform
