// platformWindowSmoke TITLE [--message-box]: opens the platform's window centred on the
// screen, as the intro does, and clears it to one colour each frame. Every message the
// window procedure receives is written to standard output as one line ("keyDown 0x4D",
// "size 640x480", "activate minimised", "close", ...), for the end-to-end test to read.
// Escape quits with exit code 27, a close request with 0; system commands and other messages
// are left to the platform's default handling. With --message-box it shows one
// box once the window is up and ends when the box is dismissed.
// Exit code 1 when the window cannot be opened.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <GL/gl.h>

#include "intro/platform/platform.h"
#include "tests/platform/windowMessageText.h"

namespace {

using platform::MessageKind;
using platform::WindowMessage;
using testing_support::describe;

void printLine(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool windowProcedure(const WindowMessage& message, void* user)
{
    auto* window = static_cast<platform::Platform*>(user);
    printLine(describe(message));
    if (message.kind == MessageKind::systemCommand || message.kind == MessageKind::other)
        return false;
    if (message.kind == MessageKind::close)
        window->postQuitMessage(0);
    else if (message.kind == MessageKind::keyDown && message.key == platform::keys::escape)
        window->postQuitMessage(27);
    return true;
}

bool openWindow(platform::Platform& window, const std::string& title)
{
    const platform::ScreenSize screen = window.screenSize();
    printLine("screen " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
    if (!window.registerWindowClass(&windowProcedure, &window)) {
        std::fprintf(stderr, "%s\n", window.lastError().c_str());
        window.messageBox("ERROR", "Failed To Register The Window Class.",
                          platform::MessageBoxIcon::exclamation);
        return false;
    }
    const bool open = window.createWindow(
                          {title, (screen.width - 640) / 2, (screen.height - 480) / 2, 640, 480}) &&
                      window.getDeviceContext() && window.choosePixelFormat({16, 16, true}) &&
                      window.setPixelFormat() && window.createRenderContext() &&
                      window.makeContextCurrent();
    if (!open) {
        window.messageBox("ERROR", "Window Creation Error: " + window.lastError(),
                          platform::MessageBoxIcon::exclamation);
        return false;
    }
    window.showWindow();
    GLint red = 0, green = 0, blue = 0, depth = 0;
    GLboolean doubleBuffer = GL_FALSE;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffer);
    printLine("granted colour " + std::to_string(red) + " " + std::to_string(green) + " " +
              std::to_string(blue) + " depth " + std::to_string(depth) + " double " +
              std::to_string(doubleBuffer));
    return true;
}

int runLoop(platform::Platform& window)
{
    for (;;) {
        WindowMessage message;
        if (window.peekMessage(message)) {
            if (message.kind == MessageKind::quit) {
                printLine(describe(message));
                return message.exitCode;
            }
            window.dispatchMessage(message);
            continue;
        }
        glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.swapBuffers();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void closeWindow(platform::Platform& window)
{
    window.releaseContext();
    window.deleteRenderContext();
    window.releaseDeviceContext();
    window.destroyWindow();
    window.unregisterWindowClass();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--message-box") != 0)) {
        std::fprintf(stderr, "usage: platformWindowSmoke TITLE [--message-box]\n");
        return 2;
    }
    std::unique_ptr<platform::Platform> window = platform::createPlatform();
    if (!openWindow(*window, argv[1])) {
        closeWindow(*window);
        return 1;
    }
    int exitCode = 0;
    if (argc == 3) {
        window->messageBox("Smoke Box", "Press Return.", platform::MessageBoxIcon::information);
        printLine("box dismissed");
    } else {
        exitCode = runLoop(*window);
    }
    closeWindow(*window);
    return exitCode;
}
