// The end-to-end test's program: the desktop backend and the platform with
// one window over the work area, painted in a known colour. It reports on its
// standard output the taps, keys and sizes its window gets, and ends when that
// window is closed, as the game does.
#include "platform/Win32.h"
#include "tests/e2e/SmokeProgram.h"

#include <cstdio>

namespace {

// The colour the test looks for in its screenshots, which reads it from here.
const COLORREF SMOKE_COLOUR = RGB(0x20, 0xA0, 0x60);

LRESULT SmokeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        PaintSmokeWindow(hwnd, SMOKE_COLOUR);
        return 0;
    case WM_LBUTTONUP:
        ReportTap(lParam);
        return 0;
    case WM_KEYDOWN:
        std::printf("key %u\n", static_cast<unsigned>(wParam));
        return 0;
    case WM_SIZE:
        std::printf("size %d %d\n", LOWORD(lParam), HIWORD(lParam));
        return 0;
    default:
        return SmokeDefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int Run(SdlBackend& backend, PlatformContext& plat) {
    if (!OpenSmokeWindow(plat.device, backend.PlainZoom(), SmokeProc, L"Smoke", L"Zelvane smoke")) {
        std::fputs("sdl_smoke: cannot create the window\n", stderr);
        return 1;
    }
    return RunMessageLoop();
}

} // namespace

int main(int argc, char** argv) {
    return RunSmokeProgram("sdl_smoke", argc, argv, &Run);
}
