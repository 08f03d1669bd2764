// Rectangle helpers shared by GDI's clipping and the window manager's regions.
#include "platform/core/Rect.h"

#include <algorithm>

bool PlatIsRectEmpty(const RECT& rc) {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

RECT PlatIntersectRect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}
