#pragma once
// The platform of a run with a fixed number of frames: everything goes to the real platform,
// but key presses given in advance arrive as key messages at their frames, and once the
// last frame is drawn a quit message ends the loop. A press at frame F is a key-down message
// taken just before frame F is drawn and a key-up message just before frame F + 1, so the
// loop sees the key down in the pass that draws frame F.

#include <deque>
#include <vector>

#include "intro/platform/platform.h"
#include "intro/show/launchOptions.h"

namespace show {

class ScriptedPlatform : public platform::Platform {
public:
    // framesDrawn: counted by the caller (not owned), read on every peek.
    ScriptedPlatform(platform::Platform& real, const int& framesDrawn, int frameLimit,
                     std::vector<KeyPress> presses);

    bool peekMessage(platform::WindowMessage& message) override;

    bool registerWindowClass(platform::WindowProcedure procedure, void* user) override;
    bool createWindow(const platform::WindowSpec& spec) override;
    bool getDeviceContext() override;
    bool choosePixelFormat(const platform::PixelFormatRequest& request) override;
    bool setPixelFormat() override;
    bool createRenderContext() override;
    bool makeContextCurrent() override;
    void showWindow() override;
    bool releaseContext() override;
    bool deleteRenderContext() override;
    bool releaseDeviceContext() override;
    bool destroyWindow() override;
    bool unregisterWindowClass() override;
    bool hasRenderContext() const override;
    bool hasDeviceContext() const override;
    bool hasWindow() const override;
    void dispatchMessage(const platform::WindowMessage& message) override;
    void postQuitMessage(int exitCode) override;
    void swapBuffers() override;
    bool askForVerticalSync() override;
    platform::ScreenSize screenSize() override;
    void messageBox(const std::string& caption, const std::string& text,
                    platform::MessageBoxIcon icon) override;
    std::string lastError() const override;
    bool userSeesStandardStreams() const override;

private:
    void queueDueKeys();

    platform::Platform& real_;
    const int& framesDrawn_;
    int frameLimit_;
    std::vector<KeyPress> presses_;
    int queuedUpTo_ = -1; // key messages for frames up to this one are queued
    std::deque<platform::WindowMessage> due_;
    bool quitSent_ = false;
};

} // namespace show
