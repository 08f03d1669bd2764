// The command bar's window: a strip over the device's command-bar strip
// with the menu-bar buttons at its left, then the toolbar buttons, drawn in
// the shell's grey. A menu-bar button opens its pop-up menu on the stylus's
// down; the others send their command when the stylus lifts on them. The
// keyboard takes the menu bar as on a desktop (F10, Alt), and the pop-ups
// show the keys of their items' commands.
#include "platform/user/CommandBar.h"
#include "platform/user/ShellColours.h"

#include "platform/core/Platform.h"
#include "platform/core/Rect.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/gdi/WinGdi.h"
#include "platform/loader/Resources.h"
#include "platform/loader/WinBase.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

#include <algorithm>
#include <cwctype>
#include <memory>
#include <utility>

namespace {

const wchar_t BAR_CLASS[] = L"CommandBar";

// The toolbars' pictures are drawn on this silver, which shows as the bar's
// own grey, as the handheld's toolbars map it to their face colour.
const COLORREF PICTURE_FACE = RGB(192, 192, 192);

// Lengths at 96 DPI.
const int EDGE = 1; // the grey line along the top, one pixel at every density as the shell's
const int MARGIN = 2;
const int LABEL_PADDING = 6; // each side of a menu-bar label
const int GAP = 6;           // before the toolbar, and a toolbar's separator
const int PICTURE_PADDING = 4;
const int SUNKEN_INSET = 2; // above and below a pressed picture's frame

using BitmapPtr = PlatGdiObject<HBITMAP>;

// A bitmap of pictures side by side, shared by the buttons that show them.
struct Pictures {
    BitmapPtr bitmap;
    int width = 0;
    int height = 0;
};

enum class Kind { MenuBar, Tool, Separator };

struct Button {
    Kind kind = Kind::Tool;
    WORD command = 0;
    std::wstring label;
    std::shared_ptr<const Pictures> pictures; // or none: a label
    int image = 0;
    int popup = -1; // the menu's pop-up it opens
    RECT rc{};      // bar's client coordinates, its full height
};

struct BarState {
    HWND owner = nullptr;
    std::vector<MenuItem> menu;
    std::vector<Button> buttons;  // the menu bar's, then the toolbars'
    std::vector<ACCEL> otherKeys; // the owner's keys besides its accelerator table
    int pressed = -1;             // held down by the stylus
    bool pressedInside = false;
    int open = -1; // the menu-bar button whose pop-up is open
    HWND menuWindow = nullptr;
    bool keys = false;     // the keyboard has taken the menu bar
    int selected = -1;     // the menu-bar button the keyboard is on, while it has the bar
    bool stepping = false; // the keyboard closes the open pop-up and stays
};

LRESULT BarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam);

// The state of a command bar's window; null for any other window.
BarState* StateOf(HWND bar) {
    Window* w = PlatWindow(bar);
    if (!w || w->cls->proc != &BarProc)
        return nullptr;
    return reinterpret_cast<BarState*>(w->userData);
}

int Scale(int v) {
    return Plat().device.Scale(v);
}

void MapPictureFace(HBITMAP bitmap) {
    BITMAP bm{};
    PlatMemoryDC dc(CreateCompatibleDC(nullptr));
    PlatSelection selected(dc.get(), bitmap);
    if (!selected || !GetObjectW(bitmap, sizeof(bm), &bm))
        return;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            if (GetPixel(dc.get(), x, y) == PICTURE_FACE)
                SetPixel(dc.get(), x, y, PLAT_BAR_GREY);
}

// The pictures of `bitmap`, `width` x `height` each, with at least `count` of
// them; null when it holds fewer.
std::shared_ptr<Pictures> MakePictures(BitmapPtr bitmap, int width, int height, long long count) {
    BITMAP bm{};
    if (!bitmap || width <= 0 || height <= 0 || !GetObjectW(bitmap.get(), sizeof(bm), &bm) ||
        bm.bmWidth < count * width || bm.bmHeight < height)
        return nullptr;
    MapPictureFace(bitmap.get());
    auto pictures = std::make_shared<Pictures>();
    pictures->bitmap = std::move(bitmap);
    pictures->width = width;
    pictures->height = height;
    return pictures;
}

void CloseMenu(BarState& s) {
    if (s.menuWindow)
        DestroyWindow(s.menuWindow); // the menu's WM_EXITMENULOOP clears the record
}

