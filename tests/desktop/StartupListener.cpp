// Listens on the X display's root window as a launcher does for the
// startup-notification messages of freedesktop's protocol, and prints each
// one whole on a line of its own as it completes. It says "listening" first,
// once it is sure to receive every message sent after, and ends after the
// seconds given.
// Usage: startup_listener SECONDS
#include <X11/Xlib.h>

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

int main(int argc, char** argv) {
    int seconds = argc == 2 ? std::atoi(argv[1]) : 0;
    if (seconds <= 0) {
        std::fputs("usage: startup_listener SECONDS\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("startup_listener: cannot open the display\n", stderr);
        return 1;
    }
    Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    std::printf("listening\n");
    std::fflush(stdout);

    // A message is reassembled from the pieces its sending window sends.
    std::map<Window, std::string> pending;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.format != 8)
                continue;
            if (event.xclient.message_type == begin)
                pending[event.xclient.window].clear();
            else if (event.xclient.message_type != more)
                continue;
            std::string& text = pending[event.xclient.window];
            const char* piece = event.xclient.data.b;
            size_t length = strnlen(piece, 20);
            text.append(piece, length);
            if (length < 20) {
                std::printf("%s\n", text.c_str());
                std::fflush(stdout);
                pending.erase(event.xclient.window);
            }
        }
        auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::seconds(0))
            break;
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval wait{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(ConnectionNumber(display), &ready);
        select(ConnectionNumber(display) + 1, &ready, nullptr, nullptr, &wait);
    }
    XCloseDisplay(display);
    return 0;
}
