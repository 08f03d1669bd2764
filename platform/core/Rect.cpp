// Rectangle helpers shared by GDI's clipping, the window manager's regions and
// every hit test of the platform.
#include "platform/core/Rect.h"

#include <algorithm>

bool PlatIsRectEmpty(const RECT& rc) {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

bool PlatPtInRect(const RECT& rc, POINT p) {
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

RECT PlatIntersectRect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}
