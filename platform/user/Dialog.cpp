// Dialogs: the system's dialog class, dialog units, and making a dialog and
// its controls from a template in a module, with the focus on its first tab
// stop.
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/loader/Paths.h"
#include "platform/loader/ResourceFormats.h"
#include "platform/loader/Resources.h"
#include "platform/loader/WinBase.h"
#include "platform/user/Controls.h"
#include "platform/user/Speech.h"
#include "platform/user/WinUser.h"

namespace {

const wchar_t DIALOG_CLASS[] = L"Dialog";

// a * b / c rounded to the nearest whole number, halves away from zero; each
// of a dialog's positions and sizes is converted on its own, as on the handheld.
int MulDiv(int a, int b, int c) {
    long long n = static_cast<long long>(a) * b;
    long long q = (n >= 0 ? n + c / 2 : n - c / 2) / c;
    return static_cast<int>(q);
}

// A template's name as a message gives it: its number, or its name.
std::string DialogName(LPCWSTR name) {
    if (IS_INTRESOURCE(name))
        return std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return PlatToUtf8(name, std::wcslen(name));
}

// The first of the dialog's controls, in template order, that takes the
// focus by Tab.
HWND FirstTabStop(HWND dialog) {
    const LONG wanted = WS_TABSTOP | WS_VISIBLE;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLongW(c, GWL_STYLE) & (wanted | WS_DISABLED)) == wanted)
            return c;
    return nullptr;
}

} // namespace

// The 96-DPI pixels are scaled like every other length, so that at 192 DPI a
// dialog is exactly twice its 96-DPI self.
int PlatDialogUnitsToX(int dlu) {
    return Plat().device.Scale(MulDiv(dlu, 7, 4));
}

int PlatDialogUnitsToY(int dlu) {
    return Plat().device.Scale(MulDiv(dlu, 14, 8));
}

LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: {
        auto hdc = reinterpret_cast<HDC>(wParam);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(hdc, &rc, brush ? brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return 1;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_CLOSE:
        PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

void PlatRegisterDialog() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefDlgProcW;
    wc.lpszClassName = DIALOG_CLASS;
    RegisterClassW(&wc);
}

HWND PlatCreateDialog(HINSTANCE instance, LPCWSTR templateName, HWND owner) {
    const ResourceEntry* res = PlatFindResource(instance, RT_DIALOG, templateName);
    DialogTemplate dt;
    if (!res || !ParseDialogTemplate(res->data, res->size, dt))
        return nullptr;

    bool child = (dt.style & WS_CHILD) != 0;
    int x = PlatDialogUnitsToX(dt.x), y = PlatDialogUnitsToY(dt.y);
    RECT rc{x, y, x + PlatDialogUnitsToX(dt.cx), y + PlatDialogUnitsToY(dt.cy)};
    if (!child && (dt.style & WS_CAPTION) == WS_CAPTION)
        rc = Plat().device.WorkArea();

    // Shown only once it is complete, so its first paint sees every control.
    DWORD style = dt.style & ~static_cast<DWORD>(WS_VISIBLE);
    LPCWSTR cls = dt.className.empty() ? DIALOG_CLASS : dt.className.c_str();
    HWND hwnd =
        CreateWindowExW(dt.exStyle, cls, dt.caption.c_str(), style, rc.left, rc.top,
                        rc.right - rc.left, rc.bottom - rc.top, owner, nullptr, instance, nullptr);
    if (!hwnd)
        return nullptr;

    HFONT font = PlatDefaultFont();
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const DialogItem& item : dt.items) {
        int x = PlatDialogUnitsToX(item.x), y = PlatDialogUnitsToY(item.y);
        int cx = PlatDialogUnitsToX(item.cx), cy = PlatDialogUnitsToY(item.cy);
        HWND ctl = CreateWindowExW(item.exStyle, item.className.c_str(), item.text.c_str(),
                                   item.style | WS_CHILD, x, y, cx, cy, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id)),
                                   instance, nullptr);
        if (ctl) {
            SendMessageW(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            continue;
        }
        // As on the handheld, a control that cannot be made fails the
        // dialog, unless its template accepts a dialog without it.
        PlatReportProblem("cannot make control " + std::to_string(item.id) + " (class \"" +
                          PlatToUtf8(item.className.c_str(), item.className.size()) +
                          "\") of dialog " + DialogName(templateName));
        if (!(dt.style & DS_NOFAILCREATE)) {
            DestroyWindow(hwnd);
            return nullptr;
        }
    }
    // The first tab stop takes the focus, unless the dialog's set-up returns
    // FALSE, having put it where it wants.
    HWND first = FirstTabStop(hwnd);
    if (SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && first &&
        IsWindow(first))
        SetFocus(first);
    if (!IsWindow(hwnd))
        return nullptr;
    // The shell sizes a full-screen dialog once it is set up, so the dialog
    // lays itself out knowing its screen.
    if (!child && (dt.style & WS_CAPTION) == WS_CAPTION)
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(rc.right - rc.left, rc.bottom - rc.top));
    if (IsWindow(hwnd) && (dt.style & WS_VISIBLE)) {
        ShowWindow(hwnd, SW_SHOW);
        // A dialog to be worked from the keyboard is said as it opens; the
        // game's board, without a tab stop, speaks for itself.
        if (first)
            PlatAnnounceDialog(hwnd);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}
