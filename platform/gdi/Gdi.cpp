// GDI's objects and device contexts: the handle registry, stock objects,
// creation and deletion, selection, the counters tests read, and the
// device's capabilities. Drawing is in GdiDraw.cpp, text in GdiText.cpp.
#include "platform/core/Platform.h"
#include "platform/gdi/GdiInternal.h"

namespace {
// Gives null for a width or height below 1 and when SDL cannot make the surface, so callers test
// one result. The zero fill makes a new bitmap start black.
PlatSurfacePtr NewSurface(int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    PlatSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, GDI_PIXEL_FORMAT));
    if (surface)
        SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

// The mask keeps the 24 colour bits and drops the top byte, so 0xFF0000FF is stored as 0x000000FF.
GdiBrush SolidBrush(COLORREF color) {
    return GdiBrush{color & 0xFFFFFF, false};
}

// Counts one more context holding the object; a handle that finds no object is skipped. Each call
// needs a matching Unselect, because DeleteObject refuses while the count is above zero.
void Select(GdiState& state, HGDIOBJ handle) {
    if (GdiObject* obj = GdiFind(state, handle))
        ++obj->selections;
}

void Unselect(GdiState& state, HGDIOBJ handle) {
    if (GdiObject* obj = GdiFind(state, handle))
        --obj->selections;
}

// Releases what a context holds selected; the objects stay alive.
void UnselectAll(GdiState& state, const GdiDC& dc) {
    Unselect(state, dc.brush);
    Unselect(state, dc.pen);
    Unselect(state, dc.font);
    Unselect(state, dc.bitmap);
}

// A new context with the defaults every context starts with. May throw.
HDC AddDC(GdiState& state, GdiDC dc) {
    // Brush, pen and font are overwritten here whatever the caller set. The bitmap, clip and
    // origin stay as the caller filled them in.
    dc.brush = static_cast<HBRUSH>(state.stock[WHITE_BRUSH]);
    dc.pen = static_cast<HPEN>(state.stock[BLACK_PEN]);
    dc.font = PlatDefaultFont();
    HDC hdc = state.dcs.Add(std::move(dc));
    // The context was moved into the table, so its handles are read back from the stored copy.
    // Selections are counted only once it is found there; a failed add therefore leaves no count
    // behind.
    GdiDC* added = state.dcs.Find(hdc);
    if (!added)
        return nullptr;
    Select(state, added->brush);
    Select(state, added->pen);
    Select(state, added->font);
    Select(state, added->bitmap);
    return hdc;
}

// The handle must be a live one, since the lookup is dereferenced unchecked; both callers find the
// context first. Counts are released before the removal because they are read from the context
// itself.
void RemoveDC(GdiState& state, HDC hdc) {
    UnselectAll(state, *state.dcs.Find(hdc));
    state.dcs.Remove(hdc);
}

// May throw std::bad_alloc, before it changes anything.
HGDIOBJ SelectBitmap(GdiState& state, GdiDC& dc, HBITMAP bitmap, const GdiObject& obj) {
    // A screen context draws on the device screen and has no bitmap to replace.
    if (dc.screen)
        return nullptr;
    // Must come before the count test below: a bitmap selected here already has a count of 1 and
    // would be refused as if another context held it.
    if (bitmap == dc.bitmap)
        return bitmap;
    // An ordinary bitmap can be in one context at a time. The stock bitmap is exempt, as every new
    // memory context starts with it.
    if (!obj.stock && obj.selections > 0)
        return nullptr; // already the target of another context
    SDL_Surface* surface = std::get<GdiBitmap>(obj.data).surface.get();
    // Built before any count or field changes, because this allocation is the step that may throw.
    // Selecting a 100 x 50 bitmap resets the clip to (0, 0, 100, 50), replacing the clip of the
    // previous bitmap.
    Region clip(RECT{0, 0, surface->w, surface->h});
    HBITMAP previous = dc.bitmap;
    Unselect(state, previous);
    dc.bitmap = bitmap;
    Select(state, bitmap);
    dc.clip = std::move(clip);
    return previous;
}

// Swaps a brush, pen or font slot and returns the old handle for the caller to select back.
// Selecting the same object again takes its count from 1 to 0 and back to 1, so it stays balanced.
template <class H> HGDIOBJ Replace(GdiState& state, H& slot, HGDIOBJ handle) {
    H previous = slot;
    Unselect(state, previous);
    slot = static_cast<H>(handle);
    Select(state, handle);
    return previous;
}
} // namespace

