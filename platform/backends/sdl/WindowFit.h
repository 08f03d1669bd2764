// How the device screen fits the room it is given, the same in a desktop
// window and on a web page: the picture's size and place in the room, the
// mapping of the room's pixels back to device pixels, where a window goes on
// a display, and the device's density, orientation and first window chosen
// at start. Plain arithmetic, without SDL, so the tests reach every case.
//
// The rule: a whole-number zoom wherever it reaches WHOLE_ZOOM_PERCENT of the
// largest scale that fits, since its pixels are the device's own; otherwise
// the largest picture that fits, at a fractional scale (ScreenScaler draws
// it sharply).
#pragma once

#include "platform/core/Device.h"

#include <algorithm>
#include <cstdint>

namespace window_fit {

// The zoom steps of a plain window (Ctrl+plus) and a saved zoom stay within these.
const int MIN_ZOOM = 1;
const int MAX_ZOOM = 8;
// A whole zoom is shown where it fills at least this share of the largest
// scale: at 9/10 every room is filled to 90 % or more of its limiting side.
const int WHOLE_ZOOM_PERCENT = 90;
// A window the program sizes leaves a tenth of the usable area free, so it
// does not press against the panels; a size the user asked for may take all.
const int COMFORT_PERCENT = 90;
// A plain window never shows the screen at less than half its size: below
// that linear filtering drops whole pixels.
const int MIN_SCALE_PERCENT = 50;

struct Size {
    int w, h;
    bool operator==(const Size&) const = default;
};

struct Area {
    int x, y, w, h;
    bool operator==(const Area&) const = default;
};

// What the window manager adds around a window's contents.
struct Borders {
    int top, left, bottom, right;
};
// Until a window is mapped its borders are unknown: a title bar and thin sides.
const Borders TYPICAL_BORDERS{36, 4, 4, 4};

// Where the device screen lies in a room: its picture's top left and size.
struct Placement {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Placement&) const = default;
};

// The whole zoom a picture shows the screen at; 0 for a fractional scale.
inline int WholeZoom(Size screen, Size picture) {
    if (screen.w <= 0 || screen.h <= 0)
        return 0;
    int zoom = picture.w / screen.w;
    return zoom >= 1 && picture.w == screen.w * zoom && picture.h == screen.h * zoom ? zoom : 0;
}

// The largest picture of the screen's shape in `room`, its sides rounded down.
inline Size LargestPicture(Size screen, Size room) {
    if (screen.w <= 0 || screen.h <= 0 || room.w <= 0 || room.h <= 0)
        return Size{0, 0};
    auto scaled = [](int v, int num, int den) {
        return static_cast<int>(static_cast<std::int64_t>(v) * num / den);
    };
    if (static_cast<std::int64_t>(room.w) * screen.h <=
        static_cast<std::int64_t>(room.h) * screen.w)
        return Size{room.w, std::max(scaled(screen.h, room.w, screen.w), 1)};
    return Size{std::max(scaled(screen.w, room.h, screen.h), 1), room.h};
}

// The largest whole zoom at which `screen` fits `room`; 0 when not even zoom 1 does.
inline int LargestZoom(Size screen, Size room) {
    if (screen.w <= 0 || screen.h <= 0)
        return 0;
    return std::max(std::min(room.w / screen.w, room.h / screen.h), 0);
}