int ButtonWidth(HDC hdc, const Button& b) {
    if (b.kind == Kind::Separator)
        return Scale(GAP);
    if (!b.pictures)
        return PlatLabelWidth(hdc, b.label) + 2 * Scale(LABEL_PADDING);
    return b.pictures->width + 2 * Scale(PICTURE_PADDING);
}

void Layout(HWND bar, BarState& s) {
    RECT client;
    GetClientRect(bar, &client);
    HDC hdc = GetDC(bar);
    if (!hdc)
        return;
    int x = Scale(MARGIN);
    bool afterMenuBar = false;
    for (Button& b : s.buttons) {
        if (b.kind != Kind::MenuBar && afterMenuBar)
            x += Scale(GAP);
        afterMenuBar = b.kind == Kind::MenuBar;
        int width = ButtonWidth(hdc, b);
        b.rc = RECT{x, 0, x + width, client.bottom};
        x += width;
    }
    ReleaseDC(bar, hdc);
    InvalidateRect(bar, nullptr, TRUE);
}

int ButtonAt(const BarState& s, int x, int y) {
    for (size_t i = 0; i < s.buttons.size(); ++i)
        if (PlatPtInRect(s.buttons[i].rc, POINT{x, y}))
            return static_cast<int>(i);
    return -1;
}

void InvalidateButton(HWND bar, const BarState& s, int index) {
    if (index >= 0 && index < static_cast<int>(s.buttons.size()))
        InvalidateRect(bar, &s.buttons[static_cast<size_t>(index)].rc, TRUE);
}

void DrawPicture(HDC hdc, const Button& b, int dx, int dy) {
    const Pictures& p = *b.pictures;
    PlatMemoryDC source(CreateCompatibleDC(hdc));
    PlatSelection selected(source.get(), p.bitmap.get());
    if (!selected)
        return;
    int x = (b.rc.left + b.rc.right - p.width) / 2 + dx;
    int y = (EDGE + b.rc.bottom - p.height) / 2 + dy;
    BitBlt(hdc, x, y, p.width, p.height, source.get(), b.image * p.width, 0, SRCCOPY);
}

void DrawSunken(HDC hdc, const RECT& rc) {
    int t = Scale(1);
    PlatFillSolid(hdc, RECT{rc.left, rc.top, rc.right, rc.top + t}, PLAT_SUNKEN_SHADOW);
    PlatFillSolid(hdc, RECT{rc.left, rc.top, rc.left + t, rc.bottom}, PLAT_SUNKEN_SHADOW);
    PlatFillSolid(hdc, RECT{rc.left, rc.bottom - t, rc.right, rc.bottom}, PLAT_SUNKEN_LIGHT);
    PlatFillSolid(hdc, RECT{rc.right - t, rc.top, rc.right, rc.bottom}, PLAT_SUNKEN_LIGHT);
}

