// Start-up of the desktop program, timed from outside as a whole process: it
// opens the SDL backend and the platform with one window over the work area,
// as the game's first screen does, and exits right after that window's first
// frame has been presented. Run it under an X server (Xvfb) with a
// whole-process timer such as /usr/bin/time -v; it prints nothing.
#include "platform/Win32.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Device.h"
#include "platform/core/Platform.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// Asks the program to quit once the first frame is on the desktop.
class FirstFrameBackend : public SdlBackend {
public:
    using SdlBackend::SdlBackend;
    void Present(SDL_Surface* screen, const RECT& dirty) override {
        SdlBackend::Present(screen, dirty);
        PostQuitMessage(0);
    }
};

LRESULT StartupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    if (HDC hdc = BeginPaint(hwnd, &ps)) {
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
        FillRect(hdc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
    }
    return 0;
}

int Run(DeviceOptions& options) {
    FirstFrameBackend backend(options);
    PlatformContext plat(options, backend);
    WNDCLASSW wc{};
    wc.lpfnWndProc = StartupProc;
    wc.lpszClassName = L"Startup";
    RECT work = plat.device.WorkArea();
    if (!RegisterClassW(&wc) ||
        !CreateWindowExW(0, L"Startup", L"Zelvane 21", WS_VISIBLE, work.left, work.top,
                         work.right - work.left, work.bottom - work.top, nullptr, nullptr, nullptr,
                         nullptr))
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    return static_cast<int>(msg.wParam);
}

} // namespace

int main(int argc, char** argv) {
    DeviceOptions options;
    std::string error;
    if (!ParseDeviceOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "sdl_startup: %s\n", error.c_str());
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sdl_startup: %s\n", e.what());
        return 1;
    }
}