GdiState::GdiState()
    : objects(PlatHandleKind::GdiObject, Plat().Serial()),
      dcs(PlatHandleKind::DeviceContext, Plat().Serial()) {
    const COLORREF brushes[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                RGB(64, 64, 64), RGB(0, 0, 0)};
    // The stock index doubles as the index into the colour table, so the table must keep the order
    // of the constants from WHITE_BRUSH to BLACK_BRUSH.
    for (int i = WHITE_BRUSH; i <= BLACK_BRUSH; ++i)
        stock[i] = GdiAdd(*this, SolidBrush(brushes[i]), true);
    stock[NULL_BRUSH] = GdiAdd(*this, GdiBrush{0, true}, true);
    stock[WHITE_PEN] = GdiAdd(*this, GdiPen{PS_SOLID, 1, RGB(255, 255, 255)}, true);
    stock[BLACK_PEN] = GdiAdd(*this, GdiPen{PS_SOLID, 1, RGB(0, 0, 0)}, true);
    stock[NULL_PEN] = GdiAdd(*this, GdiPen{PS_NULL, 1, 0}, true);
    PlatSurfacePtr pixel = NewSurface(1, 1);
    // Without this pixel stockBitmap stays null, and CreateCompatibleDC then fails instead of
    // making a context with no target.
    if (pixel)
        stockBitmap = static_cast<HBITMAP>(GdiAdd(*this, GdiBitmap{std::move(pixel)}, true));
}

GdiState* GdiCurrent() {
    if (!PlatIsActive())
        return nullptr;
    // Running out of memory while getting the state looks the same to callers as no active
    // platform: they get null and report their own failure value.
    try {
        return &Plat().PartState<GdiState>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGDIOBJ GdiAdd(GdiState& state, GdiObjectData data, bool stock) {
    return state.objects.Add(GdiObject{std::move(data), stock, 0});
}

GdiObject* GdiFind(GdiState& state, HGDIOBJ handle) {
    return state.objects.Find(handle);
}

GdiDC* GdiFindDC(GdiState& state, HDC hdc) {
    return state.dcs.Find(hdc);
}

GdiDC* GdiCurrentDC(HDC hdc) {
    GdiState* state = GdiCurrent();
    return state ? GdiFindDC(*state, hdc) : nullptr;
}

// Null when the context has no usable surface. The drawing code writes rows directly as 32-bit
// pixels, so a surface in another format, or one that must be locked first, is turned down here.
SDL_Surface* GdiTarget(GdiState& state, const GdiDC& dc) {
    SDL_Surface* surface = nullptr;
    if (dc.screen)
        surface = Plat().device.Screen();
    else if (GdiBitmap* bitmap = GdiFindAs<GdiBitmap>(state, dc.bitmap))
        surface = bitmap->surface.get();
    if (!surface || surface->format->format != GDI_PIXEL_FORMAT || SDL_MUSTLOCK(surface))
        return nullptr;
    return surface;
}

// Fills the context step by step. It converts to true only when the target was found, so after
// that one test the state and dc pointers are valid too.
GdiContext GdiOpen(HDC hdc) {
    GdiContext ctx;
    ctx.state = GdiCurrent();
    if (!ctx.state)
        return ctx;
    ctx.dc = GdiFindDC(*ctx.state, hdc);
    if (ctx.dc)
        ctx.target = GdiTarget(*ctx.state, *ctx.dc);
    return ctx;
}

// --- Device contexts ---------------------------------------------------------

HDC PlatCreateScreenDC(HWND hwnd, POINT origin, const Region& clip) {
    GdiState* state = GdiCurrent();
    if (!state)
        return nullptr;
    return GdiGuard(nullptr, [&] {
        GdiDC dc;
        dc.screen = true;
        dc.hwnd = hwnd;
        dc.origin = origin;
        dc.clip = clip;
        return AddDC(*state, std::move(dc));
    });
}

void PlatDestroyScreenDC(HDC hdc) {
    GdiState* state = GdiCurrent();
    GdiDC* dc = state ? GdiFindDC(*state, hdc) : nullptr;
    if (!dc || !dc->screen)
        return;
    // Copied out first, because the context is gone after RemoveDC. An empty rectangle means
    // nothing was drawn and no part of the screen needs presenting.
    RECT drawn = dc->drawn;
    RemoveDC(*state, hdc);
    if (!PlatIsRectEmpty(drawn))
        Plat().MarkDirty(drawn);
}

HDC CreateCompatibleDC(HDC hdc) {
    GdiState* state = GdiCurrent();
    // A null hdc is accepted, but a handle that is given must name a live context.
    if (!state || !state->stockBitmap || (hdc && !GdiFindDC(*state, hdc)))
        return nullptr;
    return GdiGuard(nullptr, [&] {
        GdiDC dc;
        dc.bitmap = state->stockBitmap;
        // Matches the 1 x 1 stock bitmap. Drawing stays limited to that pixel until SelectBitmap
        // installs a larger bitmap and its clip.
        dc.clip = Region(RECT{0, 0, 1, 1});
        return AddDC(*state, std::move(dc));
    });
}

BOOL DeleteDC(HDC hdc) {
    GdiState* state = GdiCurrent();
    GdiDC* dc = state ? GdiFindDC(*state, hdc) : nullptr;
    // A screen context belongs to the painting that made it (EndPaint, ReleaseDC).
    if (!dc || dc->screen)
        return FALSE;
    RemoveDC(*state, hdc);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    GdiState* state = GdiCurrent();
    if (!state || !GdiFindDC(*state, hdc))
        return 0;
    // The context only has to exist: memory and screen contexts alike report the device's own
    // values.
    const Device& device = Plat().device;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return device.Dpi();
    case HORZRES:
        return device.Width();
    case VERTRES:
        return device.Height();
    case BITSPIXEL:
        return 32;
    default:
        return 0;
    }
}

// --- Objects -----------------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF color) {
    GdiState* state = GdiCurrent();
    if (!state)
        return nullptr;
    return GdiGuard(nullptr,
                    [&] { return static_cast<HBRUSH>(GdiAdd(*state, SolidBrush(color))); });
}

