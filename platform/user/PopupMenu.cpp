// The pop-up menu a menu-bar button opens: a list of items on white with a
// thin border, just above the bar, each with the keys of its command at the
// right. It holds the stylus while it is open, so every tap comes to it: the
// item under the stylus shows highlighted while it is down, lifting it on an
// item chooses that item, and a tap that starts outside the menu closes it
// and goes no further, as on the handheld. The keyboard's highlight, which
// the command bar's keys move, is the stylus's.
#include "platform/user/CommandBar.h"

#include "platform/core/Platform.h"
#include "platform/core/Rect.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/ShellColours.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

#include <algorithm>
#include <memory>

namespace {

const wchar_t MENU_CLASS[] = L"PopupMenu";

// Lengths at 96 DPI.
const int BORDER_WIDTH = 1;
const int ITEM_HEIGHT = 19;
const int SEPARATOR_HEIGHT = 7;
const int SEPARATOR_INSET = 2;
const int TEXT_LEFT = 8;
const int TEXT_RIGHT = 24;
const int KEYS_GAP = 16; // between the widest text and the widest keys
const int KEYS_RIGHT = 8;

enum class Press {
    None,    // the stylus is up, or went down before the menu opened
    Inside,  // went down on the menu
    Outside, // went down elsewhere: the menu closes when it lifts
};

struct MenuState {
    HWND target = nullptr;
    std::vector<MenuItem> items;
    std::vector<RECT> rows; // client coordinates, one per item
    int hot = -1;           // the highlighted item
    Press press = Press::None;
};

LRESULT MenuProc(HWND menu, UINT msg, WPARAM wParam, LPARAM lParam);

// The state of a pop-up menu's window; null for any other window.
MenuState* StateOf(HWND menu) {
    Window* w = PlatWindow(menu);
    if (!w || w->cls->proc != &MenuProc)
        return nullptr;
    return reinterpret_cast<MenuState*>(w->userData);
}

int Scale(int v) {
    return Plat().device.Scale(v);
}

bool Selectable(const MenuItem& item) {
    return !item.IsSeparator() && !item.IsPopup() && !(item.flags & (MF_GRAYED | MF_DISABLED));
}

// An item's text before the tab, and the keys after it.
std::wstring TextOf(const MenuItem& item) {
    return item.text.substr(0, item.text.find(L'\t'));
}
std::wstring KeysOf(const MenuItem& item) {
    size_t tab = item.text.find(L'\t');
    return tab == std::wstring::npos ? std::wstring() : item.text.substr(tab + 1);
}

// The item that can be chosen at this client point, or -1.
int ItemAt(const MenuState& s, int x, int y) {
    for (size_t i = 0; i < s.rows.size(); ++i) {
        if (PlatPtInRect(s.rows[i], POINT{x, y}))
            return Selectable(s.items[i]) ? static_cast<int>(i) : -1;
    }
    return -1;
}

void SetHot(HWND menu, MenuState& s, int index) {
    if (index == s.hot)
        return;
    for (int i : {s.hot, index})
        if (i >= 0)
            InvalidateRect(menu, &s.rows[static_cast<size_t>(i)], TRUE);
    s.hot = index;
}

// Lays the rows out from the top; returns the menu's size.
SIZE Layout(MenuState& s, int minWidth) {
    HDC hdc = GetDC(nullptr);
    int widest = 0, widestKeys = 0;
    for (const MenuItem& item : s.items)
        if (!item.IsSeparator() && hdc) {
            widest = std::max(widest, PlatLabelWidth(hdc, TextOf(item)));
            widestKeys = std::max(widestKeys, PlatLabelWidth(hdc, KeysOf(item)));
        }
    if (hdc)
        ReleaseDC(nullptr, hdc);
    int border = Scale(BORDER_WIDTH);
    int right = Scale(TEXT_RIGHT);
    if (widestKeys > 0)
        right = std::max(right, Scale(KEYS_GAP + KEYS_RIGHT) + widestKeys);
    int width = std::max(minWidth, widest + Scale(TEXT_LEFT) + right + 2 * border);
    int y = border;
    s.rows.clear();
    for (const MenuItem& item : s.items) {
        int height = Scale(item.IsSeparator() ? SEPARATOR_HEIGHT : ITEM_HEIGHT);
        s.rows.push_back(RECT{border, y, width - border, y + height});
        y += height;
    }
    return SIZE{width, y + border};
}

void DrawItem(HDC hdc, const MenuState& s, size_t i) {
    const MenuItem& item = s.items[i];
    const RECT& row = s.rows[i];
    if (item.IsSeparator()) {
        int inset = Scale(SEPARATOR_INSET);
        int y = (row.top + row.bottom) / 2;
        PlatFillSolid(hdc, RECT{row.left + inset, y, row.right - inset, y + Scale(1)},
                      PLAT_MENU_SEPARATOR);
        return;
    }
    bool hot = static_cast<int>(i) == s.hot;
    if (hot)
        PlatFillSolid(hdc, row, PLAT_MENU_SELECTION);
    SetTextColor(hdc, hot                ? PLAT_MENU_SELECTION_TEXT
                      : Selectable(item) ? PLAT_SHELL_TEXT
                                         : PLAT_GREYED_TEXT);
    RECT text{row.left + Scale(TEXT_LEFT), row.top, row.right, row.bottom};
    std::wstring label = TextOf(item), keys = KeysOf(item);
    DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    text.right -= Scale(KEYS_RIGHT);
    DrawTextW(hdc, keys.c_str(), static_cast<int>(keys.size()), &text,
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(HWND menu) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(menu, &ps);
    if (!hdc)
        return;
    RECT client;
    GetClientRect(menu, &client);
    PlatFillSolid(hdc, client, PLAT_MENU_BORDER);
    int border = Scale(BORDER_WIDTH);
    PlatFillSolid(hdc, RECT{border, border, client.right - border, client.bottom - border},
                  PLAT_MENU_BACK);
    if (MenuState* s = StateOf(menu)) {
        PlatSelection font(hdc, PlatDefaultFont());
        SetBkMode(hdc, TRANSPARENT);
        for (size_t i = 0; i < s->items.size(); ++i)
            DrawItem(hdc, *s, i);
    }
    EndPaint(menu, &ps);
}

void OnDown(HWND menu, MenuState& s, int x, int y) {
    RECT client;
    GetClientRect(menu, &client);
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) {
        // Out of sight at once; gone when the stylus lifts, which must not
        // reach the window under it either.
        s.press = Press::Outside;
        ShowWindow(menu, SW_HIDE);
        return;
    }
    s.press = Press::Inside;
    SetHot(menu, s, ItemAt(s, x, y));
}

void Choose(HWND menu, const MenuState& s, int index) {
    // Posted: the owner acts once the menu has gone and the screen under it is repainted.
    PostMessageW(s.target, WM_COMMAND, MAKEWPARAM(s.items[static_cast<size_t>(index)].id, 0), 0);
    DestroyWindow(menu);
}

void OnUp(HWND menu, MenuState& s, int x, int y) {
    if (s.press == Press::Outside) {
        DestroyWindow(menu);
        return;
    }
    int chosen = ItemAt(s, x, y);
    if (chosen < 0) {
        s.press = Press::None;
        SetHot(menu, s, -1);
        return;
    }
    Choose(menu, s, chosen);
}

// The keyboard's highlight moves onto an item; a screen reader says it, and its keys.
void HighlightForKeys(HWND menu, MenuState& s, int index) {
    SetHot(menu, s, index);
    const MenuItem& item = s.items[static_cast<size_t>(index)];
    std::wstring keys = KeysOf(item);
    PlatAnnounce((TextOf(item) + (keys.empty() ? L"" : L", " + keys)).c_str());
}

// The next item that can be chosen from `from` (-1: before the first) in one
// direction, round; -1 when there is none.
int NextSelectable(const MenuState& s, int from, int step) {
    const int n = static_cast<int>(s.items.size());
    for (int k = 1; k <= n; ++k) {
        const int i = ((from < 0 && step < 0 ? 0 : from) + step * k + 2 * n) % n;
        if (Selectable(s.items[static_cast<size_t>(i)]))
            return i;
    }
    return -1;
}

void OnKey(HWND menu, MenuState& s, WPARAM vk) {
    if (vk == VK_UP || vk == VK_DOWN) {
        if (int next = NextSelectable(s, s.hot, vk == VK_UP ? -1 : 1); next >= 0)
            HighlightForKeys(menu, s, next);
        return;
    }
    if (vk == VK_RETURN) {
        if (s.hot >= 0)
            Choose(menu, s, s.hot);
        return;
    }
    // A letter: the one item it starts is chosen; of several, the next is highlighted.
    if (!((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
        return;
    std::vector<int> matches;
    for (size_t i = 0; i < s.items.size(); ++i)
        if (Selectable(s.items[i]) &&
            static_cast<WPARAM>(PlatMenuMnemonic(TextOf(s.items[i]))) == vk)
            matches.push_back(static_cast<int>(i));
    if (matches.size() == 1) {
        Choose(menu, s, matches.front());
    } else if (!matches.empty()) {
        auto next = std::upper_bound(matches.begin(), matches.end(), s.hot);
        HighlightForKeys(menu, s, next == matches.end() ? matches.front() : *next);
    }
}

LRESULT MenuProc(HWND menu, UINT msg, WPARAM wParam, LPARAM lParam) {
    MenuState* s = StateOf(menu);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_PAINT:
        Paint(menu);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills all of it
    case WM_LBUTTONDOWN:
        if (s)
            OnDown(menu, *s, x, y);
        return 0;
    case WM_MOUSEMOVE:
        // Also a stylus that went down on the bar's button and slides up onto the menu.
        if (s && s->press != Press::Outside && (wParam & MK_LBUTTON))
            SetHot(menu, *s, ItemAt(*s, x, y));
        return 0;
    case WM_LBUTTONUP:
        if (s)
            OnUp(menu, *s, x, y);
        return 0;
    case WM_KEYDOWN:
        if (s)
            OnKey(menu, *s, wParam);
        return 0;
    case WM_CANCELMODE:
        // Its owner went under a modal window: the menu closes unchosen.
        DestroyWindow(menu);
        return 0;
    case WM_DESTROY:
        if (GetCapture() == menu)
            ReleaseCapture();
        SendMessageW(GetWindow(menu, GW_OWNER), WM_EXITMENULOOP, FALSE, 0);
        return 0;
    case WM_NCDESTROY: {
        std::unique_ptr<MenuState> owned(s);
        SetWindowLongPtrW(menu, GWLP_USERDATA, 0);
        return 0;
    }
    default:
        return DefWindowProcW(menu, msg, wParam, lParam);
    }
}

} // namespace

void PlatRegisterPopupMenu() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &MenuProc;
    wc.lpszClassName = MENU_CLASS;
    RegisterClassW(&wc);
}

HWND PlatOpenPopupMenu(HWND bar, const std::vector<MenuItem>& items, const RECT& button,
                       HWND target) {
    if (!IsWindow(bar) || items.empty())
        return nullptr;
    auto state = std::make_unique<MenuState>();
    state->target = target;
    state->items = items;
    SIZE size = Layout(*state, button.right - button.left);

    RECT screen = Plat().device.ScreenRect();
    int left = std::max(screen.left, std::min(button.left, screen.right - size.cx));
    int top = std::max(screen.top, button.top - size.cy);
    HWND menu = CreateWindowExW(WS_EX_NOACTIVATE, MENU_CLASS, L"", WS_POPUP | WS_VISIBLE, left, top,
                                size.cx, size.cy, bar, nullptr, nullptr, nullptr);
    if (!menu)
        return nullptr;
    SetWindowLongPtrW(menu, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
    SetCapture(menu);
    return menu;
}

bool PlatPopupMenuItemRect(HWND menu, int index, RECT& out) {
    MenuState* s = StateOf(menu);
    if (!s || index < 0 || index >= static_cast<int>(s->rows.size()))
        return false;
    RECT r = s->rows[static_cast<size_t>(index)];
    POINT origin{0, 0};
    ClientToScreen(menu, &origin);
    out = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    return true;
}
