// Repainting: invalid regions that accumulate without erasing unless asked,
// WM_PAINT in tree order, and the device contexts of paints and GetDC.
#include "platform/core/Platform.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

namespace {

RECT ClientRectOf(const Window& w) {
    return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
}

// Parents before their children, top-level windows from the back.
Window* FirstToPaint(HWND hwnd) {
    // A hidden window ends the search for its whole subtree, but its invalid region stays recorded
    // and is found once it is shown.
    Window* w = PlatWindow(hwnd);
    if (!w || !(w->style & WS_VISIBLE))
        return nullptr;
    if (!w->invalid.IsEmpty())
        return w;
    for (HWND c : w->children)
        if (Window* found = FirstToPaint(c))
            return found;
    return nullptr;
}

// `only` is in client coordinates and the visible region in screen ones, so a copy is moved by the
// client origin before they are intersected: with the origin at (10, 26), (0, 0, 50, 20) becomes
// (10, 26, 60, 46).
HDC ClientDC(const Window& w, const Region* only) {
    POINT o = PlatClientOrigin(w);
    Region clip = PlatVisibleRegion(w);
    if (only) {
        Region part = *only;
        part.Offset(o.x, o.y);
        clip.Intersect(part);
    }
    return PlatCreateScreenDC(w.handle, o, clip);
}

} // namespace

// Finding a window doesn't validate it: until BeginPaint or ValidateRect empties its region, the
// same window is returned again.
HWND PlatWindowToPaint() {
    for (HWND t : PlatWindows().topLevel)
        if (Window* w = FirstToPaint(t))
            return w->handle;
    return nullptr;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        PlatExposeScreen(Plat().device.ScreenRect());
        return TRUE;
    }
    Window* w = PlatWindow(hwnd);
    if (!w)
        return FALSE;
    RECT client = ClientRectOf(*w);
    RECT r = rect ? PlatIntersectRect(*rect, client) : client;
    if (!PlatIsRectEmpty(r)) {
        w->invalid.Add(r);
        // Sticky: a later call with `erase` FALSE doesn't cancel an erase still pending.
        w->erase = w->erase || erase;
    }
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        w->invalid.Subtract(*rect);
    else
        w->invalid.Clear();
    // While part of the region remains, the pending erase is kept for it.
    if (w->invalid.IsEmpty())
        w->erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->invalid.Bounds();
    return w->invalid.IsEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return FALSE;
    // Sent directly, and for this window alone; invalid children wait for PlatWindowToPaint.
    if (!w->invalid.IsEmpty() && (w->style & WS_VISIBLE))
        SendMessageW(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = PlatWindow(hwnd);
    if (!w || !ps)
        return nullptr;
    // The region is copied for the clip, then cleared before any message is sent, so whatever the
    // erase handler or the painting invalidates counts towards the next paint.
    Region invalid = w->invalid;
    bool erase = w->erase;
    w->invalid.Clear();
    w->erase = false;

    ps->rcPaint = invalid.Bounds();
    ps->hdc = ClientDC(*w, &invalid);
    ps->fErase = TRUE;
    // A nonzero reply means the handler erased the background, leaving nothing for the painter to
    // erase.
    if (erase && ps->hdc)
        ps->fErase =
            SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
    return ps->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc)
        return FALSE;
    // BeginPaint has already validated the window, so only the device context is left to give
    // back.
    PlatDestroyScreenDC(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd)
        return PlatCreateScreenDC(nullptr, POINT{0, 0}, Region(Plat().device.ScreenRect()));
    Window* w = PlatWindow(hwnd);
    // Clipped to what shows of the window, whether or not it is invalid.
    return w ? ClientDC(*w, nullptr) : nullptr;
}

int ReleaseDC(HWND, HDC hdc) {
    if (!hdc)
        return 0;
    PlatDestroyScreenDC(hdc);
    return 1;
}
