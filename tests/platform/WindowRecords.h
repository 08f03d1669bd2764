// What tests read of the window manager's own records: the top-level windows
// in their order, and where the shell puts the navigation bar's ok.
#pragma once

#include "platform/user/WindowInternal.h"

#include <vector>

// Every top-level window, the bars and menus among them, the lowest first.
inline std::vector<HWND> TopLevelWindows() {
    return PlatWindows().topLevel;
}

// The navigation bar's ok button on the screen, shown or not.
inline RECT ShellOkButton() {
    return PlatShellOkButton();
}
