// The board's geometry: where the piles, their cards, the hand card and the
// "Next Card" label lie, and which pile a tap reaches. The layout is drawn in
// pixels of the 96-DPI handheld and scaled to the screen's density here.
#pragma once

#include "platform/Win32.h"

// The screen's pixels per logical inch; 0 until InitDpiScaling has read them.
extern int g_nDpiX;
extern int g_nDpiY;

// Reads the screen's density once; a screen that reported 0 across is read again.
void InitDpiScaling();

// A length or coordinate of the 96-DPI layout in this screen's pixels,
// rounded to the nearest pixel with halves away from zero.
int ScaleX(int v);
int ScaleY(int v);

// The double-density screen, which has its own card pictures.
bool IsHighDpi();
// True when the screen is wider than it is high; a square screen is portrait.
bool IsLandscapeScreen();

// A picture's place: its origin and its size.
struct Place {
    int x;
    int y;
    int cx;
    int cy;
};

// Pile k (0 to 4): the outline drawn around it, and the area its cards cover.
RECT PileOutlineRect(int k);
RECT PileAreaRect(int k);
// Card j (from the top) of pile k.
Place CardSlotRect(int k, int j);

// The card in hand, and the area repainted when it changes.
Place HandCardRect();
RECT HandAreaRect();

// A tap at this height may choose a pile.
bool IsInTapRow(int y);
// The pile a tap at this x chooses, or -1.
int PileFromTapX(int x);

// The "Next Card" label for a client area of cx by cy pixels.
Place NextCardLabelRect(int cx, int cy);
