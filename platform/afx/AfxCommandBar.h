// CCeCommandBar: the handheld's command bar along the bottom of the screen,
// holding a menu bar (buttons that drop down the pop-ups of a menu) and
// toolbar buttons; each sends its command to the window that owns the bar.
#pragma once

#include "platform/afx/AfxWin.h"

class CCeCommandBar : public CWnd {
public:
    // The bar for `owner`, empty at first, along the bottom of the screen.
    BOOL Create(CWnd* owner);
    // The menu bar of the RCDATA resource `menuBarId` and the menu it names;
    // `bitmapId` 0xFFFF: its buttons have no pictures, only their labels.
    BOOL InsertMenuBar(UINT menuBarId, UINT bitmapId = 0xFFFF);
    // The toolbar of RT_TOOLBAR `toolbarId`, its pictures from the bitmap of the same number.
    BOOL LoadToolBar(UINT toolbarId);
};
