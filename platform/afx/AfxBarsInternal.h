// The size-parent protocol between a window and its control bars: the
// window's RepositionBars asks each bar for its place, and each bar answers
// by taking a strip along one edge of what is left.
#pragma once

#include "platform/core/Types.h"

// Asks a child whether it is a control bar and, if so, to take its place at
// an edge of the parameters' rect, which it shrinks by what it takes. Its
// lParam is a SizeParentParams*; answered TRUE by bars.
const UINT PLAT_WM_SIZEPARENT = 0x03F0;

struct SizeParentParams {
    RECT rect;    // the part of the parent's client area not yet taken
    BOOL stretch; // bars span the whole edge, not just their contents
    BOOL move;    // FALSE: only compute, move nothing
};
