// A pop-up menu's row as PopupMenu.cpp draws an item (its lengths at 96 DPI
// are repeated here), and the same row as the screen shows it, to compare.
#pragma once

#include "platform/Win32.h"
#include "platform/core/Platform.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"

#include <functional>
#include <string>
#include <vector>

// The row's pixels with the item's text 8 pixels (at 96 DPI) in from the left
// and its keys right-aligned as far in from the right, in the item's colours.
inline std::vector<COLORREF> MenuRowShowing(const RECT& row, const std::wstring& text,
                                            const std::wstring& keys, COLORREF ink, COLORREF back) {
    const int width = row.right - row.left, height = row.bottom - row.top;
    const int inset = Plat().device.Scale(8);
    PlatMemoryDC dc(CreateCompatibleDC(nullptr));
    PlatGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc.get(), width, height));
    std::vector<COLORREF> pixels;
    PlatSelection selected(dc.get(), bitmap.get());
    PlatSelection font(dc.get(), PlatDefaultFont());
    PlatFillSolid(dc.get(), RECT{0, 0, width, height}, back);
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), ink);
    RECT room{inset, 0, width, height};
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &room,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    room.right -= inset;
    DrawTextW(dc.get(), keys.c_str(), static_cast<int>(keys.size()), &room,
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(dc.get(), x, y));
    return pixels;
}

// The row's pixels on the screen, read by `pixel` (screen coordinates).
inline std::vector<COLORREF> MenuRowOnScreen(const RECT& row,
                                             const std::function<COLORREF(int, int)>& pixel) {
    std::vector<COLORREF> pixels;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.right; ++x)
            pixels.push_back(pixel(x, y));
    return pixels;
}
