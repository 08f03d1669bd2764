// What the end-to-end test programs share: reading the device's options from
// the command line, reporting failures under the program's name, the window
// over the device's work area, and the message loop that runs until that
// window has gone.
#pragma once

#include "platform/Win32.h"
#include "platform/core/Device.h"

#include <cstdio>
#include <exception>
#include <string>

// Runs `run` on the options given; 2 for bad options, 1 when it throws.
inline int RunSmokeProgram(const char* name, int argc, char** argv,
                           int (*run)(DeviceOptions& options)) {
    // The test reads the reports as they come.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    DeviceOptions options;
    std::string error;
    if (!ParseDeviceOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 2;
    }
    try {
        return run(options);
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

// Dispatches messages until WM_QUIT; returns its exit code.
inline int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    return static_cast<int>(msg.wParam);
}
