// The current platform instance: made by the program's entry point or by a
// test, it owns the device and the state of each part of the platform.
#include "platform/core/Platform.h"

#include "platform/core/Backend.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/Rect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {
PlatformContext* g_current = nullptr;
// The instances made so far in this run.
std::uint32_t g_made = 0;
} // namespace

PlatformContext::PlatformContext(const DeviceOptions& options, IBackend& backendIn)
    : device(options), backend(backendIn), languages(options.languages) {
    if (g_current)
        throw std::logic_error("only one platform instance may exist at a time");
    m_serial = ++g_made;
    g_current = this;
    fileFolders = PlatDefaultFileFolders();
    MarkDirty(device.ScreenRect());
}

PlatformContext::~PlatformContext() {
    // Top part first: windows go while the class library and GDI still work.
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        if (*part)
            (*part)->Shutdown();
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        part->reset();
    g_current = nullptr;
}

void PlatformContext::MarkDirty(const RECT& rc) {
    RECT r = PlatIntersectRect(rc, device.ScreenRect());
    if (PlatIsRectEmpty(r))
        return;
    if (PlatIsRectEmpty(m_dirty)) {
        m_dirty = r;
        return;
    }
    m_dirty.left = std::min(m_dirty.left, r.left);
    m_dirty.top = std::min(m_dirty.top, r.top);
    m_dirty.right = std::max(m_dirty.right, r.right);
    m_dirty.bottom = std::max(m_dirty.bottom, r.bottom);
}

void PlatformContext::Present() {
    if (PlatIsRectEmpty(m_dirty))
        return;
    RECT dirty = m_dirty;
    m_dirty = RECT{0, 0, 0, 0};
    backend.Present(device.Screen(), dirty);
}

PlatformContext& Plat() {
    if (!g_current) {
        std::fputs("no platform instance is current\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool PlatIsActive() {
    return g_current != nullptr;
}
