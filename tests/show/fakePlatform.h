/*
 * Window steps go through one helper that logs the name and decides the result, and the flags
 * behind the has... queries follow from those results. Messages travel from the queue through
 * peekMessage to dispatchMessage, which hands them to the procedure given at registration.
 * Polling, dispatching and the queries leave no entry in calls, and swaps are only counted. The
 * log pointers of the music and stage fakes can be aimed at calls, which gives one timeline for
 * all three.
 */
#pragma once
// Stands in for the platform: a scripted message queue, window steps that succeed unless a
// test names one to fail, and a record of every call, box and presented frame.

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "intro/platform/platform.h"

namespace testing_support {

struct ShownBox {
    std::string caption;
    std::string text;
    platform::MessageBoxIcon icon;
};

class FakePlatform : public platform::Platform {
public:
    // Names of the steps, as they appear in calls: "registerWindowClass", "createWindow", ...
    std::set<std::string> failing;
    // A failed step is listed too, since the name is added before the result is decided.
    std::vector<std::string> calls;
    std::vector<ShownBox> boxes;
    // First in, first out; tests fill it before the run with post, and postQuitMessage adds to its
    // end.
    std::deque<platform::WindowMessage> queue;
    platform::WindowSpec windowSpec;
    platform::PixelFormatRequest pixelFormat;
    platform::ScreenSize screen{1024, 768};
    int swaps = 0;
    bool seesStandardStreams = true; // false: a windowed Windows program
    bool noDisplay = false;          // a failing registration found no display

    platform::WindowProcedure procedure = nullptr;
    void* user = nullptr;
    bool classRegistered = false;
    bool window = false;
    bool deviceContext = false;
    bool renderContext = false;

    void post(const platform::WindowMessage& message) { queue.push_back(message); }

    bool registerWindowClass(platform::WindowProcedure p, void* u) override
    {
        // Kept before the step is decided, so the procedure is set even when registration is made
        // to fail.
        procedure = p;
        user = u;
        return classRegistered = step("registerWindowClass");
    }
    bool createWindow(const platform::WindowSpec& spec) override
    {
        // Stored first, so a test can read the requested window even if createWindow fails.
        windowSpec = spec;
        return window = step("createWindow");
    }
    bool getDeviceContext() override { return deviceContext = step("getDeviceContext"); }
    bool choosePixelFormat(const platform::PixelFormatRequest& request) override
    {
        pixelFormat = request;
        return step("choosePixelFormat");
    }
    bool setPixelFormat() override { return step("setPixelFormat"); }
    bool createRenderContext() override { return renderContext = step("createRenderContext"); }
    bool makeContextCurrent() override { return step("makeContextCurrent"); }
    void showWindow() override { calls.push_back("showWindow"); }

    bool releaseContext() override { return step("releaseContext"); }
    bool deleteRenderContext() override
    {
        // Cleared whatever the step returns, whereas the device context, window and class flags
        // stay set when their step fails.
        renderContext = false;
        return step("deleteRenderContext");
    }
    bool releaseDeviceContext() override
    {
        const bool ok = step("releaseDeviceContext");
        // Success clears the flag and failure keeps its old value: held and failed stays true,
        // while a failed release of something never held stays false.
        deviceContext = deviceContext && !ok;
        return ok;
    }
    bool destroyWindow() override
    {
        const bool ok = step("destroyWindow");
        window = window && !ok;
        return ok;
    }
    bool unregisterWindowClass() override
    {
        const bool ok = step("unregisterWindowClass");
        classRegistered = classRegistered && !ok;
        return ok;
    }
    bool displayMissing() const override { return noDisplay; }
    bool hasRenderContext() const override { return renderContext; }
    bool hasDeviceContext() const override { return deviceContext; }
    bool hasWindow() const override { return window; }

    bool peekMessage(platform::WindowMessage& message) override
    {
        // On an empty queue the caller's message is left untouched.
        if (queue.empty()) {
            return false;
        }
        message = queue.front();
        queue.pop_front();
        return true;
    }
    void dispatchMessage(const platform::WindowMessage& message) override
    {
        // Before registration there is no procedure, and the message is dropped.
        if (procedure != nullptr) {
            procedure(message, user);
        }
    }
    void postQuitMessage(int exitCode) override
    {
        calls.push_back("postQuitMessage " + std::to_string(exitCode));
        platform::WindowMessage quit;
        quit.kind = platform::MessageKind::quit;
        quit.exitCode = exitCode;
        // Quit goes to the back, so messages already queued are still delivered before it.
        queue.push_back(quit);
    }
    void swapBuffers() override { ++swaps; }
    platform::ScreenSize screenSize() override { return screen; }
    bool userSeesStandardStreams() const override { return seesStandardStreams; }
    void messageBox(const std::string& caption, const std::string& text,
                    platform::MessageBoxIcon icon) override
    {
        // The log entry carries only the text; caption and icon are found in boxes.
        calls.push_back("messageBox " + text);
        boxes.push_back({caption, text, icon});
    }

private:
    bool step(const std::string& name)
    {
        calls.push_back(name);
        // A name stays in failing until the test removes it, so every later call of that step
        // fails as well.
        return failing.count(name) == 0;
    }
};

inline platform::WindowMessage keyMessage(platform::MessageKind kind, platform::KeyCode key)
{
    platform::WindowMessage message;
    message.kind = kind;
    message.key = key;
    return message;
}

inline platform::WindowMessage keyDown(platform::KeyCode key)
{
    return keyMessage(platform::MessageKind::keyDown, key);
}

inline platform::WindowMessage keyUp(platform::KeyCode key)
{
    return keyMessage(platform::MessageKind::keyUp, key);
}

inline platform::WindowMessage activate(bool minimised)
{
    platform::WindowMessage message;
    message.kind = platform::MessageKind::activate;
    message.minimised = minimised;
    return message;
}

} // namespace testing_support
