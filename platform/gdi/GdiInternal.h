// GDI's own state, shared by Gdi.cpp (objects, device contexts, selection),
// GdiDraw.cpp (shapes and copies) and GdiText.cpp (fonts and text): the
// registry of live handles, the stock objects, the font cache, and the
// clipped pixel primitives everything draws through.
#pragma once

#include "platform/core/Handles.h"
#include "platform/core/Platform.h"
#include "platform/core/SurfacePtr.h"
#include "platform/core/Types.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/WinGdi.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

// SDL_ttf's font, as its header declares it; only GdiText.cpp opens and closes fonts.
typedef struct _TTF_Font TTF_Font;
struct GdiTtfFontDeleter {
    void operator()(TTF_Font* font) const;
};
using GdiTtfFontPtr = std::unique_ptr<TTF_Font, GdiTtfFontDeleter>;

// Runs the body of a system function: an exception (running out of memory,
// mostly) must not reach the game, so it ends the call with `failure`, the
// value by which the function reports any failure, as Win32 does.
template <class F> std::invoke_result_t<F&> GdiGuard(std::invoke_result_t<F&> failure, F&& body) {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// Every surface GDI draws on or copies from holds its pixels in this format.
const Uint32 GDI_PIXEL_FORMAT = SDL_PIXELFORMAT_XRGB8888;

struct GdiBrush {
    COLORREF color = 0;
    bool hollow = false; // NULL_BRUSH: fills nothing
};

struct GdiPen {
    int style = PS_SOLID;
    int width = 1; // device pixels, at least 1
    COLORREF color = 0;
};

struct GdiBitmap {
    PlatSurfacePtr surface;
};

struct GdiFont {
    LOGFONTW logFont{};
    int pixelSize = 0; // the em height SDL_ttf opens the font at
    int ttfStyle = 0;  // SDL_ttf's TTF_STYLE_* flags; none is the normal style
};

// The alternatives' order is the order of GdiKind.
enum class GdiKind { Brush, Pen, Bitmap, Font };
using GdiObjectData = std::variant<GdiBrush, GdiPen, GdiBitmap, GdiFont>;

struct GdiObject {
    GdiObjectData data;
    bool stock = false;
    int selections = 0; // device contexts that have it selected

    GdiKind Kind() const { return static_cast<GdiKind>(data.index()); }
};

struct GdiDC {
    bool screen = false;
    HWND hwnd = nullptr;
    POINT origin{0, 0};       // device position of logical (0, 0)
    Region clip;              // device pixels drawing may change
    HBITMAP bitmap = nullptr; // a memory context's target
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position{0, 0};   // the pen's current position, logical
    RECT drawn{0, 0, 0, 0}; // device pixels changed so far, for the screen's presentation
};

// SDL_ttf for one GDI state: initialised with it, shut down after its fonts
// are closed (SDL_ttf counts its initialisations).
class GdiTtfLibrary {
public:
    GdiTtfLibrary();
    ~GdiTtfLibrary();
    GdiTtfLibrary(const GdiTtfLibrary&) = delete;
    GdiTtfLibrary& operator=(const GdiTtfLibrary&) = delete;
    bool Ready() const { return m_ready; }

private:
    bool m_ready;
};

struct GdiState : PlatformPartState {
    static const PlatformPart PART = PlatformPart::Gdi;
    GdiState();
    GdiState(const GdiState&) = delete;
    GdiState& operator=(const GdiState&) = delete;

    GdiTtfLibrary ttf; // first, so that it outlives ttfFonts

    // A stale handle, one of an earlier platform or one of a context passed
    // for an object (or the other way round) finds nothing.
    PlatHandleTable<GdiObject, HGDIOBJ> objects;
    PlatHandleTable<GdiDC, HDC> dcs;

    HGDIOBJ stock[NULL_PEN + 1] = {};
    HBITMAP stockBitmap = nullptr; // the 1 x 1 picture of a new memory context
    HFONT defaultFont = nullptr;   // made on first use: it depends on the device's density

    int cellPer1000Em = 0; // the embedded font's cell height at a 1000-pixel em, once measured
    std::map<std::pair<int, int>, GdiTtfFontPtr> ttfFonts; // by (pixel size, TTF style)
    unsigned untoldTextFailures = ~0u; // the causes of undrawn text not yet told, one bit each
};

// The current platform's GDI state; null when no platform is active.
GdiState* GdiCurrent();

// Registers an object and hands out its handle; null when the registry is
// full. May throw std::bad_alloc.
HGDIOBJ GdiAdd(GdiState& state, GdiObjectData data, bool stock = false);
GdiObject* GdiFind(GdiState& state, HGDIOBJ handle);
GdiDC* GdiFindDC(GdiState& state, HDC hdc);
// The context of the current platform's GDI, or nullptr.
GdiDC* GdiCurrentDC(HDC hdc);

template <class T> T* GdiFindAs(GdiState& state, HGDIOBJ handle) {
    GdiObject* obj = GdiFind(state, handle);
    return obj ? std::get_if<T>(&obj->data) : nullptr;
}

// The surface a context draws on: the device screen or its selected bitmap.
SDL_Surface* GdiTarget(GdiState& state, const GdiDC& dc);

// A context found by its handle, with the surface it draws on.
struct GdiContext {
    GdiState* state = nullptr;
    GdiDC* dc = nullptr;
    SDL_Surface* target = nullptr;
    explicit operator bool() const { return target != nullptr; }
};
GdiContext GdiOpen(HDC hdc);

inline Uint32 GdiPixel(COLORREF color) {
    return (Uint32(GetRValue(color)) << 16) | (Uint32(GetGValue(color)) << 8) | GetBValue(color);
}

inline COLORREF GdiColor(Uint32 pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

inline Uint32* GdiRow(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

inline RECT GdiOffsetRect(RECT rc, POINT by) {
    return RECT{rc.left + by.x, rc.top + by.y, rc.right + by.x, rc.bottom + by.y};
}

inline RECT GdiUnionRect(const RECT& a, const RECT& b) {
    if (PlatIsRectEmpty(a))
        return b;
    if (PlatIsRectEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Calls f(part) for each non-empty part of `rc` (device pixels) that lies
// within the context's clip, within `limit` and on the target, and records
// the parts as drawn.
template <class F>
void GdiForEachVisible(const GdiContext& ctx, const RECT& rc, const RECT& limit, F&& f) {
    RECT bounds = PlatIntersectRect(rc, limit);
    bounds = PlatIntersectRect(bounds, RECT{0, 0, ctx.target->w, ctx.target->h});
    if (PlatIsRectEmpty(bounds))
        return;
    for (const RECT& c : ctx.dc->clip.Rects()) {
        RECT part = PlatIntersectRect(bounds, c);
        if (PlatIsRectEmpty(part))
            continue;
        f(part);
        ctx.dc->drawn = GdiUnionRect(ctx.dc->drawn, part);
    }
}

// No limit beyond the context's clip and target.
const RECT GDI_UNLIMITED{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};

// Fills device pixels with a colour, clipped.
void GdiFill(const GdiContext& ctx, const RECT& rc, COLORREF color,
             const RECT& limit = GDI_UNLIMITED);
