// Asks an X window to close the way a window manager's close button does: it
// sends the window the WM_DELETE_WINDOW protocol message (ICCCM 4.2.8.1). The
// end-to-end test runs without a window manager, and xdotool's windowclose
// destroys the window instead of asking.
// Usage: x11_close WINDOW_ID
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: x11_close WINDOW_ID\n", stderr);
        return 2;
    }
    char* end = nullptr;
    errno = 0;
    unsigned long id = std::strtoul(argv[1], &end, 0);
    if (errno || end == argv[1] || *end || id == 0) {
        std::fprintf(stderr, "x11_close: not a window id: %s\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("x11_close: cannot open the display\n", stderr);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(id);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, static_cast<Window>(id), False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
