// Hit-testing: which window a tap at a screen point reaches, the deepest
// shown and enabled one that does not let taps through to its parent.
#include "platform/core/Rect.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

HWND PlatHitTest(POINT screen, POINT& client) {
    auto inside = [&](const Window& w) { return PlatPtInRect(PlatWindowScreenRect(w), screen); };
    // Finds the deepest window under the point that does not let taps through.
    auto descend = [&](auto& self, Window& w) -> Window* {
        for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
            Window* c = PlatWindow(*it);
            if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || !inside(*c))
                continue;
            if (Window* hit = self(self, *c))
                return hit;
        }
        LRESULT ht = SendMessageW(w.handle, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        return ht == HTTRANSPARENT ? nullptr : &w;
    };
    auto& tops = PlatWindows().topLevel;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* t = PlatWindow(*it);
        if (!t || !(t->style & WS_VISIBLE) || !inside(*t))
            continue;
        if (!PlatTakesInput(*t))
            return nullptr;
        Window* hit = descend(descend, *t);
        if (!hit)
            continue;
        POINT o = PlatClientOrigin(*hit);
        client = POINT{screen.x - o.x, screen.y - o.y};
        return hit->handle;
    }
    return nullptr;
}

HWND WindowFromPoint(POINT screenPoint) {
    POINT client;
    return PlatHitTest(screenPoint, client);
}
