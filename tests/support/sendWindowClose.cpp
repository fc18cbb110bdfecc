// sendWindowClose WINDOW_ID: asks an X window to close as a window manager does when the
// user clicks its close button, with a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW. Tests under Xvfb have no window manager to do it. WINDOW_ID is decimal
// (as xdotool prints it) or hexadecimal with 0x. Exit status 0 when the message was sent,
// 1 when it could not be, 2 for a wrong command line.

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>

namespace {

bool failed = false;

int noteError(Display*, XErrorEvent*)
{
    failed = true;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sendWindowClose WINDOW_ID\n");
        return 2;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (errno != 0 || end == argv[1] || *end != '\0' || id == 0) {
        std::fprintf(stderr, "sendWindowClose: '%s' is not a window id\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "sendWindowClose: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(&noteError);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(id);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False); // a wrong window id shows up as an error here
    XCloseDisplay(display);
    if (sent == 0 || failed) {
        std::fprintf(stderr, "sendWindowClose: no window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