// The largest picture in `room` at a scale n/d whose d divides both of the
// screen's sides, d at most MAX_BLOCK: d device pixels are then n picture
// pixels exactly, which ScreenScaler relies on to redraw a part alone. A
// screen whose sides share no such d takes `largest`, the largest picture
// there is.
const int MAX_BLOCK = 40;
inline Size BlockPicture(Size screen, Size room, Size largest) {
    std::int64_t bestN = 0, bestD = 1;
    for (int d = 2; d <= MAX_BLOCK; ++d) {
        if (screen.w % d != 0 || screen.h % d != 0)
            continue;
        std::int64_t n = std::min(static_cast<std::int64_t>(room.w) * d / screen.w,
                                  static_cast<std::int64_t>(room.h) * d / screen.h);
        if (n * bestD > bestN * d)
            bestN = n, bestD = d;
    }
    if (bestN == 0 || screen.w * bestN * 100 < largest.w * bestD * WHOLE_ZOOM_PERCENT)
        return largest;
    return Size{static_cast<int>(screen.w * bestN / bestD),
                static_cast<int>(screen.h * bestN / bestD)};
}

// The picture the rule gives for `room`.
inline Size FitPicture(Size screen, Size room) {
    Size largest = LargestPicture(screen, room);
    int zoom = LargestZoom(screen, room);
    if (zoom >= 1 && static_cast<std::int64_t>(screen.w) * zoom * 100 >=
                         static_cast<std::int64_t>(largest.w) * WHOLE_ZOOM_PERCENT)
        return Size{screen.w * zoom, screen.h * zoom};
    return BlockPicture(screen, room, largest);
}

// The screen in a room of the given size: the rule's picture, centred.
inline Placement PlaceScreen(Size screen, Size room) {
    Size picture = FitPicture(screen, room);
    return Placement{(room.w - picture.w) / 2, (room.h - picture.h) / 2, picture.w, picture.h};
}

// A room pixel as a device pixel along one side: the device pixel whose
// share of the picture holds the room pixel's left (or top) edge. Rounded
// down, so that a point just left of or above the picture lies outside it.
inline int DeviceCoord(int roomPixel, int offset, int picture, int screen) {
    if (picture <= 0)
        return -1;
    std::int64_t v = static_cast<std::int64_t>(roomPixel - offset) * screen;
    return static_cast<int>(v >= 0 ? v / picture : -((-v + picture - 1) / picture));
}

// Whether a room pixel shows the device screen, not the margin around it.
inline bool OnScreen(const Placement& p, int rx, int ry) {
    return rx >= p.x && ry >= p.y && rx < p.x + p.w && ry < p.y + p.h;
}

// The room a window's contents have on a display's usable area, once the
// window manager's borders are taken off, at `percent` of it.
inline Size Room(Area usable, Borders b, int percent) {
    return Size{std::max(usable.w - b.left - b.right, 0) * percent / 100,
                std::max(usable.h - b.top - b.bottom, 0) * percent / 100};
}

// The smallest plain window: the screen at MIN_SCALE_PERCENT, or smaller
// still where the display's room is.
inline Size SmallestWindow(Size screen, Size room) {
    Size half{std::max(screen.w * MIN_SCALE_PERCENT / 100, 1),
              std::max(screen.h * MIN_SCALE_PERCENT / 100, 1)};
    return Size{std::min(half.w, std::max(room.w, 1)), std::min(half.h, std::max(room.h, 1))};
}

// A window of contents `window` with its centre at (cx, cy), moved as little
// as needed to keep its frame inside the usable area; a frame larger than
// the area keeps its top left in it.
inline Area KeepInside(Area usable, Borders b, Size window, int cx, int cy) {
    auto place = [](int centre, int size, int before, int after, int lo, int room) {
        int start = centre - size / 2 - before;
        start = std::min(start, lo + room - (size + before + after));
        return std::max(start, lo) + before;
    };
    return Area{place(cx, window.w, b.left, b.right, usable.x, usable.w),
                place(cy, window.h, b.top, b.bottom, usable.y, usable.h), window.w, window.h};
}

// The device's screen size for a density and an orientation.
inline Size ScreenSize(int dpi, bool landscape) {
    Size s;
    Device::ScreenSizeFor(dpi, landscape, s.w, s.h);
    return s;
}

