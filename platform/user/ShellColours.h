// The handheld shell's colours, shared by its bars, menus and alerts so that
// they look like one system.
#pragma once

#include "platform/core/Types.h"

const COLORREF PLAT_NAV_BLUE = RGB(16, 60, 140);   // the navigation bar, captions, selections
const COLORREF PLAT_BAR_GREY = RGB(214, 211, 206); // the command bar's strip
const COLORREF PLAT_BAR_EDGE = RGB(128, 128, 128); // the line along a bar's top
// The face of the status bar and of an alert's button: a warmer grey than the command bar's.
const COLORREF PLAT_FACE_GREY = RGB(212, 208, 200);
// The open menu-bar button and the highlighted menu item, and their text.
const COLORREF PLAT_MENU_SELECTION = RGB(0, 0, 128);
const COLORREF PLAT_MENU_SELECTION_TEXT = RGB(255, 255, 255);
