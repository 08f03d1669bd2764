// The handheld's own bars: the navigation bar along the top with the active
// window's caption and, for windows that ask for it, the "ok" button; and the
// command-bar strip along the bottom, under whatever bar a window puts there.
#include "platform/core/Platform.h"
#include "platform/core/Rect.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/ShellColours.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

#include <utility>

namespace {

Window* OkOwner() {
    Window* w = PlatWindow(PlatActiveWindow());
    return w && (w->exStyle & WS_EX_CAPTIONOKBTN) ? w : nullptr;
}

HFONT BoldFont() {
    LOGFONTW lf{};
    lf.lfHeight = -Plat().device.Scale(11);
    lf.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&lf);
}

// The "ok" button's frame: a thin line in the caption's colour, nothing filled.
void OutlineOk(HDC hdc, const RECT& ok, const Device& device) {
    PlatGdiObject<HPEN> pen(CreatePen(PS_SOLID, device.Scale(1), PLAT_SHELL_TEXT_ON_BLUE));
    PlatSelection withPen(hdc, pen.get());
    PlatSelection hollow(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, ok.left, ok.top, ok.right, ok.bottom);
}

void PaintNavBar(HDC hdc, const Device& device) {
    RECT nav = device.NavBarRect();
    PlatFillSolid(hdc, nav, PLAT_NAV_BLUE);
    Window* active = PlatWindow(PlatActiveWindow());
    PlatGdiObject<HFONT> font(BoldFont());
    PlatSelection withFont(hdc, font.get());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, PLAT_SHELL_TEXT_ON_BLUE);
    if (active && !active->text.empty()) {
        RECT text{nav.left + device.Scale(6), nav.top, PlatShellOkButton().left, nav.bottom};
        DrawTextW(hdc, active->text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    if (OkOwner()) {
        RECT ok = PlatShellOkButton();
        OutlineOk(hdc, ok, device);
        DrawTextW(hdc, L"ok", -1, &ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void PaintCommandStrip(HDC hdc, const Device& device) {
    RECT bar = device.CommandBarRect();
    PlatFillSolid(hdc, bar, PLAT_BAR_GREY);
    RECT edge{bar.left, bar.top, bar.right, bar.top + 1};
    PlatFillSolid(hdc, edge, PLAT_BAR_EDGE);
}

} // namespace

RECT PlatShellOkButton() {
    const Device& d = Plat().device;
    RECT nav = d.NavBarRect();
    return RECT{nav.right - d.Scale(30), nav.top + d.Scale(4), nav.right - d.Scale(4),
                nav.bottom - d.Scale(4)};
}

void PlatShellPaint() {
    PlatWindows().shellDirty = false;
    const Device& device = Plat().device;
    Region clip(device.NavBarRect());
    clip.Add(device.CommandBarRect());
    // Windows that lie over the bars (a command bar of the application) stay on top.
    for (HWND t : PlatWindows().topLevel)
        if (Window* w = PlatWindow(t); w && (w->style & WS_VISIBLE))
            clip.Subtract(w->rect);
    HDC hdc = PlatCreateScreenDC(nullptr, POINT{0, 0}, clip);
    if (!hdc)
        return;
    PaintNavBar(hdc, device);
    PaintCommandStrip(hdc, device);
    PlatDestroyScreenDC(hdc);
}

bool PlatShellPress(POINT screen) {
    RECT nav = Plat().device.NavBarRect();
    if (!PlatPtInRect(nav, screen))
        return false;
    Window* owner = OkOwner();
    PlatWindows().shellOkPressed =
        owner && PlatPtInRect(PlatShellOkButton(), screen) ? owner->handle : nullptr;
    return true;
}

// As a button does: only a release inside "ok", over the window it was
// pressed for, acts; a press dragged off it does nothing.
void PlatShellRelease(POINT screen) {
    HWND pressed = std::exchange(PlatWindows().shellOkPressed, nullptr);
    Window* owner = OkOwner();
    if (pressed && owner && owner->handle == pressed && PlatPtInRect(PlatShellOkButton(), screen))
        PostMessageW(pressed, WM_COMMAND, IDOK, 0);
}
