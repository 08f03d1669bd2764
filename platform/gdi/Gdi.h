// What the window manager and the resource readers need of GDI beyond the
// system functions: device contexts on the screen, bitmaps from pixels, the
// object counters that tests read, and the drawing helpers the shell's bars,
// menus and alerts share.
#pragma once

#include "platform/core/Types.h"
#include "platform/gdi/Region.h"

#include <string>

struct SDL_Surface;

// A device context that draws on the device screen for a window: `origin` is
// the top left of the window's client area on the screen, `clip` the screen
// pixels it may touch. Destroying it marks what it may have drawn as dirty.
HDC PlatCreateScreenDC(HWND hwnd, POINT origin, const Region& clip);
void PlatDestroyScreenDC(HDC hdc);

// A bitmap that takes ownership of the surface (any format; kept as XRGB8888).
HBITMAP PlatCreateBitmapFromSurface(SDL_Surface* surface);

// Live GDI objects, stock objects excluded.
struct GdiCounts {
    int dcs = 0;
    int brushes = 0;
    int pens = 0;
    int bitmaps = 0;
    int fonts = 0;
    int Total() const { return dcs + brushes + pens + bitmaps + fonts; }
};
GdiCounts PlatGdiCounts();

// The font that controls draw with: the dialog font, 8 points at the screen's density.
HFONT PlatDefaultFont();

// Fills a rectangle, logical coordinates, with a solid colour.
void PlatFillSolid(HDC hdc, const RECT& rc, COLORREF color);
// The width of a label on one line in the default font, as DrawText shows it.
int PlatLabelWidth(HDC hdc, const std::wstring& text);
