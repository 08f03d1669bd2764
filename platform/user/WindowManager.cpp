// Window classes and windows: creation and destruction, the tree of parents
// and children, rectangles and coordinates, texts, styles, focus and capture,
// and default processing. Hit-testing, the visible region and which window
// takes input are in HitTest.cpp, VisibleRegion.cpp and ModalPolicy.cpp.
#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "platform/core/Rect.h"
#include "platform/core/Utf8.h"
#include "platform/gdi/WinGdi.h"
#include "platform/loader/ResourceFormats.h"
#include "platform/user/CommandBar.h"
#include "platform/user/Controls.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowHooks.h"
#include "platform/user/WindowInternal.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <utility>

namespace {

std::wstring ClassKey(LPCWSTR name) {
    std::wstring key;
    for (; name && *name; ++name)
        key += static_cast<wchar_t>(std::towupper(*name));
    return key;
}

void RemoveFrom(std::vector<HWND>& list, HWND hwnd) {
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

const LPARAM NO_MENU_BAR = -1;

// What a key pressed asks of the window's menu bar, as WM_SYSCOMMAND
// SC_KEYMENU's lParam: 0 for F10 (without Ctrl or Alt, which the desktop
// keeps) and the Menu key, the letter or digit typed with Alt; NO_MENU_BAR
// for any other key, or one held down.
LPARAM MenuBarRequest(WPARAM vk, LPARAM flags) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    if (flags & (LPARAM(KF_REPEAT) << 16))
        return NO_MENU_BAR;
    if ((vk == VK_F10 && !ctrl && !alt) || vk == VK_APPS)
        return 0;
    if (alt && !ctrl && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
        return static_cast<LPARAM>(vk);
    return NO_MENU_BAR;
}

HWND TopLevelOf(const Window& w) {
    const Window* top = &w;
    while (top->parent)
        if (!(top = PlatWindow(top->parent)))
            return nullptr;
    return top->handle;
}

} // namespace

WindowState::WindowState()
    : windows(PlatHandleKind::Window, Plat().Serial()),
      accelerators(PlatHandleKind::Accelerators, Plat().Serial()) {}

void WindowState::Start() {
    PlatRegisterDialog();
    PlatRegisterStatic();
    PlatRegisterButton();
    PlatRegisterCommandBar();
}

void WindowState::Shutdown() {
    while (!topLevel.empty())
        DestroyWindow(topLevel.back());
}

WindowState& PlatWindows() {
    return Plat().PartState<WindowState>();
}

Window* PlatWindow(HWND hwnd) {
    if (!hwnd || !PlatIsActive())
        return nullptr;
    return PlatWindows().windows.Find(hwnd);
}

POINT PlatClientOrigin(const Window& w) {
    RECT r = PlatWindowScreenRect(w);
    return POINT{r.left, r.top};
}

RECT PlatWindowScreenRect(const Window& w) {
    RECT r = w.rect;
    if (Window* p = PlatWindow(w.parent)) {
        POINT o = PlatClientOrigin(*p);
        r.left += o.x;
        r.right += o.x;
        r.top += o.y;
        r.bottom += o.y;
    }
    return r;
}

bool PlatIsShown(const Window& w) {
    for (const Window* p = &w; p; p = PlatWindow(p->parent))
        if (!(p->style & WS_VISIBLE))
            return false;
    return true;
}

void PlatHookNextCreate(PlatCreateHook hook) {
    PlatWindows().createHook = hook;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || !*wc->lpszClassName)
        return 0;
    std::wstring key = ClassKey(wc->lpszClassName);
    auto& classes = PlatWindows().classes;
    if (classes.count(key))
        return 0;
    WindowClass& cls = classes[key];
    cls.name = wc->lpszClassName;
    cls.proc = wc->lpfnWndProc;
    cls.background = wc->hbrBackground;
    cls.style = wc->style;
    return static_cast<ATOM>(classes.size());
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     LPVOID param) {
    WindowState& ws = PlatWindows();
    auto cls = ws.classes.find(ClassKey(className));
    if (cls == ws.classes.end())
        return nullptr;
    Window* parentWnd = PlatWindow(parent);
    if ((style & WS_CHILD) && !parentWnd)
        return nullptr;

    Window w;
    w.cls = &cls->second;
    w.proc = cls->second.proc;
    w.style = style;
    w.exStyle = exStyle;
    w.instance = instance;
    w.text = windowName ? windowName : L"";
    w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (style & WS_CHILD) {
        w.parent = parent;
        w.id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
    } else {
        w.owner = parentWnd ? parent : nullptr;
    }
    HWND hwnd = ws.windows.Add(std::move(w));
    if (!hwnd)
        return nullptr;
    ws.windows.Find(hwnd)->handle = hwnd;
    if (style & WS_CHILD)
        parentWnd->children.push_back(hwnd);
    else
        ws.topLevel.push_back(hwnd);

    if (auto hook = std::exchange(ws.createHook, nullptr))
        hook(hwnd);

    CREATESTRUCTW cs{
        param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!PlatWindow(hwnd))
        return nullptr;
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if (Window* created = PlatWindow(hwnd); created && (created->style & WS_VISIBLE)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        if (!(created->style & WS_CHILD))
            PlatAnnounceActiveWindow();
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return FALSE;
    WindowState& ws = PlatWindows();
    RECT screen = PlatWindowScreenRect(*w);
    bool shown = PlatIsShown(*w);

    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    // Owned windows go with their owner, children with their parent.
    for (HWND t : std::vector<HWND>(ws.topLevel))
        if (Window* o = PlatWindow(t); o && o->owner == hwnd)
            DestroyWindow(t);
    if (Window* self = PlatWindow(hwnd))
        for (HWND c : std::vector<HWND>(self->children))
            DestroyWindow(c);

    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    w = PlatWindow(hwnd);
    if (!w)
        return TRUE;
    if (Window* p = PlatWindow(w->parent))
        RemoveFrom(p->children, hwnd);
    RemoveFrom(ws.topLevel, hwnd);
    PlatRemoveWindowTimers(hwnd);
    if (ws.capture == hwnd)
        ws.capture = nullptr;
    if (ws.focus == hwnd)
        ws.focus = nullptr;
    bool topLevel = !(w->style & WS_CHILD);
    ws.windows.Remove(hwnd);
    if (shown)
        PlatExposeScreen(screen);
    if (topLevel)
        PlatAnnounceActiveWindow();
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return PlatWindow(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = PlatWindow(hwnd);
    return w && PlatIsShown(*w);
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = cmd != SW_HIDE;
    if (show == static_cast<bool>(wasVisible))
        return wasVisible;
    SendMessageW(hwnd, WM_SHOWWINDOW, show, 0);
    if (!(w = PlatWindow(hwnd)))
        return wasVisible;
    RECT screen = PlatWindowScreenRect(*w);
    if (show) {
        w->style |= WS_VISIBLE;
        PlatExposeScreen(screen);
    } else {
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        w->invalid.Clear();
        PlatExposeScreen(screen);
    }
    if (!(w->style & WS_CHILD))
        PlatAnnounceActiveWindow();
    return wasVisible;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        if (value)
            w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    case GWLP_ID:
        w->id = static_cast<int>(value);
        break;
    case GWL_STYLE:
        w->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        break;
    default:
        return 0;
    }
    return old;
}

LONG GetWindowLongW(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

HWND GetParent(HWND hwnd) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return nullptr;
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return nullptr;
    if (relation == GW_OWNER)
        return w->owner;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    Window* p = PlatWindow(w->parent);
    const std::vector<HWND>& sibs = p ? p->children : PlatWindows().topLevel;
    auto it = std::find(sibs.begin(), sibs.end(), hwnd);
    if (relation == GW_HWNDNEXT)
        return it + 1 < sibs.end() ? *(it + 1) : nullptr;
    if (relation == GW_HWNDPREV)
        return it > sibs.begin() ? *(it - 1) : nullptr;
    return nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = PlatWindow(dialog);
    if (!w)
        return nullptr;
    for (HWND c : w->children)
        if (Window* child = PlatWindow(c); child && child->id == id)
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = PlatWindow(hwnd);
    return w ? w->id : 0;
}

HWND GetFocus() {
    return PlatWindow(PlatWindows().focus) ? PlatWindows().focus : nullptr;
}

HWND SetFocus(HWND hwnd) {
    WindowState& ws = PlatWindows();
    HWND old = GetFocus();
    if (hwnd && !PlatWindow(hwnd))
        return nullptr;
    if (old == hwnd)
        return old;
    ws.focus = hwnd;
    if (old)
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd)
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND SetCapture(HWND hwnd) {
    WindowState& ws = PlatWindows();
    HWND old = GetCapture();
    ws.capture = PlatWindow(hwnd) ? hwnd : nullptr;
    return old;
}

BOOL ReleaseCapture() {
    PlatWindows().capture = nullptr;
    return TRUE;
}

HWND GetCapture() {
    return PlatWindow(PlatWindows().capture) ? PlatWindows().capture : nullptr;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!PlatWindow(hwnd))
        return FALSE;
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE
                                                                                          : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = 0;
    if (!PlatWindow(hwnd))
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    return PlatWindow(hwnd) ? static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

std::wstring PlatWindowText(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), n + 1)));
    return text;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = PlatWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = PlatWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = PlatWindowScreenRect(*w);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return FALSE;
    width = std::max(width, 0);
    height = std::max(height, 0);
    RECT old = w->rect;
    RECT oldScreen = PlatWindowScreenRect(*w);
    w->rect = RECT{x, y, x + width, y + height};
    bool moved = old.left != x || old.top != y;
    bool resized = old.right - old.left != width || old.bottom - old.top != height;
    if (repaint && PlatIsShown(*w)) {
        // What the window left, and all of where it is now.
        PlatExposeScreen(oldScreen);
        PlatExposeScreen(PlatWindowScreenRect(*w));
    }
    if (moved)
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if (resized)
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    Window* w = PlatWindow(hwnd);
    if (!w || !pt)
        return FALSE;
    POINT o = PlatClientOrigin(*w);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    Window* w = PlatWindow(hwnd);
    if (!w || !pt)
        return FALSE;
    POINT o = PlatClientOrigin(*w);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_ERASEBKGND:
        if (!w->cls->background)
            return 0;
        {
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect(reinterpret_cast<HDC>(wParam), &rc, w->cls->background);
        }
        return 1;
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // The active window's caption heads the screen; an owner's may name the program.
        if (!(w->style & WS_CHILD))
            PlatAnnounceActiveWindow();
        return TRUE;
    case WM_GETTEXT: {
        auto size = static_cast<size_t>(wParam);
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        if (!out || size == 0)
            return 0;
        size_t n = std::min(size - 1, w->text.size());
        std::copy_n(w->text.begin(), n, out);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETICON: {
        int which = wParam == ICON_BIG ? ICON_BIG : ICON_SMALL;
        HICON old = w->icons[which];
        w->icons[which] = reinterpret_cast<HICON>(lParam);
        if (which == ICON_BIG && !(w->style & WS_CHILD))
            Plat().backend.IconChanged(PlatIconImage(w->icons[which], 32));
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F1) {
            HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, w->id, hwnd, 0, POINT{0, 0}};
            SendMessageW(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        } else if (LPARAM request = MenuBarRequest(wParam, lParam); request != NO_MENU_BAR) {
            // The menu bar is the top-level window's, whichever of its windows has the focus.
            SendMessageW(TopLevelOf(*w), WM_SYSCOMMAND, SC_KEYMENU, request);
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU)
            PlatCommandBarKeyMenu(hwnd, static_cast<WCHAR>(lParam));
        return 0;
    case WM_HELP:
        // Passed up to the parent, or to the owner of a top-level window.
        if (HWND up = w->parent ? w->parent : w->owner)
            return SendMessageW(up, WM_HELP, wParam, lParam);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        auto hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, RGB(0, 0, 0));
        SetBkColor(hdc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    default:
        return 0;
    }
}
