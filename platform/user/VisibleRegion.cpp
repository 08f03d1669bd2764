// Where windows show: the screen pixels of a window's client area that no
// child, later sibling or later top-level window covers, and repainting
// what shows in a part of the screen that was uncovered or changed.
#include "platform/core/Platform.h"
#include "platform/core/Rect.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

#include <algorithm>

namespace {

// Marks this window and the descendants that show in `screen` for repainting.
void InvalidateTree(Window& w, const Region& screen, bool erase) {
    if (!PlatIsShown(w))
        return;
    POINT o = PlatClientOrigin(w);
    Region part = screen;
    RECT client = PlatWindowScreenRect(w);
    part.Intersect(client);
    if (part.IsEmpty())
        return;
    for (HWND c : w.children)
        if (Window* child = PlatWindow(c))
            InvalidateTree(*child, part, erase);
    part.Offset(-o.x, -o.y);
    w.invalid.Add(part);
    w.erase = w.erase || erase;
}

} // namespace

Region PlatVisibleRegion(const Window& w) {
    Region vis(PlatWindowScreenRect(w));
    vis.Intersect(Plat().device.ScreenRect());
    if (!PlatIsShown(w)) {
        vis.Clear();
        return vis;
    }
    for (HWND c : w.children)
        if (Window* child = PlatWindow(c); child && (child->style & WS_VISIBLE))
            vis.Subtract(PlatWindowScreenRect(*child));

    // Walk up: clip to each ancestor, and cut away siblings that lie above.
    const Window* cur = &w;
    while (Window* parent = PlatWindow(cur->parent)) {
        vis.Intersect(PlatWindowScreenRect(*parent));
        auto& sibs = parent->children;
        auto it = std::find(sibs.begin(), sibs.end(), cur->handle);
        for (++it; it < sibs.end(); ++it)
            if (Window* s = PlatWindow(*it); s && (s->style & WS_VISIBLE))
                vis.Subtract(PlatWindowScreenRect(*s));
        cur = parent;
    }
    auto& tops = PlatWindows().topLevel;
    auto it = std::find(tops.begin(), tops.end(), cur->handle);
    for (++it; it < tops.end(); ++it)
        if (Window* t = PlatWindow(*it); t && (t->style & WS_VISIBLE))
            vis.Subtract(t->rect);
    return vis;
}

void PlatExposeScreen(const RECT& screenRect) {
    Region area(screenRect);
    for (HWND t : PlatWindows().topLevel)
        if (Window* w = PlatWindow(t))
            InvalidateTree(*w, area, true);
    RECT nav = Plat().device.NavBarRect(), bar = Plat().device.CommandBarRect();
    if (!PlatIsRectEmpty(PlatIntersectRect(nav, screenRect)) ||
        !PlatIsRectEmpty(PlatIntersectRect(bar, screenRect)))
        PlatWindows().shellDirty = true;
}
