// Regions kept as lists of disjoint rectangles: small, exact, and enough for
// the few rectangles a board's repaint marks.
#include "platform/gdi/Region.h"

#include "platform/core/Rect.h"

#include <algorithm>

namespace {
// Appends the parts of r that lie outside cut, at most four rectangles.
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
    RECT i = PlatIntersectRect(r, cut);
    if (PlatIsRectEmpty(i)) {
        out.push_back(r);
        return;
    }
    if (r.top < i.top)
        out.push_back(RECT{r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom)
        out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left)
        out.push_back(RECT{r.left, i.top, i.left, i.bottom});
    if (i.right < r.right)
        out.push_back(RECT{i.right, i.top, r.right, i.bottom});
}
} // namespace

Region::Region(const RECT& rc) {
    Add(rc);
}

RECT Region::Bounds() const {
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(int x, int y) const {
    for (const RECT& r : m_rects)
        if (PlatPtInRect(r, POINT{x, y}))
            return true;
    return false;
}

void Region::Add(const RECT& rc) {
    if (PlatIsRectEmpty(rc))
        return;
    Subtract(rc);
    m_rects.push_back(rc);
}

void Region::Add(const Region& other) {
    for (const RECT& r : other.m_rects)
        Add(r);
}

void Region::Subtract(const RECT& rc) {
    if (PlatIsRectEmpty(rc))
        return;
    std::vector<RECT> out;
    out.reserve(m_rects.size() + 4);
    for (const RECT& r : m_rects)
        AppendDifference(r, rc, out);
    m_rects.swap(out);
}

void Region::Intersect(const RECT& rc) {
    std::vector<RECT> out;
    for (const RECT& r : m_rects) {
        RECT i = PlatIntersectRect(r, rc);
        if (!PlatIsRectEmpty(i))
            out.push_back(i);
    }
    m_rects.swap(out);
}

void Region::Intersect(const Region& other) {
    std::vector<RECT> out;
    for (const RECT& a : m_rects)
        for (const RECT& b : other.m_rects) {
            RECT i = PlatIntersectRect(a, b);
            if (!PlatIsRectEmpty(i))
                out.push_back(i);
        }
    m_rects.swap(out);
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}
