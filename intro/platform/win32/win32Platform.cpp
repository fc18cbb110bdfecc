// The platform over Win32 and WGL: each step is the Windows call of the same name.
//
//   registerWindowClass   RegisterClassA of "OpenGL": CS_HREDRAW | CS_VREDRAW | CS_OWNDC, the
//                         arrow cursor, the icon group "TEST_ICON" of the program's module
//   createWindow          CreateWindowExA, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE and WS_BORDER |
//                         WS_CLIPSIBLINGS | WS_CLIPCHILDREN: an overlapped window, to which
//                         the system adds a title bar
//   getDeviceContext      GetDC
//   choosePixelFormat     ChoosePixelFormat with a 40-byte descriptor, version 1, drawing
//                         to a window with OpenGL, RGBA, the requested colour, depth and
//                         double buffering, everything else 0
//   setPixelFormat        SetPixelFormat with the format chosen
//   createRenderContext   wglCreateContext
//   makeContextCurrent    wglMakeCurrent
//   showWindow            ShowWindow(SW_SHOW), SetForegroundWindow, SetFocus
//
// and the release steps are their inverses. The requested width and height are the drawing
// area's: the window's outer rectangle is the drawing area at (left, top) grown by
// AdjustWindowRectEx for the styles the window really has, so the drawing area is as large
// as on every other platform and the first view fits it.

#include <string>

#include <windows.h>

#include "intro/platform/platform.h"
#include "intro/platform/win32/win32Error.h"
#include "intro/platform/win32/win32MessageBox.h"
#include "intro/platform/win32/win32Messages.h"

