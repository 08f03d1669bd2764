// The user's input as the backends report it, turned into messages: taps
// posted to the window under the stylus in its client coordinates, keys to
// the focus, and the device's own actions (rotation, the close button, the
// host hiding the program).
#include "platform/user/Input.h"
#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

#include <utility>

namespace {

HWND TopLevelOf(HWND hwnd) {
    Window* w = PlatWindow(hwnd);
    while (w && w->parent)
        w = PlatWindow(w->parent);
    return w ? w->handle : nullptr;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

void PlatInputPointer(PointerAction action, int x, int y) {
    WindowState& ws = PlatWindows();
    POINT screen{x, y};
    if (action == PointerAction::Down) {
        ws.pointerDown = true;
        ws.altAlone = false;
        // An open menu holds the stylus; a tap outside it only closes it.
        ws.shellPointer = !GetCapture() && PlatShellPress(screen);
    }
    bool shell = ws.shellPointer;
    if (action == PointerAction::Up) {
        ws.pointerDown = false;
        ws.shellPointer = false;
        if (shell)
            PlatShellRelease(screen);
    }
    if (shell)
        return;

    HWND target = GetCapture();
    POINT client = screen;
    if (target)
        ScreenToClient(target, &client);
    else
        target = PlatHitTest(screen, client);
    if (!target)
        return;

    UINT msg = action == PointerAction::Down ? WM_LBUTTONDOWN
               : action == PointerAction::Up ? WM_LBUTTONUP
                                             : WM_MOUSEMOVE;
    WPARAM keys = ws.pointerDown ? MK_LBUTTON : 0;
    PostMessageW(target, msg, keys, MAKELPARAM(client.x, client.y));
}

// The key messages' lParam as Win32 gives it: a repeat count of 1, bit 30
// when the key was down before (so a held key's repeated WM_KEYDOWN tells
// itself from a press), and bit 31 on the release. Alt let go with no other
// key or tap since it went down asks the active window for its menu bar, as
// Win32's DefWindowProc does (WM_SYSCOMMAND, SC_KEYMENU).
void PlatInputKey(UINT vk, bool down) {
    WindowState& ws = PlatWindows();
    bool wasDown = false;
    if (vk < ws.keysHeld.size())
        wasDown = std::exchange(ws.keysHeld[vk], down);
    if (vk == VK_MENU && down && !wasDown)
        ws.altAlone = true;
    else if (vk != VK_MENU && down)
        ws.altAlone = false;
    HWND active = PlatActiveWindow();
    HWND focus = GetFocus();
    HWND target = focus && TopLevelOf(focus) == active ? focus : active;
    const LPARAM wasDownBit = LPARAM(1) << 30, releaseBit = LPARAM(1) << 31;
    const LPARAM flags = 1 | (wasDown || !down ? wasDownBit : 0) | (down ? 0 : releaseBit);
    if (target)
        PostMessageW(target, down ? WM_KEYDOWN : WM_KEYUP, vk, flags);
    if (vk == VK_MENU && !down && std::exchange(ws.altAlone, false) && active)
        PostMessageW(active, WM_SYSCOMMAND, SC_KEYMENU, 0);
}

void PlatInputKeyboardLost() {
    PlatWindows().altAlone = false;
}

void PlatInputRotate() {
    PlatformContext& plat = Plat();
    RECT oldWork = plat.device.WorkArea();
    RECT oldBar = plat.device.CommandBarRect();
    plat.device.Rotate();
    plat.backend.ScreenResized();
    RECT work = plat.device.WorkArea();
    RECT bar = plat.device.CommandBarRect();

    // Full-screen windows take the new work area, command bars the new strip;
    // the others keep their size, centred.
    for (HWND t : std::vector<HWND>(PlatWindows().topLevel)) {
        Window* w = PlatWindow(t);
        if (!w)
            continue;
        if (SameRect(w->rect, oldWork)) {
            MoveWindow(t, work.left, work.top, work.right - work.left, work.bottom - work.top,
                       FALSE);
            continue;
        }
        if (SameRect(w->rect, oldBar)) {
            MoveWindow(t, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, FALSE);
            continue;
        }
        int cx = w->rect.right - w->rect.left, cy = w->rect.bottom - w->rect.top;
        MoveWindow(t, work.left + (work.right - work.left - cx) / 2,
                   work.top + (work.bottom - work.top - cy) / 2, cx, cy, FALSE);
    }
    PlatExposeScreen(plat.device.ScreenRect());
    plat.MarkDirty(plat.device.ScreenRect());
}

void PlatInputClose() {
    HWND active = PlatActiveWindow();
    Window* w = PlatWindow(active);
    if (!w) {
        PostQuitMessage(0);
        return;
    }
    if (w->exStyle & WS_EX_CAPTIONOKBTN)
        PostMessageW(active, WM_COMMAND, IDOK, 0);
    else
        PostMessageW(active, WM_CLOSE, 0, 0);
}

void PlatInputHidden() {
    for (HWND t : std::vector<HWND>(PlatWindows().topLevel))
        if (IsWindow(t))
            SendMessageW(t, WM_ACTIVATEAPP, FALSE, 0);
}

void PlatInputQuit() {
    PostQuitMessage(0);
}
