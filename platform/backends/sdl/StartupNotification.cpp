// Startup notification on X11 (freedesktop's startup-notification protocol):
// the id kept on the window as _NET_STARTUP_ID from before it is mapped
// until it is shown, then sent back to the launcher in "remove: ID=..." as
// client messages of 20 bytes to the root window.
#include "platform/backends/sdl/StartupNotification.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr const char* kVariable = "DESKTOP_STARTUP_ID";

#if defined(SDL_VIDEO_DRIVER_X11)
struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

bool X11Of(SDL_Window* window, X11Window& x11) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    x11 = {info.info.x11.display, info.info.x11.window};
    return true;
}

Atom AtomOf(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// The window's _NET_STARTUP_ID, empty when it has none.
std::string StartupIdOf(const X11Window& x11) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string id;
    if (XGetWindowProperty(x11.display, x11.window, AtomOf(x11.display, "_NET_STARTUP_ID"), 0, 1024,
                           False, AtomOf(x11.display, "UTF8_STRING"), &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (format == 8)
            id.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return id;
}

// The protocol's quoting: a space, a double quote or a backslash in a value
// is escaped with a backslash.
std::string Escaped(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == ' ' || c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The message and its closing nul in 20-byte pieces, the first as
// _NET_STARTUP_INFO_BEGIN and the rest as _NET_STARTUP_INFO, from the
// window, to every client listening on the root window.
void Broadcast(const X11Window& x11, const std::string& message) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x11.display, x11.window, &attributes))
        return;
    Atom begin = AtomOf(x11.display, "_NET_STARTUP_INFO_BEGIN");
    Atom more = AtomOf(x11.display, "_NET_STARTUP_INFO");
    const size_t length = message.size() + 1;
    for (size_t sent = 0; sent < length; sent += 20) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.display = x11.display;
        event.xclient.window = x11.window;
        event.xclient.message_type = sent == 0 ? begin : more;
        event.xclient.format = 8;
        std::memcpy(event.xclient.data.b, message.c_str() + sent,
                    length - sent < 20 ? length - sent : 20);
        XSendEvent(x11.display, attributes.root, False, PropertyChangeMask, &event);
    }
    XFlush(x11.display);
}
#endif
} // namespace

void PlatTakeStartupId(SDL_Window* window) {
    const char* given = SDL_getenv(kVariable);
    if (!given)
        return;
    std::string id = given;
    unsetenv(kVariable);
#if defined(SDL_VIDEO_DRIVER_X11)
    X11Window x11;
    if (id.empty() || !X11Of(window, x11))
        return;
    XChangeProperty(x11.display, x11.window, AtomOf(x11.display, "_NET_STARTUP_ID"),
                    AtomOf(x11.display, "UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id.data()), static_cast<int>(id.size()));
#else
    (void)window;
#endif
}

void PlatCompleteStartup(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    X11Window x11;
    if (!X11Of(window, x11))
        return;
    std::string id = StartupIdOf(x11);
    if (!id.empty())
        Broadcast(x11, "remove: ID=" + Escaped(id));
#else
    (void)window;
#endif
}
