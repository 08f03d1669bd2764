// A region as a set of non-overlapping rectangles: the invalid part of a
// window, and the clipping of a device context.
#pragma once

#include "platform/core/Rect.h"
#include "platform/core/Types.h"

#include <vector>

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rc);

    bool IsEmpty() const { return m_rects.empty(); }
    const std::vector<RECT>& Rects() const { return m_rects; }
    // The smallest rectangle holding the whole region; all zero when empty.
    RECT Bounds() const;
    bool Contains(int x, int y) const;

    void Clear() { m_rects.clear(); }
    void Add(const RECT& rc);
    void Add(const Region& other);
    void Subtract(const RECT& rc);
    void Intersect(const RECT& rc);
    void Intersect(const Region& other);
    void Offset(int dx, int dy);

private:
    std::vector<RECT> m_rects;
};