void DrawButton(HDC hdc, const BarState& s, int index) {
    const Button& b = s.buttons[static_cast<size_t>(index)];
    if (b.kind == Kind::Separator)
        return;
    RECT face{b.rc.left, EDGE, b.rc.right, b.rc.bottom};
    bool down = index == s.open || (s.keys && index == s.selected) ||
                (index == s.pressed && s.pressedInside);
    if (b.kind == Kind::MenuBar && !b.pictures) {
        if (down)
            PlatFillSolid(hdc, face, PLAT_MENU_SELECTION);
        SetTextColor(hdc, down ? PLAT_MENU_SELECTION_TEXT : PLAT_SHELL_TEXT);
        DrawTextW(hdc, b.label.c_str(), static_cast<int>(b.label.size()), &face,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    if (down)
        DrawSunken(hdc, RECT{face.left, face.top + Scale(SUNKEN_INSET), face.right,
                             face.bottom - Scale(SUNKEN_INSET)});
    DrawPicture(hdc, b, down ? Scale(1) : 0, down ? Scale(1) : 0);
}

void Paint(HWND bar) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(bar, &ps);
    if (!hdc)
        return;
    RECT client;
    GetClientRect(bar, &client);
    PlatFillSolid(hdc, client, PLAT_BAR_GREY);
    PlatFillSolid(hdc, RECT{0, 0, client.right, EDGE}, PLAT_BAR_EDGE);
    if (BarState* s = StateOf(bar)) {
        PlatSelection font(hdc, PlatDefaultFont());
        SetBkMode(hdc, TRANSPARENT);
        for (size_t i = 0; i < s->buttons.size(); ++i)
            DrawButton(hdc, *s, static_cast<int>(i));
    }
    EndPaint(bar, &ps);
}

// The keys that give a command, as its menu item shows them: the first the
// owner's accelerator table names, else one of its other keys.
std::wstring KeysOf(const BarState& s, UINT command) {
    std::wstring name = PlatWindowAcceleratorName(s.owner, command);
    for (auto key = s.otherKeys.begin(); name.empty() && key != s.otherKeys.end(); ++key)
        if (key->cmd == command)
            name = PlatAcceleratorName(*key);
    return name;
}

// A pop-up's items, each followed by a tab and its keys where it has any and
// its text names none, as the resources' texts stay the handheld's.
std::vector<MenuItem> WithKeys(const BarState& s, std::vector<MenuItem> items) {
    for (MenuItem& item : items) {
        if (item.IsSeparator() || item.IsPopup() || item.text.find(L'\t') != std::wstring::npos)
            continue;
        if (std::wstring keys = KeysOf(s, item.id); !keys.empty())
            item.text += L'\t' + keys;
    }
    return items;
}

void OpenMenu(HWND bar, BarState& s, int index) {
    const Button& b = s.buttons[static_cast<size_t>(index)];
    RECT screen = b.rc;
    POINT origin{0, 0};
    ClientToScreen(bar, &origin);
    screen.left += origin.x;
    screen.right += origin.x;
    screen.top += origin.y;
    screen.bottom += origin.y;
    std::vector<MenuItem> items = WithKeys(s, s.menu[static_cast<size_t>(b.popup)].items);
    HWND menu = PlatOpenPopupMenu(bar, items, screen, s.owner);
    if (!menu)
        return;
    s.menuWindow = menu;
    s.open = index;
    InvalidateButton(bar, s, index);
}

void OnDown(HWND bar, BarState& s, int x, int y) {
    int index = ButtonAt(s, x, y);
    if (index < 0 || s.buttons[static_cast<size_t>(index)].kind == Kind::Separator)
        return;
    if (s.buttons[static_cast<size_t>(index)].popup >= 0) {
        OpenMenu(bar, s, index);
        return;
    }
    s.pressed = index;
    s.pressedInside = true;
    SetCapture(bar);
    InvalidateButton(bar, s, index);
}

void OnMove(HWND bar, BarState& s, int x, int y) {
    if (s.pressed < 0)
        return;
    bool inside = ButtonAt(s, x, y) == s.pressed;
    if (inside != s.pressedInside) {
        s.pressedInside = inside;
        InvalidateButton(bar, s, s.pressed);
    }
}

void OnUp(HWND bar, BarState& s, int x, int y) {
    int index = std::exchange(s.pressed, -1);
    if (index < 0)
        return;
    if (GetCapture() == bar)
        ReleaseCapture();
    InvalidateButton(bar, s, index);
    // Posted, so the tap is over and the bar repainted before the owner acts,
    // which may well end the owner and this bar with it.
    if (ButtonAt(s, x, y) == index)
        PostMessageW(s.owner, WM_COMMAND,
                     MAKEWPARAM(s.buttons[static_cast<size_t>(index)].command, 0),
                     reinterpret_cast<LPARAM>(bar));
}

LRESULT ButtonText(const BarState& s, WPARAM command, LPWSTR out) {
    for (const Button& b : s.buttons)
        if (b.kind != Kind::Separator && b.command == command) {
            if (out)
                std::copy(b.label.c_str(), b.label.c_str() + b.label.size() + 1, out);
            return static_cast<LRESULT>(b.label.size());
        }
    return -1;
}

// --- The keyboard ----------------------------------------------------------------

// The menu-bar buttons come first.
int MenuBarButtons(const BarState& s) {
    int n = 0;
    while (n < static_cast<int>(s.buttons.size()) &&
           s.buttons[static_cast<size_t>(n)].kind == Kind::MenuBar)
        ++n;
    return n;
}

// Whether the owner can still be worked: shown and taking input.
bool OwnerWorks(const BarState& s) {
    return IsWindowVisible(s.owner) && IsWindowEnabled(s.owner);
}

// The keyboard moves onto a menu-bar button; a screen reader names it.
void Select(HWND bar, BarState& s, int index) {
    if (index == s.selected)
        return;
    InvalidateButton(bar, s, s.selected);
    s.selected = index;
    InvalidateButton(bar, s, index);
    PlatAnnounce(s.buttons[static_cast<size_t>(index)].label.c_str());
}

void LetGo(HWND bar, BarState& s) {
    if (!s.keys)
        return;
    s.keys = false;
    InvalidateButton(bar, s, std::exchange(s.selected, -1));
    CloseMenu(s);
}

// Closes the open pop-up and keeps the bar for the keyboard.
void CloseForKeys(BarState& s) {
    s.stepping = true;
    CloseMenu(s);
    s.stepping = false;
}

// The selected button's pop-up opened with its first item highlighted, as
// Down then highlights it; a button without one sends its command, as a tap
// does, and the bar is let go.
void Enter(HWND bar, BarState& s) {
    const Button& b = s.buttons[static_cast<size_t>(s.selected)];
    if (b.popup >= 0) {
        OpenMenu(bar, s, s.selected);
        if (s.menuWindow)
            SendMessageW(s.menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        return;
    }
    const WORD command = b.command;
    LetGo(bar, s);
    PostMessageW(s.owner, WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(bar));
}

// Left and Right, round the menu-bar buttons; an open pop-up gives way to
// the next button's.
void Step(HWND bar, BarState& s, int step) {
    const int n = MenuBarButtons(s);
    const int next = (s.selected + step + n) % n;
    const bool reopen = s.menuWindow != nullptr;
    if (reopen)
        CloseForKeys(s);
    Select(bar, s, next);
    if (reopen && s.buttons[static_cast<size_t>(next)].popup >= 0)
        Enter(bar, s);
}

// The button a letter starts entered, or of several the next selected;
// false when none starts with it.
bool Letter(HWND bar, BarState& s, WCHAR letter) {
    std::vector<int> matches;
    for (int i = 0; i < MenuBarButtons(s); ++i)
        if (const std::wstring& label = s.buttons[static_cast<size_t>(i)].label;
            !label.empty() && PlatMenuMnemonic(label) == letter)
            matches.push_back(i);
    if (matches.empty())
        return false;
    auto next = std::upper_bound(matches.begin(), matches.end(), s.selected);
    Select(bar, s, next == matches.end() ? matches.front() : *next);
    if (matches.size() == 1)
        Enter(bar, s);
    return true;
}

bool IsLetterOrDigit(WPARAM vk) {
    return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
}

void OnKey(HWND bar, BarState& s, WPARAM vk, LPARAM flags) {
    if (GetKeyState(VK_CONTROL) < 0)
        return; // no menu key goes with Ctrl
    switch (vk) {
    case VK_F10:
    case VK_APPS:
        if (!(flags & (LPARAM(KF_REPEAT) << 16)))
            LetGo(bar, s);
        return;
    case VK_ESCAPE:
        if (s.menuWindow)
            CloseForKeys(s);
        else
            LetGo(bar, s);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        Step(bar, s, vk == VK_LEFT ? -1 : 1);
        return;
    case VK_DOWN:
    case VK_RETURN:
        if (!s.menuWindow) {
            if (vk == VK_RETURN || s.buttons[static_cast<size_t>(s.selected)].popup >= 0)
                Enter(bar, s);
            return;
        }
        break;
    default:
        if (!s.menuWindow && IsLetterOrDigit(vk)) {
            Letter(bar, s, static_cast<WCHAR>(vk));
            return;
        }
        break;
    }
    if (s.menuWindow)
        SendMessageW(s.menuWindow, WM_KEYDOWN, vk, flags);
}

// A lone Alt let go again, asking for the menu bar the keyboard has.
bool IsKeyMenu(const MSG& m) {
    return m.message == WM_SYSCOMMAND && (m.wParam & 0xFFF0) == SC_KEYMENU;
}

// Until the keyboard lets the bar go, its keys are the menus' and whatever
// else comes is carried out as usual: the screen paints, timers run, taps land.
void RunKeys(HWND bar) {
    MSG msg;
    for (;;) {
        BarState* s = StateOf(bar);
        if (!s || !s->keys)
            return;
        if (!OwnerWorks(*s)) {
            LetGo(bar, *s);
            return;
        }
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            if ((s = StateOf(bar)))
                LetGo(bar, *s);
            return;
        }
        s = StateOf(bar);
        const bool held = s && s->keys;
        if (held && msg.message == WM_KEYDOWN) {
            OnKey(bar, *s, msg.wParam, msg.lParam);
        } else if (held && IsKeyMenu(msg)) {
            LetGo(bar, *s);
        } else if (!held || msg.message != WM_KEYUP) {
            // A tap while no pop-up holds the stylus lets the bar go and goes on.
            if (held && msg.message == WM_LBUTTONDOWN && !s->menuWindow)
                LetGo(bar, *s);
            DispatchMessageW(&msg);
        }
    }
}

LRESULT BarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam) {
    BarState* s = StateOf(bar);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_PAINT:
        Paint(bar);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills all of it
    case WM_LBUTTONDOWN:
        if (s)
            OnDown(bar, *s, x, y);
        return 0;
    case WM_MOUSEMOVE:
        if (s)
            OnMove(bar, *s, x, y);
        return 0;
    case WM_LBUTTONUP:
        if (s)
            OnUp(bar, *s, x, y);
        return 0;
    case WM_CANCELMODE:
        // The owner went under a modal window: a held button is let go unused.
        if (s && s->pressed >= 0)
            InvalidateButton(bar, *s, std::exchange(s->pressed, -1));
        return DefWindowProcW(bar, msg, wParam, lParam);
    case WM_EXITMENULOOP:
        if (s) {
            InvalidateButton(bar, *s, s->open);
            s->open = -1;
            s->menuWindow = nullptr;
            // Chosen from or closed by the stylus: the keyboard is done with the bar too.
            if (!s->stepping)
                LetGo(bar, *s);
        }
        return 0;
    case WM_MOVE:
    case WM_SIZE: // the device turned: a menu would hang where the bar was
        if (s) {
            CloseMenu(*s);
            Layout(bar, *s);
        }
        return 0;
    case TB_BUTTONCOUNT:
        return s ? static_cast<LRESULT>(s->buttons.size()) : 0;
    case TB_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!s || !out || wParam >= s->buttons.size())
            return FALSE;
        *out = s->buttons[wParam].rc;
        return TRUE;
    }
    case TB_GETBUTTONTEXTW:
        return s ? ButtonText(*s, wParam, reinterpret_cast<LPWSTR>(lParam)) : -1;
    case WM_NCDESTROY: {
        std::unique_ptr<BarState> owned(s);
        SetWindowLongPtrW(bar, GWLP_USERDATA, 0);
        return 0;
    }
    default:
        return DefWindowProcW(bar, msg, wParam, lParam);
    }
}

} // namespace

