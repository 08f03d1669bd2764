// The handheld shell's colours, shared by its bars, menus and alerts so that
// they look like one system.
#pragma once

#include "platform/core/Types.h"

const COLORREF PLAT_NAV_BLUE = RGB(16, 60, 140);   // the navigation bar, captions, selections
const COLORREF PLAT_BAR_GREY = RGB(214, 211, 206); // the command bar's strip
const COLORREF PLAT_BAR_EDGE = RGB(128, 128, 128); // the line along a bar's top
