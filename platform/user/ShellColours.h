// The handheld shell's colours, shared by its bars, menus, alerts and the
// class library's status bar so that they look like one system.
#pragma once

#include "platform/core/Types.h"

const COLORREF PLAT_NAV_BLUE = RGB(16, 60, 140);   // the navigation bar, captions, a pressed button
const COLORREF PLAT_BAR_GREY = RGB(214, 211, 206); // the command bar's strip
const COLORREF PLAT_BAR_EDGE = RGB(128, 128, 128); // the line along a bar's top
// The face of the status bar and of an alert's button: a warmer grey than the command bar's.
const COLORREF PLAT_FACE_GREY = RGB(212, 208, 200);
// The open menu-bar button and the highlighted menu item, and their text.
const COLORREF PLAT_MENU_SELECTION = RGB(0, 0, 128);
const COLORREF PLAT_MENU_SELECTION_TEXT = RGB(255, 255, 255);
// Text on the shell's light faces (bar labels, menu items, alerts, status
// panes), and on its blue (the navigation bar, an alert's caption).
const COLORREF PLAT_SHELL_TEXT = RGB(0, 0, 0);
const COLORREF PLAT_SHELL_TEXT_ON_BLUE = RGB(255, 255, 255);
// A menu item that cannot be chosen.
const COLORREF PLAT_GREYED_TEXT = RGB(128, 128, 128);
// The two sides of a sunken frame: a toolbar button held down, a status pane.
const COLORREF PLAT_SUNKEN_SHADOW = RGB(128, 128, 128);
const COLORREF PLAT_SUNKEN_LIGHT = RGB(255, 255, 255);
// A pop-up menu: its face, its border and the line of a separator.
const COLORREF PLAT_MENU_BACK = RGB(255, 255, 255);
const COLORREF PLAT_MENU_BORDER = RGB(0, 0, 0);
const COLORREF PLAT_MENU_SEPARATOR = RGB(128, 128, 128);
// An alert: its frame and button's outline, and its face.
const COLORREF PLAT_ALERT_FRAME = RGB(64, 64, 64);
const COLORREF PLAT_ALERT_BODY = RGB(255, 255, 255);
