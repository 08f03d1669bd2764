// What tests read of GDI's own records: the pixels a bitmap keeps, and the
// window a device context draws for.
#pragma once

#include "platform/gdi/GdiInternal.h"

// The pixels of a bitmap, owned by it; NULL for anything else.
inline SDL_Surface* BitmapSurface(HBITMAP bitmap) {
    GdiState* state = GdiCurrent();
    GdiBitmap* found = state ? GdiFindAs<GdiBitmap>(*state, bitmap) : nullptr;
    return found ? found->surface.get() : nullptr;
}

// The window of a context on the screen; NULL for a memory context or no context.
inline HWND WindowOfDC(HDC hdc) {
    GdiDC* dc = GdiCurrentDC(hdc);
    return dc && dc->screen ? dc->hwnd : nullptr;
}
