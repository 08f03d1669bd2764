// The system's static control: a label that draws its text in the colours
// and on the brush its parent returns for WM_CTLCOLORSTATIC, and lets taps
// through to the parent unless it has SS_NOTIFY.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/Controls.h"
#include "platform/user/WinUser.h"

#include <string>

namespace {

UINT TextFormat(DWORD style) {
    UINT format = DT_LEFT;
    switch (style & 0x3) {
    case SS_CENTER:
        format = DT_CENTER;
        break;
    case SS_RIGHT:
        format = DT_RIGHT;
        break;
    default:
        break;
    }
    // SS_CENTERIMAGE centres a single line vertically; otherwise lines wrap.
    return format | ((style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK);
}

// The control's text in its font, or the default font.
void DrawLabel(HWND hwnd, HDC hdc, RECT rc) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    PlatSelection selected(hdc, font ? font : PlatDefaultFont());
    const std::wstring text = PlatWindowText(hwnd);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc,
              TextFormat(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE))));
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HWND parent = GetParent(hwnd);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(parent ? parent : hwnd, WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(hdc),
                                                       reinterpret_cast<LPARAM>(hwnd)));
    if (!brush)
        brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(hdc, &rc, brush);
    DrawLabel(hwnd, hdc, rc);
    EndPaint(hwnd, &ps);
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills the background with the parent's brush
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    case WM_NCHITTEST:
        if (!(GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY))
            return HTTRANSPARENT;
        return HTCLIENT;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void PlatRegisterStatic() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &StaticProc;
    wc.lpszClassName = L"Static";
    RegisterClassW(&wc);
}
