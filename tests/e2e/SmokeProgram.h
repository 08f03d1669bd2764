// What the end-to-end test programs share: reading the device's options from
// the command line, reporting failures under the program's name, and the
// message loop that runs until the window has gone.
#pragma once

#include "window/platform/Device.h"
#include "window/platform/Win32.h"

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

// Dispatches messages until WM_QUIT; returns its exit code.
inline int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    return static_cast<int>(msg.wParam);
}
