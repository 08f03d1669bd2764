// Which window takes input: the active window (the topmost shown, enabled
// top-level window that may be activated), enabling and disabling windows, as
// a modal window does to its owner, and what a disabled owner's windows are
// refused while the modal window is up.
#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

namespace {

// Whether the window is `top` or lies under it: a child or an owned window, at any depth.
bool BelongsTo(HWND hwnd, HWND top) {
    for (Window* w = PlatWindow(hwnd); w; w = PlatWindow(w->parent ? w->parent : w->owner))
        if (w->handle == top)
            return true;
    return false;
}

// The window the desktop names the program after, as a taskbar names an
// application: the first owner of the topmost shown window that may be
// activated, whether or not a modal window disables it meanwhile. So a
// message box or a dialog the program's window owns leaves the name as it
// is; the device's navigation bar shows the active window's own caption.
Window* ApplicationWindow() {
    auto& tops = PlatWindows().topLevel;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = PlatWindow(*it);
        if (!w || !(w->style & WS_VISIBLE) || (w->exStyle & WS_EX_NOACTIVATE))
            continue;
        while (Window* owner = PlatWindow(w->owner))
            w = owner;
        return w;
    }
    return nullptr;
}

} // namespace

HWND PlatActiveWindow() {
    auto& tops = PlatWindows().topLevel;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        // Bars that never take the focus (the command bar) are passed over.
        if (Window* w = PlatWindow(*it); w && (w->style & WS_VISIBLE) &&
                                         !(w->style & WS_DISABLED) &&
                                         !(w->exStyle & WS_EX_NOACTIVATE))
            return *it;
    return nullptr;
}

bool PlatTakesInput(const Window& top) {
    if (top.style & WS_DISABLED)
        return false; // a window under a modal one takes no taps
    // Nor do the bars and menus of such a window, but for the modal window itself.
    Window* owner = PlatWindow(top.owner);
    return !(owner && (owner->style & WS_DISABLED) && top.handle != PlatActiveWindow());
}

// Between the program's windows, while none shows, the name stays.
void PlatAnnounceActiveWindow() {
    if (Window* w = ApplicationWindow())
        Plat().backend.TitleChanged(PlatToUtf8(w->text.data(), w->text.size()).c_str());
    PlatWindows().shellDirty = true;
}

HWND GetActiveWindow() {
    return PlatActiveWindow();
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = PlatWindow(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable == !wasDisabled)
        return wasDisabled;
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // A disabled window keeps no hold of the stylus, nor do its bars and
        // menus: the one holding it is told to let go (Win32's WM_CANCELMODE),
        // so a press begun before a modal window came up acts on nothing.
        if (HWND held = GetCapture(); held && BelongsTo(held, hwnd))
            SendMessageW(held, WM_CANCELMODE, 0, 0);
    }
    SendMessageW(hwnd, WM_ENABLE, enable, 0);
    if (!(w->style & WS_CHILD))
        PlatAnnounceActiveWindow();
    return wasDisabled;
}
