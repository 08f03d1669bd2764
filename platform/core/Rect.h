// Rectangles as the system's functions take them: right and bottom lie just
// outside, so a rectangle with right <= left or bottom <= top is empty.
#pragma once

#include "platform/core/Types.h"

bool PlatIsRectEmpty(const RECT& rc);
// Whether the point lies in the rectangle: on its left or top edge, not on its right or bottom.
bool PlatPtInRect(const RECT& rc, POINT p);
// The overlap of a and b; an empty result has right <= left or bottom <= top.
RECT PlatIntersectRect(const RECT& a, const RECT& b);
