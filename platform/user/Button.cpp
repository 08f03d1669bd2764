// The system's push button (class "Button", BS_PUSHBUTTON and
// BS_DEFPUSHBUTTON), drawn as the message box draws its buttons: grey with a
// dark frame, blue while pressed or focused, the default button with a frame
// twice as thick. A tap released on it, or Space or Enter while it has the
// focus, sends its parent WM_COMMAND with BN_CLICKED.
#include "platform/core/Platform.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/Controls.h"
#include "platform/user/ShellColours.h"
#include "platform/user/WinUser.h"

#include <string>

namespace {

bool IsDefault(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
}

// The pressed state lives in the window's user data, the only state it has.
bool Pressed(HWND hwnd) {
    return GetWindowLongPtrW(hwnd, GWLP_USERDATA) != 0;
}

void SetPressed(HWND hwnd, bool pressed) {
    if (Pressed(hwnd) == pressed)
        return;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, pressed ? 1 : 0);
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return PlatPtInRect(rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

void Click(HWND hwnd) {
    const int id = GetDlgCtrlID(hwnd);
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    const std::wstring text = PlatWindowText(hwnd);
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    const int frame = Plat().device.Scale(IsDefault(hwnd) ? 2 : 1);
    PlatDrawButtonFace(hdc, rc, text, font ? font : PlatDefaultFont(),
                       Pressed(hwnd) || GetFocus() == hwnd, frame);
    EndPaint(hwnd, &ps);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        SetPressed(hwnd, false);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | (IsDefault(hwnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        SetCapture(hwnd);
        SetPressed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd)
            SetPressed(hwnd, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            ReleaseCapture();
            SetPressed(hwnd, false);
            if (Inside(hwnd, lParam))
                Click(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            SetPressed(hwnd, true);
            return 0;
        }
        if (wParam == VK_RETURN) {
            Click(hwnd);
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && Pressed(hwnd)) {
            SetPressed(hwnd, false);
            Click(hwnd);
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void PlatDrawButtonFace(HDC hdc, const RECT& rc, const std::wstring& text, HFONT font, bool blue,
                        int frame) {
    PlatFillSolid(hdc, rc, PLAT_ALERT_FRAME);
    PlatFillSolid(hdc, RECT{rc.left + frame, rc.top + frame, rc.right - frame, rc.bottom - frame},
                  blue ? PLAT_NAV_BLUE : PLAT_FACE_GREY);
    PlatSelection selected(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, blue ? PLAT_SHELL_TEXT_ON_BLUE : PLAT_SHELL_TEXT);
    RECT box = rc;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PlatRegisterButton() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ButtonProc;
    wc.lpszClassName = L"Button";
    RegisterClassW(&wc);
}