HPEN CreatePen(int style, int width, COLORREF color) {
    GdiState* state = GdiCurrent();
    // The handheld knows these three styles only.
    if (!state || (style != PS_SOLID && style != PS_DASH && style != PS_NULL))
        return nullptr;
    return GdiGuard(nullptr, [&] {
        return static_cast<HPEN>(
            GdiAdd(*state, GdiPen{style, std::max(width, 1), color & 0xFFFFFF}));
    });
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    GdiState* state = GdiCurrent();
    if (!state || (hdc && !GdiFindDC(*state, hdc)))
        return nullptr;
    // The return type is spelled out because the body returns both nullptr and an HBITMAP, which
    // could not be deduced as one type.
    return GdiGuard(nullptr, [&]() -> HBITMAP {
        PlatSurfacePtr surface = NewSurface(width, height);
        if (!surface)
            return nullptr;
        return static_cast<HBITMAP>(GdiAdd(*state, GdiBitmap{std::move(surface)}));
    });
}

HBITMAP PlatCreateBitmapFromSurface(SDL_Surface* surface) {
    // Ownership is taken before any check, so the surface is freed on every failing path and the
    // caller must not free it.
    PlatSurfacePtr owned(surface);
    GdiState* state = GdiCurrent();
    if (!state || !owned || owned->w <= 0 || owned->h <= 0)
        return nullptr;
    if (owned->format->format != GDI_PIXEL_FORMAT || SDL_MUSTLOCK(owned.get())) {
        // The conversion runs before reset frees the old surface, so its source is still alive
        // while it is read.
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), GDI_PIXEL_FORMAT, 0));
        if (!owned)
            return nullptr;
    }
    return GdiGuard(
        nullptr, [&] { return static_cast<HBITMAP>(GdiAdd(*state, GdiBitmap{std::move(owned)})); });
}