HWND PlatCreateCommandBar(HWND owner) {
    if (!IsWindow(owner))
        return nullptr;
    RECT rc = Plat().device.CommandBarRect();
    HWND bar =
        CreateWindowExW(WS_EX_NOACTIVATE, BAR_CLASS, L"", WS_POPUP | WS_VISIBLE, rc.left, rc.top,
                        rc.right - rc.left, rc.bottom - rc.top, owner, nullptr, nullptr, nullptr);
    if (!bar)
        return nullptr;
    auto state = std::make_unique<BarState>();
    state->owner = owner;
    SetWindowLongPtrW(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
    return bar;
}

bool PlatCommandBarInsertMenuBar(HWND bar, HINSTANCE module, UINT menuBarId, UINT bitmapId) {
    BarState* s = StateOf(bar);
    if (!s || menuBarId > 0xFFFF || bitmapId > 0xFFFF)
        return false;
    const ResourceEntry* res = PlatFindResource(module, RT_RCDATA, MAKEINTRESOURCE(menuBarId));
    MenuBarResource menuBar;
    if (!res || !ParseMenuBar(res->data, res->size, menuBar))
        return false;
    const ResourceEntry* menuRes = PlatFindResource(module, RT_MENU, MAKEINTRESOURCE(menuBar.menu));
    std::vector<MenuItem> menu;
    if (!menuRes || !ParseMenu(menuRes->data, menuRes->size, menu))
        return false;

    std::shared_ptr<Pictures> pictures;
    long long images = 0;
    for (const MenuBarButton& entry : menuBar.buttons)
        if (entry.image != I_IMAGENONE)
            images = std::max<long long>(images, entry.image + 1);
    if (bitmapId != 0xFFFF) {
        // Square pictures, as high as the bitmap.
        BitmapPtr bitmap(LoadBitmapW(module, MAKEINTRESOURCE(bitmapId)));
        BITMAP bm{};
        if (!bitmap || !GetObjectW(bitmap.get(), sizeof(bm), &bm))
            return false;
        pictures = MakePictures(std::move(bitmap), bm.bmHeight, bm.bmHeight, images);
        if (!pictures)
            return false;
    } else if (images > 0) {
        return false;
    }

    std::vector<Button> made;
    for (const MenuBarButton& entry : menuBar.buttons) {
        Button b;
        b.kind = Kind::MenuBar;
        b.command = entry.command;
        if (entry.popup != NOMENU) {
            if (entry.popup >= menu.size() || !menu[entry.popup].IsPopup())
                return false;
            b.popup = entry.popup;
        }
        if (entry.image != I_IMAGENONE) {
            b.pictures = pictures;
            b.image = entry.image;
        } else {
            LPCWSTR text = nullptr;
            int n = LoadStringW(module, entry.label, reinterpret_cast<LPWSTR>(&text), 0);
            if (n > 0 && text)
                b.label.assign(text, static_cast<size_t>(n));
        }
        made.push_back(std::move(b));
    }

    CloseMenu(*s);
    std::erase_if(s->buttons, [](const Button& b) { return b.kind == Kind::MenuBar; });
    s->buttons.insert(s->buttons.begin(), std::make_move_iterator(made.begin()),
                      std::make_move_iterator(made.end()));
    s->menu = std::move(menu);
    // The buttons have moved under a stylus that may be holding one.
    if (std::exchange(s->pressed, -1) >= 0 && GetCapture() == bar)
        ReleaseCapture();
    Layout(bar, *s);
    return true;
}

bool PlatCommandBarAddToolbar(HWND bar, HBITMAP pictures, int width, int height,
                              const std::vector<WORD>& commands) {
    BitmapPtr owned(pictures);
    BarState* s = StateOf(bar);
    if (!s)
        return false;
    long long images = std::count_if(commands.begin(), commands.end(), [](WORD c) { return c; });
    std::shared_ptr<Pictures> strip = MakePictures(std::move(owned), width, height, images);
    if (!strip)
        return false;
    int image = 0;
    for (WORD command : commands) {
        Button b;
        b.kind = command ? Kind::Tool : Kind::Separator;
        b.command = command;
        if (command) {
            b.pictures = strip;
            b.image = image++;
        }
        s->buttons.push_back(std::move(b));
    }
    Layout(bar, *s);
    return true;
}

HWND PlatCommandBarMenu(HWND bar) {
    BarState* s = StateOf(bar);
    return s ? s->menuWindow : nullptr;
}

void PlatCommandBarSetOtherKeys(HWND bar, std::vector<ACCEL> keys) {
    if (BarState* s = StateOf(bar))
        s->otherKeys = std::move(keys);
}

bool PlatCommandBarKeyMenu(HWND owner, WCHAR letter) {
    HWND bar = nullptr;
    for (HWND t : PlatWindows().topLevel)
        if (BarState* s = StateOf(t); s && s->owner == owner && IsWindowVisible(t))
            bar = t;
    BarState* s = StateOf(bar);
    if (!s || MenuBarButtons(*s) == 0 || !OwnerWorks(*s))
        return false;
    if (s->keys)
        return true;
    CloseMenu(*s); // one the stylus opened
    s->keys = true;
    if (!letter)
        Select(bar, *s, 0);
    else if (!Letter(bar, *s, static_cast<WCHAR>(std::towupper(letter)))) {
        LetGo(bar, *s);
        return false;
    }
    RunKeys(bar);
    return true;
}

WCHAR PlatMenuMnemonic(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return static_cast<WCHAR>(std::towupper(text[i + 1]));
        ++i;
    }
    return text.empty() ? 0 : static_cast<WCHAR>(std::towupper(text[0]));
}

void PlatRegisterCommandBar() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &BarProc;
    wc.lpszClassName = BAR_CLASS;
    RegisterClassW(&wc);
    PlatRegisterPopupMenu();
}
