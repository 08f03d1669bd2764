// What the end-to-end test programs share: the desktop backend and the
// platform made from the command line's device options, reporting failures
// under the program's name, the window over the device's work area, its
// painting in one colour and its reports of taps, and the message loop that
// runs until that window has gone.
#pragma once

#include "platform/Win32.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Device.h"
#include "platform/core/Platform.h"

#include <cstdio>
#include <exception>
#include <string>

// Runs `run` on the desktop backend and a platform of the options given; 2
// for bad options, 1 when it throws.
inline int RunSmokeProgram(const char* name, int argc, char** argv,
                           int (*run)(SdlBackend& backend, PlatformContext& plat)) {
    // The test reads the reports as they come.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    DeviceOptions options;
    std::string error;
    if (!ParseDeviceOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 2;
    }
    try {
        SdlBackend backend(options);
        PlatformContext plat(options, backend);
        return run(backend, plat);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

// Reports the screen the test sees ("screen W H zoom Z bar B") and opens a
// visible window of a new class over the work area; null if it cannot.
inline HWND OpenSmokeWindow(const Device& device, int zoom, WNDPROC proc, const wchar_t* className,
                            const wchar_t* title) {
    std::printf("screen %d %d zoom %d bar %d\n", device.Width(), device.Height(), zoom,
                device.BarHeight());
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    if (!RegisterClassW(&wc))
        return nullptr;
    RECT work = device.WorkArea();
    return CreateWindowExW(0, className, title, WS_VISIBLE, work.left, work.top,
                           work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                           nullptr, nullptr);
}

// A smoke window's WM_PAINT: the whole client area in one colour, which the
// test looks for in its screenshots.
inline void PaintSmokeWindow(HWND hwnd, COLORREF colour) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
}

// Reports a button message's point in client coordinates ("tap X Y").
inline void ReportTap(LPARAM lParam) {
    std::printf("tap %d %d\n", GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

// What a smoke window's procedure leaves to this: the window's end ends the
// program (the platform's default for WM_CLOSE destroys the window), and the
// rest has default processing.
inline LRESULT SmokeDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Dispatches messages until WM_QUIT; returns its exit code.
inline int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    return static_cast<int>(msg.wParam);
}
