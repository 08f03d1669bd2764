// The menu end-to-end test's program: the desktop backend with a white
// window over the work area and the game's command bar under it, made from
// the game's own resources (its menu bar and the toolbar for the density).
// It reports on its standard output where the bar's buttons are (again after
// each move of the bar), each menu that opens with its items and its closing,
// the commands its window gets and any tap that reaches that window. It ends
// when the window is closed.
#include "platform/Win32.h"
#include "platform/afx/AfxCommandBar.h"
#include "platform/user/CommandBar.h"
#include "res/resource.h"
#include "tests/e2e/SmokeProgram.h"

#include <cstdio>

namespace {

const UINT_PTR WATCH_TIMER = 1;
const UINT WATCH_MS = 50;
// The window under the bar, unlike the bar and its menus.
const COLORREF WINDOW_WHITE = RGB(0xFF, 0xFF, 0xFF);

// What the watch last reported; the window holds it in its user data.
struct Watch {
    HWND bar = nullptr;
    RECT barRect{0, 0, 0, 0};
    HWND menu = nullptr;
};

void PrintRect(const char* what, int index, const RECT& r) {
    std::printf("%s %d %d %d %d %d\n", what, index, static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom));
}

// Reports the bar's buttons when the bar has moved, and a menu when one opens or closes.
void WatchBar(Watch& watch) {
    RECT rc{};
    if (!GetWindowRect(watch.bar, &rc))
        return;
    if (rc.left != watch.barRect.left || rc.top != watch.barRect.top ||
        rc.right != watch.barRect.right || rc.bottom != watch.barRect.bottom) {
        watch.barRect = rc;
        auto count = static_cast<int>(SendMessageW(watch.bar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            RECT b{};
            SendMessageW(watch.bar, TB_GETITEMRECT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&b));
            PrintRect("button", i,
                      RECT{b.left + rc.left, b.top + rc.top, b.right + rc.left, b.bottom + rc.top});
        }
        PrintRect("bar", count, rc);
    }
    HWND menu = PlatCommandBarMenu(watch.bar);
    if (menu == watch.menu)
        return;
    watch.menu = menu;
    if (!menu) {
        std::puts("menu closed");
        return;
    }
    RECT item{};
    int count = 0;
    while (PlatPopupMenuItemRect(menu, count, item))
        PrintRect("item", count++, item);
    std::printf("menu open %d\n", count);
}

LRESULT SmokeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        PaintSmokeWindow(hwnd, WINDOW_WHITE);
        return 0;
    case WM_COMMAND:
        std::printf("command %u\n", static_cast<unsigned>(LOWORD(wParam)));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        ReportTap(lParam);
        return 0;
    case WM_TIMER:
        if (auto* watch = reinterpret_cast<Watch*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            WatchBar(*watch);
        return 0;
    default:
        return SmokeDefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int Run(SdlBackend& backend, PlatformContext& plat) {
    const Device& device = plat.device;
    HWND hwnd =
        OpenSmokeWindow(device, backend.PlainZoom(), SmokeProc, L"MenuSmoke", L"Zelvane menus");
    CCeCommandBar bar;
    if (!hwnd || !bar.Create(CWnd::FromHandle(hwnd)) || !bar.InsertMenuBar(IDR_MENUBAR) ||
        !bar.LoadToolBar(device.Dpi() >= 192 ? IDR_TOOLBAR_HIRES : IDR_TOOLBAR)) {
        std::fputs("menu_smoke: cannot make the window and its command bar\n", stderr);
        return 1;
    }
    Watch watch;
    watch.bar = bar.m_hWnd;
    WatchBar(watch);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&watch));
    SetTimer(hwnd, WATCH_TIMER, WATCH_MS, nullptr);
    return RunMessageLoop();
}

} // namespace

int main(int argc, char** argv) {
    return RunSmokeProgram("menu_smoke", argc, argv, &Run);
}
