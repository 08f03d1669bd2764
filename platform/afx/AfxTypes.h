// The class library's small value types: CPoint, CSize, CRect and CTime.
#pragma once

#include "platform/core/Rect.h"
#include "platform/core/Types.h"

#include <ctime>

// Gives the Win32 POINT, SIZE and RECT structs constructors and helpers while adding no data of
// their own, so the objects pass wherever the plain structs are expected. Rectangles hand out
// their corners and extent as the point and size types. The time type is separate and wraps one
// std::time_t.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(POINT p) : POINT(p) {}
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx, int cy) : SIZE{cx, cy} {}
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}
    // Right and bottom are the corner plus the size: corner (10, 20) with size 30 by 40 gives 10,
    // 20, 40, 60, so Width() is 30 again.
    CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    BOOL IsRectEmpty() const { return PlatIsRectEmpty(*this); }
    BOOL PtInRect(POINT p) const { return PlatPtInRect(*this, p); }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Points at this object itself, so a function that fills an LPRECT writes straight into it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    friend bool operator==(const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

class CTime {
public:
    // Holds time 0 until assigned, not the current time.
    CTime() = default;
    explicit CTime(std::time_t t) : m_time(t) {}
    static CTime GetCurrentTime() { return CTime(std::time(nullptr)); }
    std::time_t GetTime() const { return m_time; }

private:
    std::time_t m_time = 0;
};