HGDIOBJ GetStockObject(int index) {
    GdiState* state = GdiCurrent();
    if (!state)
        return nullptr;
    // Fonts are handled before the range test because they are not kept in the stock array.
    if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT)
        return PlatDefaultFont();
    if (index < 0 || index > NULL_PEN)
        return nullptr;
    return state->stock[index];
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    GdiState* state = GdiCurrent();
    GdiDC* dc = state ? GdiFindDC(*state, hdc) : nullptr;
    GdiObject* obj = state ? GdiFind(*state, handle) : nullptr;
    if (!dc || !obj)
        return nullptr;
    // The object's kind decides which slot changes. The result is the handle that slot held
    // before, and null means nothing was selected.
    switch (obj->Kind()) {
    case GdiKind::Brush:
        return Replace(*state, dc->brush, handle);
    case GdiKind::Pen:
        return Replace(*state, dc->pen, handle);
    case GdiKind::Font:
        return Replace(*state, dc->font, handle);
    case GdiKind::Bitmap:
        return GdiGuard(
            nullptr, [&] { return SelectBitmap(*state, *dc, static_cast<HBITMAP>(handle), *obj); });
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ handle) {
    GdiState* state = GdiCurrent();
    GdiObject* obj = state ? GdiFind(*state, handle) : nullptr;
    if (!obj)
        return FALSE;
    // Deleting a stock object reports success but leaves it registered, since other contexts rely
    // on it.
    if (obj->stock)
        return TRUE;
    // A selected object is kept, so no context is left with a handle to a removed object. It must
    // be selected out first.
    if (obj->selections > 0)
        return FALSE;
    state->objects.Remove(handle);
    return TRUE;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID out) {
    GdiState* state = GdiCurrent();
    GdiObject* obj = state ? GdiFind(*state, handle) : nullptr;
    if (!obj)
        return 0;
    if (const GdiBitmap* bitmap = std::get_if<GdiBitmap>(&obj->data)) {
        const int need = static_cast<int>(sizeof(BITMAP));
        // A null buffer asks for the size needed. Otherwise a buffer that is too small gets 0 and
        // is not written to.
        if (!out)
            return need;
        if (size < need)
            return 0;
        BITMAP bm{};
        bm.bmWidth = bitmap->surface->w;
        bm.bmHeight = bitmap->surface->h;
        // Four bytes for each 32-bit pixel: a bitmap 10 wide reports 40.
        bm.bmWidthBytes = bitmap->surface->w * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        *static_cast<BITMAP*>(out) = bm;
        return need;
    }
    if (const GdiFont* font = std::get_if<GdiFont>(&obj->data)) {
        const int need = static_cast<int>(sizeof(LOGFONTW));
        if (!out)
            return need;
        if (size < need)
            return 0;
        *static_cast<LOGFONTW*>(out) = font->logFont;
        return need;
    }
    // Brushes and pens have no description to give, so they end here with 0.
    return 0;
}

GdiCounts PlatGdiCounts() {
    GdiCounts counts;
    GdiState* state = GdiCurrent();
    if (!state)
        return counts;
    // Counts screen and memory contexts alike.
    counts.dcs = static_cast<int>(state->dcs.size());
    for (auto [handle, obj] : state->objects) {
        if (obj.stock)
            continue;
        switch (obj.Kind()) {
        case GdiKind::Brush:
            ++counts.brushes;
            break;
        case GdiKind::Pen:
            ++counts.pens;
            break;
        case GdiKind::Bitmap:
            ++counts.bitmaps;
            break;
        case GdiKind::Font:
            ++counts.fonts;
            break;
        }
    }
    return counts;
}

// --- Context attributes --------------------------------------------------------

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    GdiDC* dc = GdiCurrentDC(hdc);
    if (!dc)
        return CLR_INVALID;
    // Returns the colour it replaces. Stored colours are masked to 24 bits, so none can be
    // mistaken for CLR_INVALID.
    return std::exchange(dc->bkColor, color & 0xFFFFFF);
}

COLORREF GetBkColor(HDC hdc) {
    GdiDC* dc = GdiCurrentDC(hdc);
    return dc ? dc->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    GdiDC* dc = GdiCurrentDC(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->textColor, color & 0xFFFFFF);
}

COLORREF GetTextColor(HDC hdc) {
    GdiDC* dc = GdiCurrentDC(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    GdiDC* dc = GdiCurrentDC(hdc);
    // An unknown mode leaves the current one in place. Both valid modes are non-zero, so 0 can
    // only mean failure.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->bkMode, mode);
}

int GetBkMode(HDC hdc) {
    GdiDC* dc = GdiCurrentDC(hdc);
    return dc ? dc->bkMode : 0;
}
