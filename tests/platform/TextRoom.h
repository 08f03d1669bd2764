// The room each of the platform's text-showing parts gives a text, found as
// the part lays it out (Static.cpp, AfxStatusBar.cpp, CommandBar.cpp,
// PopupMenu.cpp, MessageBox.cpp: their lengths at 96 DPI are repeated here),
// and whether a text, laid out there by DrawText as the part draws it, fits
// or by how many pixels it falls short.
#pragma once

#include "platform/Win32.h"
#include "platform/afx/AfxStatusBar.h"
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/user/CommandBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Where a text is drawn, how, and in which font (not owned).
struct TextRoom {
    RECT rect{0, 0, 0, 0};
    UINT format = 0;
    HFONT font = nullptr;
};

// The text's extent as DrawText lays it out in the room: a word-broken text
// wraps at the room's width, and what cannot wrap comes out wider.
inline SIZE TextExtentIn(const TextRoom& room, const std::wstring& text) {
    HDC hdc = GetDC(nullptr);
    RECT rc{0, 0, room.rect.right - room.rect.left, 0};
    {
        PlatSelection font(hdc, room.font ? room.font : PlatDefaultFont());
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, room.format | DT_CALCRECT);
    }
    ReleaseDC(nullptr, hdc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Whether the text fits its room; if not, the pixels it lacks in each direction.
inline ::testing::AssertionResult FitsIn(const TextRoom& room, const std::wstring& text) {
    const SIZE need = TextExtentIn(room, text);
    const int width = room.rect.right - room.rect.left, height = room.rect.bottom - room.rect.top;
    if (need.cx <= width && need.cy <= height)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "\"" << PlatToUtf8(text.c_str(), text.size()) << "\" lacks";
    if (need.cx > width)
        failure << " " << need.cx - width << " px of width";
    if (need.cx > width && need.cy > height)
        failure << " and";
    if (need.cy > height)
        failure << " " << need.cy - height << " px of height";
    return failure << " (needs " << need.cx << " x " << need.cy << ", has " << width << " x "
                   << height << ")";
}

// Whether a rectangle lies within another; if not, how far it sticks out.
inline ::testing::AssertionResult Within(const RECT& inner, const RECT& outer) {
    const int left = outer.left - inner.left, right = inner.right - outer.right;
    const int top = outer.top - inner.top, bottom = inner.bottom - outer.bottom;
    if (std::max({left, right, top, bottom}) <= 0)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "sticks out";
    const char* sides[] = {"left", "right", "top", "bottom"};
    const int by[] = {left, right, top, bottom};
    for (int i = 0; i < 4; ++i)
        if (by[i] > 0)
            failure << " " << by[i] << " px at the " << sides[i];
    return failure;
}

namespace text_room {

inline int Scale(int v) {
    return Plat().device.Scale(v);
}

inline RECT Inset(const RECT& rc, int left, int top, int right, int bottom) {
    return RECT{rc.left + left, rc.top + top, rc.right - right, rc.bottom - bottom};
}

} // namespace text_room

// A static control's client area, in the alignment and line breaking its
// styles give and the font it was given.
inline TextRoom StaticRoom(HWND control) {
    TextRoom room;
    GetClientRect(control, &room.rect);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    switch (style & 0x3) {
    case SS_CENTER:
        room.format = DT_CENTER;
        break;
    case SS_RIGHT:
        room.format = DT_RIGHT;
        break;
    default:
        room.format = DT_LEFT;
        break;
    }
    room.format |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
    room.font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    return room;
}

// A status bar's pane inside its border, past the indent before its text.
inline TextRoom StatusPaneRoom(const CStatusBar& bar, int index) {
    using text_room::Scale;
    const int border = Scale(1), indent = Scale(2);
    TextRoom room;
    bar.GetItemRect(index, &room.rect);
    room.rect = text_room::Inset(room.rect, border + indent, border, border, border);
    room.format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    return room;
}

// A command-bar button below the bar's top line (one pixel at every density),
// where a menu-bar button centres its label.
inline TextRoom CommandBarButtonRoom(HWND bar, int index) {
    TextRoom room;
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&room.rect));
    room.rect.top += 1;
    room.format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    return room;
}

// An item of an open pop-up menu, past the space before its text; screen coordinates.
inline TextRoom PopupMenuItemRoom(HWND menu, int index) {
    TextRoom room;
    PlatPopupMenuItemRect(menu, index, room.rect);
    room.rect.left += text_room::Scale(8);
    room.format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    return room;
}

// A message box's text: inside its frame and side space, below its caption
// strip (a line of the bold caption font with space above and below it) and
// the space under that, above the space over its OK button.
inline TextRoom MessageBoxTextRoom(HWND box) {
    using text_room::Scale;
    LOGFONTW lf{};
    GetObjectW(PlatDefaultFont(), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    PlatGdiObject<HFONT> bold(CreateFontIndirectW(&lf));
    SIZE caption{0, 0};
    HDC hdc = GetDC(nullptr);
    {
        PlatSelection font(hdc, bold.get());
        GetTextExtentPoint32W(hdc, L"", 0, &caption);
    }
    ReleaseDC(nullptr, hdc);

    const int frame = Scale(1), side = Scale(12);
    const int top = frame + caption.cy + 2 * Scale(4) + Scale(12);
    const int bottom = frame + Scale(10) + Scale(22) + Scale(12);
    TextRoom room;
    GetClientRect(box, &room.rect);
    room.rect = text_room::Inset(room.rect, frame + side, top, frame + side, bottom);
    room.format = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
    return room;
}

// A message box's OK button, where the box centres its label: all of the
// button, any coordinates (PlatAlert::okButton).
inline TextRoom MessageBoxButtonRoom(const RECT& button) {
    return TextRoom{button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, nullptr};
}
