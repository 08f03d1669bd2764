// The board's geometry at the screen's density. Every number of the 96-DPI
// layout is scaled on its own, edges and sizes alike: a rectangle's right
// edge is the scaled right edge, not a scaled left plus a scaled width, so
// shapes that meet at 96 DPI still meet at any density, and the painting and
// the hit tests agree on the same pixels.
#include "window/Geometry.h"

#include "platform/Win32.h"

int g_nDpiX = 0;
int g_nDpiY = 0;

namespace {
// The layout's own density.
const int BASE_DPI = 96;

// Piles stand side by side, one pitch apart; the cards of a pile overlap,
// each one step lower than the card before it.
const int PILE_PITCH = 45;
const int CARD_STEP = 12;
const int CARD_WIDTH = 29;
const int CARD_HEIGHT = 41;
const int PILE_COUNT = 5;

// The handheld computed in 32-bit ints; a value far beyond any screen wraps
// as it did there, instead of overflowing into undefined behaviour.
int Scale(int v, int dpi) {
    unsigned m = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    int n = static_cast<int>(m * static_cast<unsigned>(dpi) + BASE_DPI / 2);
    int q = n / BASE_DPI;
    return v < 0 ? -q : q;
}
} // namespace

void InitDpiScaling() {
    if (g_nDpiX != 0)
        return;
    HDC hdc = GetDC(NULL);
    g_nDpiX = GetDeviceCaps(hdc, LOGPIXELSX);
    g_nDpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(NULL, hdc);
}

int ScaleX(int v) {
    return Scale(v, g_nDpiX);
}

int ScaleY(int v) {
    return Scale(v, g_nDpiY);
}

bool IsHighDpi() {
    return g_nDpiX == 2 * BASE_DPI;
}

// Asked at each call: the device can be turned while the game runs.
bool IsLandscapeScreen() {
    return GetSystemMetrics(SM_CXSCREEN) > GetSystemMetrics(SM_CYSCREEN);
}

RECT PileOutlineRect(int k) {
    return RECT{ScaleX(7 + PILE_PITCH * k), ScaleY(20), ScaleX(52 + PILE_PITCH * k), ScaleY(130)};
}

RECT PileAreaRect(int k) {
    return RECT{ScaleX(15 + PILE_PITCH * k), ScaleY(25), ScaleX(44 + PILE_PITCH * k), ScaleY(126)};
}

Place CardSlotRect(int k, int j) {
    return Place{ScaleX(15 + PILE_PITCH * k), ScaleY(25 + CARD_STEP * j), ScaleX(CARD_WIDTH),
                 ScaleY(CARD_HEIGHT)};
}

// The hand card sits right of the piles on a wide screen, under them on a tall one.
Place HandCardRect() {
    if (IsLandscapeScreen())
        return Place{ScaleX(265), ScaleY(40), ScaleX(CARD_WIDTH), ScaleY(CARD_HEIGHT)};
    return Place{ScaleX(105), ScaleY(200), ScaleX(CARD_WIDTH), ScaleY(CARD_HEIGHT)};
}

RECT HandAreaRect() {
    if (IsLandscapeScreen())
        return RECT{ScaleX(265), ScaleY(40), ScaleX(265 + CARD_WIDTH), ScaleY(40 + CARD_HEIGHT)};
    return RECT{ScaleX(105), ScaleY(200), ScaleX(105 + CARD_WIDTH), ScaleY(200 + CARD_HEIGHT)};
}

// The row has no upper edge: a tap above the piles still counts.
bool IsInTapRow(int y) {
    return y < ScaleY(120);
}

// The first band reaches from the screen's left edge to the first pile's
// right; each later band starts where the one before ends.
int PileFromTapX(int x) {
    if (x >= 0 && x < ScaleX(52))
        return 0;
    for (int k = 1; k < PILE_COUNT; ++k) {
        if (x >= ScaleX(7 + PILE_PITCH * k) && x < ScaleX(52 + PILE_PITCH * k))
            return k;
    }
    return -1;
}

// The label moves with the client area's shape; a square one counts as wide,
// unlike the screen's test above.
Place NextCardLabelRect(int cx, int cy) {
    if (cx < cy)
        return Place{ScaleX(92), ScaleY(180), ScaleX(60), ScaleY(20)};
    return Place{ScaleX(250), ScaleY(20), ScaleX(60), ScaleY(20)};
}
