// Where a user taps, read from the platform's windows and the game's layout.
#include "tests/web/ScreenPlaces.h"

#include "platform/core/Platform.h"
#include "platform/user/CommandBar.h"
#include "window/GameApp.h"
#include "window/Geometry.h"

#include <stdexcept>
#include <string>

namespace {

HWND CommandBar() {
    // The bar is found by what lies at the middle of its strip, so the result is whichever window
    // is there at the time of the call.
    POINT middle = Centre(Plat().device.CommandBarRect());
    HWND bar = WindowFromPoint(middle);
    if (!bar)
        throw std::runtime_error("no command bar on the screen");
    return bar;
}

HWND GameWindow() {
    if (!theApp.m_pMainWnd || !theApp.m_pMainWnd->m_hWnd)
        throw std::runtime_error("no game window on the screen");
    return theApp.m_pMainWnd->m_hWnd;
}

} // namespace

POINT Centre(const RECT& rc) {
    // Whole-number division drops a half: edges 10 and 15 give 12.
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

POINT BarButtonCentre(BarButton button) {
    HWND bar = CommandBar();
    RECT rc{0, 0, 0, 0};
    auto index = static_cast<WPARAM>(button);
    // The enum's value is the button's index in the bar, so BarButton must keep the bar's order.
    // The rectangle comes back in the bar's client coordinates, hence the conversion below.
    if (!SendMessageW(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc)))
        throw std::runtime_error("no command bar button " + std::to_string(index));
    POINT centre = Centre(rc);
    ClientToScreen(bar, &centre);
    return centre;
}

POINT MenuItemCentre(int index) {
    HWND menu = PlatCommandBarMenu(CommandBar());
    RECT rc{0, 0, 0, 0};
    if (!menu || !PlatPopupMenuItemRect(menu, index, rc))
        throw std::runtime_error("no item " + std::to_string(index) + " in an open menu");
    // This rectangle is used as a screen position already, with no ClientToScreen().
    return Centre(rc);
}

POINT PileCentre(int k) {
    // Piles are 45 layout units apart, so pile 2 is at 29 + 90 = 119 across before scaling to the
    // screen's density.
    POINT p{ScaleX(29 + 45 * k), ScaleY(60)};
    ClientToScreen(GameWindow(), &p);
    return p;
}
