// The end-to-end test's program: the desktop backend and the platform with
// one window over the work area, painted in a known colour. It reports on its
// standard output the taps, keys and sizes its window gets, and ends when that
// window is closed, as the game does.
#include "platform/Win32.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Device.h"
#include "platform/core/Platform.h"
#include "tests/e2e/SmokeProgram.h"

#include <cstdio>

namespace {

// The colour the test looks for in its screenshots, which reads it from here.
const COLORREF SMOKE_COLOUR = RGB(0x20, 0xA0, 0x60);

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(SMOKE_COLOUR);
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
}

LRESULT SmokeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_LBUTTONUP:
        std::printf("tap %d %d\n", GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_KEYDOWN:
        std::printf("key %u\n", static_cast<unsigned>(wParam));
        return 0;
    case WM_SIZE:
        std::printf("size %d %d\n", LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DESTROY: // the platform's default for WM_CLOSE destroys the window
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

int Run(DeviceOptions& options) {
    SdlBackend backend(options);
    PlatformContext plat(options, backend);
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