// Where a start's window goes: a display's usable area, the borders the
// window manager adds, and the share of the area a window the program sizes
// may fill (a desktop window leaves room around it, a page's canvas takes
// its viewport).
struct Display {
    Area usable;
    Borders borders;
    int percent;
};

// The window a start opens for the screen on a display, when nothing asks
// for a size: the rule's picture in the display's share, or the next whole
// zoom up where that still fits the whole room, which is as large and sharper.
inline Size StartWindow(Size screen, const Display& d) {
    Size full = Room(d.usable, d.borders, 100);
    Size share = FitPicture(screen, Room(d.usable, d.borders, d.percent));
    if (WholeZoom(screen, share) == 0 && screen.w > 0) {
        int up = share.w / screen.w + 1;
        if (screen.w * up <= full.w && screen.h * up <= full.h)
            return Size{screen.w * up, screen.h * up};
    }
    return share;
}

// The density whose pictures are sharpest, where the user chose none, given
// the pictures of the 192- and the 96-DPI screen the window would show: the
// 192-DPI one wherever it is shown at its own size or larger; else the
// 96-DPI one where it is shown at a whole zoom, pixel for pixel; else the
// 192-DPI one shrunk smoothly, unless it would shrink to less than half.
inline int SharpestDpi(Size screen192, Size picture192, Size screen96, Size picture96) {
    if (picture192.w >= screen192.w)
        return 192;
    if (WholeZoom(screen96, picture96) != 0)
        return 96;
    return picture192.w * 100 >= screen192.w * MIN_SCALE_PERCENT ? 192 : 96;
}

// What the start chose: the device, the window's contents, and the zoom asked
// for when it had to be lowered.
struct StartFit {
    int dpi;
    bool landscape;
    Size window;
    int loweredFrom = 0;
};

// The device and the first window on a display, keeping what the user gave.
// The orientation not given is upright, as the handheld is held, unless only
// on its side does the screen fit at its own size, or it shows larger so.
// The density not given is SharpestDpi's for the window. A zoom given is
// kept where it fits the whole room, else lowered to the largest that fits,
// else to a fractional fit; a size asked for (a window the user sized) is
// kept within the room.
inline StartFit ChooseStart(const DeviceOptions& given, Size asked, const Display& d) {
    Size full = Room(d.usable, d.borders, 100);
    int dpi = given.dpiGiven ? given.dpi : 192;
    bool landscape = given.landscape;
    if (!given.orientationGiven) {
        Size upright = FitPicture(ScreenSize(dpi, false), full);
        Size sideways = FitPicture(ScreenSize(dpi, true), full);
        bool uprightFits = upright.w >= ScreenSize(dpi, false).w;
        bool sidewaysFits = sideways.w >= ScreenSize(dpi, true).w;
        landscape =
            !uprightFits && (sidewaysFits || static_cast<std::int64_t>(sideways.w) * sideways.h >
                                                 static_cast<std::int64_t>(upright.w) * upright.h);
    }
    if (!given.dpiGiven) {
        Size s192 = ScreenSize(192, landscape), s96 = ScreenSize(96, landscape);
        dpi = SharpestDpi(s192, StartWindow(s192, d), s96, StartWindow(s96, d));
    }
    Size screen = ScreenSize(dpi, landscape);
    StartFit fit{dpi, landscape, StartWindow(screen, d)};
    if (given.zoom > 0) {
        int zoom = std::min(given.zoom, LargestZoom(screen, full));
        fit.window = zoom >= 1 ? Size{screen.w * zoom, screen.h * zoom} : FitPicture(screen, full);
        if (zoom < given.zoom)
            fit.loweredFrom = given.zoom;
    } else if (asked.w > 0 && asked.h > 0) {
        Size least = SmallestWindow(screen, full);
        fit.window = Size{std::clamp(asked.w, least.w, std::max(full.w, least.w)),
                          std::clamp(asked.h, least.h, std::max(full.h, least.h))};
    }
    return fit;
}

} // namespace window_fit