namespace platform {

namespace {

constexpr const char* className = "OpenGL";
constexpr DWORD windowStyle = WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD windowExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;

// The window procedure reaches the platform through this: there is one per process, and
// messages arrive already during CreateWindowExA, before the window could carry a pointer.
class Win32Platform* current = nullptr;

PIXELFORMATDESCRIPTOR descriptorFor(const PixelFormatRequest& request)
{
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (request.doubleBuffer) {
        descriptor.dwFlags |= PFD_DOUBLEBUFFER;
    }
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(request.colourBits);
    descriptor.cDepthBits = static_cast<BYTE>(request.depthBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the pixel format descriptor is 40 bytes");

class Win32Platform final : public Platform {
public:
    Win32Platform() { current = this; }

    ~Win32Platform() override
    {
        releaseContext();
        deleteRenderContext();
        releaseDeviceContext();
        destroyWindow();
        if (classRegistered_) {
            unregisterWindowClass();
        }
        if (current == this) {
            current = nullptr;
        }
    }

    bool registerWindowClass(WindowProcedure procedure, void* user) override
    {
        if (classRegistered_) {
            return fail("the window class is registered already");
        }
        instance_ = GetModuleHandleA(nullptr);
        WNDCLASSA windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
        windowClass.lpfnWndProc = &Win32Platform::windowProcedure;
        windowClass.hInstance = instance_;
        windowClass.hIcon = LoadIconA(instance_, "TEST_ICON");
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className;
        if (RegisterClassA(&windowClass) == 0) {
            return failWithSystemError("RegisterClassA failed");
        }
        classRegistered_ = true;
        procedure_ = procedure;
        user_ = user;
        return true;
    }

    bool createWindow(const WindowSpec& spec) override
    {
        if (!classRegistered_) {
            return fail("no window class");
        }
        if (window_ != nullptr) {
            return fail("the window exists already");
        }
        RECT outer = outerRectangle(spec);
        window_ = CreateWindowExA(windowExStyle, className, spec.title.c_str(), windowStyle,
                                  outer.left, outer.top, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, instance_, nullptr);
        if (window_ == nullptr) {
            return failWithSystemError("CreateWindowExA failed");
        }
        fitDrawingArea(spec);
        return true;
    }

    bool getDeviceContext() override
    {
        if (window_ == nullptr) {
            return fail("no window");
        }
        deviceContext_ = GetDC(window_);
        return deviceContext_ != nullptr || fail("GetDC failed");
    }

    bool choosePixelFormat(const PixelFormatRequest& request) override
    {
        if (deviceContext_ == nullptr) {
            return fail("no device context");
        }
        descriptor_ = descriptorFor(request);
        pixelFormat_ = ChoosePixelFormat(deviceContext_, &descriptor_);
        return pixelFormat_ != 0 || failWithSystemError("ChoosePixelFormat found none");
    }

    bool setPixelFormat() override
    {
        if (deviceContext_ == nullptr || pixelFormat_ == 0) {
            return fail("no pixel format chosen");
        }
        return SetPixelFormat(deviceContext_, pixelFormat_, &descriptor_) != FALSE ||
               failWithSystemError("SetPixelFormat failed");
    }

    bool createRenderContext() override
    {
        if (deviceContext_ == nullptr) {
            return fail("no device context");
        }
        renderContext_ = wglCreateContext(deviceContext_);
        return renderContext_ != nullptr || failWithSystemError("wglCreateContext failed");
    }

    bool makeContextCurrent() override
    {
        if (renderContext_ == nullptr) {
            return fail("no GL context");
        }
        return wglMakeCurrent(deviceContext_, renderContext_) != FALSE ||
               failWithSystemError("wglMakeCurrent failed");
    }

    void showWindow() override
    {
        if (window_ == nullptr) {
            return;
        }
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        SetFocus(window_);
    }

    bool releaseContext() override
    {
        if (renderContext_ == nullptr) {
            return true;
        }
        return wglMakeCurrent(nullptr, nullptr) != FALSE ||
               failWithSystemError("wglMakeCurrent(none) failed");
    }

    bool deleteRenderContext() override
    {
        if (renderContext_ == nullptr) {
            return true;
        }
        const bool deleted = wglDeleteContext(renderContext_) != FALSE;
        renderContext_ = nullptr;
        return deleted || failWithSystemError("wglDeleteContext failed");
    }

    bool releaseDeviceContext() override
    {
        if (deviceContext_ == nullptr) {
            return true;
        }
        const bool released = ReleaseDC(window_, deviceContext_) != 0;
        deviceContext_ = nullptr;
        pixelFormat_ = 0;
        return released || fail("ReleaseDC failed");
    }

    bool destroyWindow() override
    {
        if (window_ == nullptr) {
            return true;
        }
        const bool destroyed = DestroyWindow(window_) != FALSE;
        window_ = nullptr;
        deviceContext_ = nullptr;
        return destroyed || failWithSystemError("DestroyWindow failed");
    }

    bool unregisterWindowClass() override
    {
        if (!classRegistered_) {
            return fail("no window class");
        }
        classRegistered_ = false;
        return UnregisterClassA(className, instance_) != FALSE ||
               failWithSystemError("UnregisterClassA failed");
    }

    bool hasRenderContext() const override { return renderContext_ != nullptr; }
    bool hasDeviceContext() const override { return deviceContext_ != nullptr; }
    bool hasWindow() const override { return window_ != nullptr; }

    bool peekMessage(WindowMessage& message) override
    {
        if (PeekMessageA(&native_, nullptr, 0, 0, PM_REMOVE) == FALSE) {
            nativeWaiting_ = false;
            return false;
        }
        nativeWaiting_ = true;
        message = win32::translateWindowsMessage(native_.message, native_.wParam, native_.lParam);
        return true;
    }

    // The message handed back is the one peekMessage took last: Windows dispatches its own
    // record of it, which the window procedure translates again.
    void dispatchMessage(const WindowMessage&) override
    {
        if (!nativeWaiting_) {
            return;
        }
        nativeWaiting_ = false;
        TranslateMessage(&native_);
        DispatchMessageA(&native_);
    }

    void postQuitMessage(int exitCode) override { PostQuitMessage(exitCode); }

    // WGL_EXT_swap_control's entry point exists only with a current context, so it is looked
    // up then; -1 (adaptive) needs WGL_EXT_swap_control_tear and is refused without it.
    bool askForVerticalSync() override
    {
        if (renderContext_ == nullptr) {
            return false;
        }
        using SwapInterval = BOOL(WINAPI*)(int);
        const auto setInterval = reinterpret_cast<SwapInterval>(
            reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
        return setInterval != nullptr && (setInterval(-1) != FALSE || setInterval(1) != FALSE);
    }

    void swapBuffers() override
    {
        if (deviceContext_ != nullptr) {
            SwapBuffers(deviceContext_);
        }
    }

    ScreenSize screenSize() override
    {
        return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }

    void messageBox(const std::string& caption, const std::string& text,
                    MessageBoxIcon icon) override
    {
        win32::showMessageBox(caption, text, icon);
    }

    std::string lastError() const override { return lastError_; }
    // The program is built for the Windows subsystem: nothing shows its streams.
    bool userSeesStandardStreams() const override { return false; }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const WindowMessage translated = win32::translateWindowsMessage(message, wParam, lParam);
        if (translated.kind != MessageKind::other && current != nullptr &&
            current->procedure_ != nullptr && current->procedure_(translated, current->user_)) {
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    // The outer rectangle for the styles the window will have: the system gives every
    // overlapped window a caption, so WS_CAPTION counts even though it is not asked for.
    static RECT outerRectangle(const WindowSpec& spec)
    {
        RECT rectangle{spec.left, spec.top, spec.left + spec.width, spec.top + spec.height};
        AdjustWindowRectEx(&rectangle, windowStyle | WS_CAPTION, FALSE, windowExStyle);
        return rectangle;
    }

    // Where the system drew other borders than foreseen, the outer size is corrected by
    // the difference, so that the drawing area is what was asked for.
    void fitDrawingArea(const WindowSpec& spec)
    {
        RECT client{};
        RECT outer{};
        if (!GetClientRect(window_, &client) || !GetWindowRect(window_, &outer)) {
            return;
        }
        const int extraWidth = spec.width - (client.right - client.left);
        const int extraHeight = spec.height - (client.bottom - client.top);
        if (extraWidth == 0 && extraHeight == 0) {
            return;
        }
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + extraWidth,
                     outer.bottom - outer.top + extraHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    bool fail(const std::string& reason)
    {
        lastError_ = reason;
        return false;
    }

    bool failWithSystemError(const std::string& what)
    {
        return fail(win32::describeLastError(what));
    }

    WindowProcedure procedure_ = nullptr;
    void* user_ = nullptr;
    HINSTANCE instance_ = nullptr;
    bool classRegistered_ = false;
    HWND window_ = nullptr;
    HDC deviceContext_ = nullptr;
    PIXELFORMATDESCRIPTOR descriptor_{};
    int pixelFormat_ = 0;
    HGLRC renderContext_ = nullptr;
    MSG native_{};
    bool nativeWaiting_ = false;
    std::string lastError_;
};

} // namespace

std::unique_ptr<Platform> createPlatform()
{
    return std::make_unique<Win32Platform>();
}

} // namespace platform
