// The screen's places, found as a person sees them: the shell's bars from the
// device, the bar's buttons by TB_GETITEMRECT, a menu's items by
// PlatPopupMenuItemRect, the piles' bands from the game's own geometry.
#include "tests/stress/Places.h"

#include "platform/core/Platform.h"
#include "platform/user/CommandBar.h"
#include "tests/platform/WindowRecords.h"
#include "window/GameApp.h"
#include "window/Geometry.h"

namespace {

const int PILES = 5;

HWND GameWindow() {
    return theApp.m_pMainWnd ? theApp.m_pMainWnd->m_hWnd : nullptr;
}

// The window over the command strip; looked for among the windows, since a
// tap, and so WindowFromPoint, does not reach it while an alert is up.
HWND CommandBar() {
    const RECT strip = Plat().device.CommandBarRect();
    for (HWND t : TopLevelWindows()) {
        RECT rc{0, 0, 0, 0};
        if (GetWindowRect(t, &rc) && rc.left == strip.left && rc.top == strip.top &&
            rc.right == strip.right && rc.bottom == strip.bottom)
            return t;
    }
    return nullptr;
}

std::vector<RECT> BarButtons(HWND bar) {
    std::vector<RECT> buttons;
    auto count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT rc{0, 0, 0, 0};
        if (!SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(&rc)))
            break;
        POINT topLeft{rc.left, rc.top}, bottomRight{rc.right, rc.bottom};
        ClientToScreen(bar, &topLeft);
        ClientToScreen(bar, &bottomRight);
        buttons.push_back(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
    }
    return buttons;
}

std::vector<RECT> MenuItems(HWND bar) {
    std::vector<RECT> items;
    HWND menu = bar ? PlatCommandBarMenu(bar) : nullptr;
    RECT rc{0, 0, 0, 0};
    while (menu && PlatPopupMenuItemRect(menu, static_cast<int>(items.size()), rc))
        items.push_back(rc);
    return items;
}

// The tap row reaches from the window's top to its row's lower edge; the
// first band starts at the window's left edge.
std::vector<RECT> PileBands(HWND game) {
    std::vector<RECT> bands;
    if (!game)
        return bands;
    POINT origin{0, 0};
    ClientToScreen(game, &origin);
    for (int k = 0; k < PILES; ++k) {
        int left = k == 0 ? 0 : ScaleX(7 + 45 * k);
        bands.push_back(RECT{origin.x + left, origin.y, origin.x + ScaleX(52 + 45 * k),
                             origin.y + ScaleY(120)});
    }
    return bands;
}

template <class Rects> int IndexIn(const Rects& rects, POINT p) {
    for (size_t i = 0; i < rects.size(); ++i)
        if (Contains(rects[i], p))
            return static_cast<int>(i);
    return -1;
}

} // namespace

bool Contains(const RECT& rc, POINT p) {
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

Places FindPlaces() {
    const Device& device = Plat().device;
    Places places;
    places.screen = device.ScreenRect();
    places.navBar = device.NavBarRect();
    places.shellOk = ShellOkButton();
    places.commandStrip = device.CommandBarRect();
    HWND bar = CommandBar();
    if (bar) {
        places.barButtons = BarButtons(bar);
        places.menuItems = MenuItems(bar);
    }
    places.pileBands = PileBands(GameWindow());
    return places;
}

std::string NameOf(const Places& places, POINT p) {
    static const char* const BUTTONS[] = {"File", "Options", "New Game", "Help"};
    if (places.alertUp && Contains(places.alertOk, p))
        return "the alert's OK";
    if (places.alertUp && Contains(places.alertBox, p))
        return "the alert";
    if (int i = IndexIn(places.menuItems, p); i >= 0)
        return "menu item " + std::to_string(i);
    if (int i = IndexIn(places.barButtons, p); i >= 0)
        return i < 4 ? std::string("the bar's ") + BUTTONS[i] : "bar button " + std::to_string(i);
    if (Contains(places.shellOk, p))
        return "the navigation bar's ok";
    if (Contains(places.navBar, p))
        return "the navigation bar";
    if (Contains(places.commandStrip, p))
        return "the command bar";
    if (int k = IndexIn(places.pileBands, p); k >= 0)
        return "pile " + std::to_string(k + 1);
    return "the board";
}
