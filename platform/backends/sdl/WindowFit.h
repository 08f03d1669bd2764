// How the device screen fits a desktop window and the window a display: the
// whole-number zoom and the centring offset for a window's size, the mapping
// of window pixels back to device pixels, and the device's density,
// orientation and zoom chosen at start. Plain arithmetic, without SDL, so the
// tests reach every case.
#pragma once

#include "platform/core/Device.h"

#include <algorithm>

namespace window_fit {

const int MIN_ZOOM = 1;
const int MAX_ZOOM = 8;
// A zoom the program chooses leaves a tenth of the usable area free, so the
// window does not press against the panels; a zoom the user asked for may
// take all of it.
const int COMFORT_PERCENT = 90;
// Room for the window manager's title bar and borders, which are unknown
// until the window is mapped.
const int DECORATION_WIDTH = 8;
const int DECORATION_HEIGHT = 40;

struct Size {
    int w, h;
};

struct Area {
    int x, y, w, h;
};

// Where the device screen lies in the window: its zoom and its top left.
struct Placement {
    int zoom = 1;
    int x = 0, y = 0;
};

// The largest zoom, up to MAX_ZOOM, at which `screen` fits `room`; 0 when
// not even zoom 1 fits.
inline int LargestZoom(Size screen, Size room) {
    if (screen.w <= 0 || screen.h <= 0)
        return 0;
    return std::clamp(std::min(room.w / screen.w, room.h / screen.h), 0, MAX_ZOOM);
}

// The screen in a window of the given size: the largest zoom that fits (at
// least 1), centred; a window too small for zoom 1 shows the screen's top left.
inline Placement PlaceScreen(Size screen, Size window) {
    Placement p;
    p.zoom = std::max(LargestZoom(screen, window), MIN_ZOOM);
    p.x = std::max((window.w - screen.w * p.zoom) / 2, 0);
    p.y = std::max((window.h - screen.h * p.zoom) / 2, 0);
    return p;
}

// A window pixel as a device pixel, rounded down so that a point just left
// of or above the picture lies outside the screen.
inline int DeviceCoord(int windowPixel, int offset, int zoom) {
    int v = windowPixel - offset;
    return v >= 0 ? v / zoom : -((-v + zoom - 1) / zoom);
}

// Whether a window pixel shows the device screen, not the margin around it.
inline bool OnScreen(const Placement& p, Size screen, int wx, int wy) {
    return wx >= p.x && wy >= p.y && wx < p.x + screen.w * p.zoom && wy < p.y + screen.h * p.zoom;
}

// The room a window's contents have on a display's usable area, once the
// window manager's decorations are taken off, at `percent` of it.
inline Size Room(Area usable, int percent) {
    return Size{std::max(usable.w - DECORATION_WIDTH, 0) * percent / 100,
                std::max(usable.h - DECORATION_HEIGHT, 0) * percent / 100};
}

// A window of contents `window` centred on the usable area. X11 window
// managers place the frame's top left where the window asks, so the frame
// is what is centred; its top left never lies above or left of the area.
inline Area CentredWindow(Area usable, Size window) {
    int outerW = window.w + DECORATION_WIDTH, outerH = window.h + DECORATION_HEIGHT;
    return Area{usable.x + std::max((usable.w - outerW) / 2, 0),
                usable.y + std::max((usable.h - outerH) / 2, 0), window.w, window.h};
}

// The device's screen size for a density and an orientation.
inline Size ScreenSize(int dpi, bool landscape) {
    Size s;
    Device::ScreenSizeFor(dpi, landscape, s.w, s.h);
    return s;
}

// What the start chose, and the zoom asked for when it had to be lowered.
struct StartFit {
    int dpi;
    bool landscape;
    int zoom;
    int loweredFrom = 0;
};

// The density, orientation and zoom to start with on a display's usable
// area, keeping what the user gave. Tried in order, the first that fits at
// zoom 1 wins, at the largest zoom that fits comfortably: 192 DPI first, for
// the sharp cards of the 192-DPI library, upright as the handheld is held,
// then on its side; then 96 DPI, upright then on its side. When none fits,
// the smallest. A zoom the user gave is kept if it fits at all.
inline StartFit ChooseStart(const DeviceOptions& given, Area usable) {
    struct Candidate {
        int dpi;
        bool landscape;
    };
    const Candidate order[] = {{192, false}, {192, true}, {96, false}, {96, true}};
    Size comfort = Room(usable, COMFORT_PERCENT), full = Room(usable, 100);
    StartFit fit{given.dpi, given.landscape, 1};
    bool found = false;
    for (Candidate c : order) {
        if (given.dpiGiven)
            c.dpi = given.dpi;
        if (given.orientationGiven)
            c.landscape = given.landscape;
        if (LargestZoom(ScreenSize(c.dpi, c.landscape), full) >= 1) {
            fit.dpi = c.dpi;
            fit.landscape = c.landscape;
            found = true;
            break;
        }
    }
    if (!found) {
        fit.dpi = given.dpiGiven ? given.dpi : 96;
        fit.landscape = given.orientationGiven && given.landscape;
    }
    Size screen = ScreenSize(fit.dpi, fit.landscape);
    int fullZoom = std::max(LargestZoom(screen, full), MIN_ZOOM);
    if (given.zoom > 0) {
        fit.zoom = std::min(given.zoom, fullZoom);
        if (fit.zoom < given.zoom)
            fit.loweredFrom = given.zoom;
    } else {
        fit.zoom = std::max(LargestZoom(screen, comfort), MIN_ZOOM);
    }
    return fit;
}

} // namespace window_fit
