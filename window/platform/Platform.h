// The one platform instance: the device, its backend, and the state of the
// window manager and of GDI. The system functions of Win32.h work on the
// instance that is current; the program's entry point or a test makes it.
#pragma once

#include "window/platform/Device.h"
#include "window/platform/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IBackend;

struct WindowState;
struct WindowStateDeleter {
    void operator()(WindowState* state) const;
};
struct GdiState;
struct GdiStateDeleter {
    void operator()(GdiState* state) const;
};
struct ModuleState;
struct ModuleStateDeleter {
    void operator()(ModuleState* state) const;
};

// Starts a program with the given argument vector, without a shell; true when it started.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;

class PlatformContext {
public:
    PlatformContext(const DeviceOptions& options, IBackend& backend);
    ~PlatformContext();
    PlatformContext(const PlatformContext&) = delete;
    PlatformContext& operator=(const PlatformContext&) = delete;

    Device device;
    IBackend& backend;
    std::unique_ptr<GdiState, GdiStateDeleter> gdi;
    std::unique_ptr<WindowState, WindowStateDeleter> windows;
    std::unique_ptr<ModuleState, ModuleStateDeleter> modules;

    // Where the program's own files are looked up: its folder, then the install's data folder.
    std::string programFolder;
    std::string dataFolder;
    // Starts the desktop's URL opener; replaced in tests.
    ProcessLauncher launcher;

    // Screen pixels changed since the last presentation.
    void MarkDirty(const RECT& rc);
    // Shows what changed, if anything.
    void Present();

private:
    RECT m_dirty{0, 0, 0, 0};
};

// The current instance; exactly one exists while the program or a test runs.
PlatformContext& Plat();
bool PlatIsActive();
