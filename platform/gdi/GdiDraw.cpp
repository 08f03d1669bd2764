// GDI's shapes and copies on 32-bit surfaces: rectangles, lines, pattern
// fills, block copies and single pixels, every one clipped to its context.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// A dashed pen's pattern along the line, in pixels: 18 drawn, 6 skipped.
const int DASH_ON = 18;
const int DASH_PERIOD = 24;

// One row is filled and copied down, so memcpy's wide stores do the work.
// SDL_FillRect's streaming stores stall on every row that does not end on a
// 64-byte boundary: the board's pile outlines took over ten times as long.
void FillPart(SDL_Surface* target, const RECT& part, Uint32 pixel) {
    const int width = part.right - part.left;
    Uint32* first = GdiRow(target, part.top) + part.left;
    std::fill_n(first, width, pixel);
    for (int y = part.top + 1; y < part.bottom; ++y) {
        Uint32* row = GdiRow(target, y) + part.left;
        if (width < 16)
            std::fill_n(row, width, pixel);
        else
            std::memcpy(row, first, width * sizeof(Uint32));
    }
}

RECT Normalized(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

// A pen's band across an edge at coordinate e: [e - w/2, e - w/2 + w).
int BandStart(int e, int width) {
    return e - width / 2;
}

// A wide pen draws each point of a line as a band across the line's main direction.
void PenPoint(const GdiContext& ctx, const GdiPen& pen, int x, int y, bool xMajor) {
    int s = pen.width;
    RECT rc = xMajor ? RECT{x, BandStart(y, s), x + 1, BandStart(y, s) + s}
                     : RECT{BandStart(x, s), y, BandStart(x, s) + s, y + 1};
    GdiFill(ctx, rc, pen.color);
}

// Steps from (x0, y0) towards (x1, y1), the end point excluded, with a
// dash phase that `phase` carries from one segment to the next.
void PenSegment(const GdiContext& ctx, const GdiPen& pen, int x0, int y0, int x1, int y1,
                int& phase) {
    // As on Win32, a dashed pen wider than one pixel draws solid.
    const bool dashed = pen.style == PS_DASH && pen.width <= 1;
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    if (!dashed && (dx == 0 || dy == 0)) {
        // Straight along an axis: one band.
        if (dx + dy == 0)
            return;
        const int s = pen.width;
        if (xMajor) {
            const int a = sx > 0 ? x0 : x1 + 1, b = sx > 0 ? x1 : x0 + 1;
            GdiFill(ctx, RECT{a, BandStart(y0, s), b, BandStart(y0, s) + s}, pen.color);
        } else {
            const int a = sy > 0 ? y0 : y1 + 1, b = sy > 0 ? y1 : y0 + 1;
            GdiFill(ctx, RECT{BandStart(x0, s), a, BandStart(x0, s) + s, b}, pen.color);
        }
        return;
    }
    int err = dx - dy;
    int x = x0, y = y0;
    while (x != x1 || y != y1) {
        if (!dashed || phase % DASH_PERIOD < DASH_ON)
            PenPoint(ctx, pen, x, y, xMajor);
        ++phase;
        int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// The outline of Rectangle: four bands centred on the edges x = l, x = r - 1,
// y = t, y = b - 1, each as long as its side plus the bands across its ends.
void Outline(const GdiContext& ctx, const GdiPen& pen, const RECT& rc) {
    const int l = rc.left, t = rc.top, r = rc.right - 1, b = rc.bottom - 1;
    if (pen.style == PS_DASH && pen.width <= 1) {
        int phase = 0;
        PenSegment(ctx, pen, l, t, r, t, phase);
        PenSegment(ctx, pen, r, t, r, b, phase);
        PenSegment(ctx, pen, r, b, l, b, phase);
        PenSegment(ctx, pen, l, b, l, t, phase);
        return;
    }
    const int w = pen.width;
    const int x0 = BandStart(l, w), x1 = BandStart(r, w) + w;
    const int y0 = BandStart(t, w), y1 = BandStart(b, w) + w;
    GdiFill(ctx, RECT{x0, y0, x1, y0 + w}, pen.color);
    GdiFill(ctx, RECT{x0, BandStart(b, w), x1, y1}, pen.color);
    GdiFill(ctx, RECT{x0, y0, x0 + w, y1}, pen.color);
    GdiFill(ctx, RECT{BandStart(r, w), y0, x1, y1}, pen.color);
}

// Copies `src` (device pixels of `source`) to `destTopLeft` on the context's target.
// May throw std::bad_alloc.
void CopyBlock(const GdiContext& dest, SDL_Surface* source, RECT src, POINT destTopLeft) {
    // Only pixels that exist in the source are copied.
    RECT have = PlatIntersectRect(src, RECT{0, 0, source->w, source->h});
    if (PlatIsRectEmpty(have))
        return;
    destTopLeft.x += have.left - src.left;
    destTopLeft.y += have.top - src.top;
    const int width = have.right - have.left, height = have.bottom - have.top;
    const RECT destRect{destTopLeft.x, destTopLeft.y, destTopLeft.x + width,
                        destTopLeft.y + height};

    // A copy within one surface reads from a snapshot, since parts may overlap.
    std::vector<Uint32> snapshot;
    const Uint32* from = nullptr;
    std::ptrdiff_t fromPitch = 0; // in pixels
    if (source == dest.target) {
        snapshot.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::memcpy(&snapshot[static_cast<size_t>(y) * width],
                        GdiRow(source, have.top + y) + have.left, width * sizeof(Uint32));
        from = snapshot.data();
        fromPitch = width;
    } else {
        from = GdiRow(source, have.top) + have.left;
        fromPitch = source->pitch / static_cast<int>(sizeof(Uint32));
    }

    GdiForEachVisible(dest, destRect, GDI_UNLIMITED, [&](const RECT& part) {
        const int n = part.right - part.left;
        for (int y = part.top; y < part.bottom; ++y) {
            const Uint32* row = from + (y - destRect.top) * fromPitch + (part.left - destRect.left);
            std::memcpy(GdiRow(dest.target, y) + part.left, row, n * sizeof(Uint32));
        }
    });
}

bool IsPatternOp(DWORD rop) {
    return rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY;
}

// The colour a pattern operation paints; false when it paints nothing (a hollow brush).
bool PatternColor(const GdiContext& ctx, DWORD rop, COLORREF& color) {
    if (rop == BLACKNESS)
        color = RGB(0, 0, 0);
    else if (rop == WHITENESS)
        color = RGB(255, 255, 255);
    else if (const GdiBrush* brush = GdiFindAs<GdiBrush>(*ctx.state, ctx.dc->brush);
             brush && !brush->hollow)
        color = brush->color;
    else
        return false;
    return true;
}
} // namespace

void GdiFill(const GdiContext& ctx, const RECT& rc, COLORREF color, const RECT& limit) {
    const Uint32 pixel = GdiPixel(color);
    GdiForEachVisible(ctx, rc, limit,
                      [&ctx, pixel](const RECT& part) { FillPart(ctx.target, part, pixel); });
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    GdiContext ctx = GdiOpen(hdc);
    if (!ctx)
        return FALSE;
    RECT rc = Normalized(left, top, right, bottom);
    if (PlatIsRectEmpty(rc))
        return TRUE;
    const GdiBrush* brush = GdiFindAs<GdiBrush>(*ctx.state, ctx.dc->brush);
    const GdiPen* pen = GdiFindAs<GdiPen>(*ctx.state, ctx.dc->pen);
    const bool outlined = pen && pen->style != PS_NULL;
    if (brush && !brush->hollow) {
        // Without an outline the fill stops one short, as on Win32.
        RECT fill = outlined ? rc : RECT{rc.left, rc.top, rc.right - 1, rc.bottom - 1};
        GdiFill(ctx, GdiOffsetRect(fill, ctx.dc->origin), brush->color);
    }
    if (outlined)
        Outline(ctx, *pen, GdiOffsetRect(rc, ctx.dc->origin));
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
    GdiContext ctx = GdiOpen(hdc);
    const GdiBrush* brush = ctx ? GdiFindAs<GdiBrush>(*ctx.state, brushHandle) : nullptr;
    if (!brush || !rect)
        return 0;
    if (!brush->hollow)
        GdiFill(ctx, GdiOffsetRect(*rect, ctx.dc->origin), brush->color);
    return 1;
}

void PlatFillSolid(HDC hdc, const RECT& rc, COLORREF color) {
    if (GdiContext ctx = GdiOpen(hdc))
        GdiFill(ctx, GdiOffsetRect(rc, ctx.dc->origin), color);
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    GdiDC* dc = GdiCurrentDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    GdiContext ctx = GdiOpen(hdc);
    if (!ctx)
        return FALSE;
    const GdiPen* pen = GdiFindAs<GdiPen>(*ctx.state, ctx.dc->pen);
    if (pen && pen->style != PS_NULL) {
        const POINT o = ctx.dc->origin;
        int phase = 0;
        PenSegment(ctx, *pen, ctx.dc->position.x + o.x, ctx.dc->position.y + o.y, x + o.x, y + o.y,
                   phase);
    }
    ctx.dc->position = POINT{x, y};
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    GdiContext ctx = GdiOpen(hdc);
    if (!ctx)
        return FALSE;
    if (!IsPatternOp(rop))
        return FALSE;
    COLORREF color = 0;
    if (PatternColor(ctx, rop, color))
        GdiFill(ctx, GdiOffsetRect(Normalized(x, y, x + width, y + height), ctx.dc->origin), color);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    GdiContext to = GdiOpen(dest);
    if (!to)
        return FALSE;
    if (rop != SRCCOPY)
        return PatBlt(dest, x, y, width, height, rop);
    GdiContext from = GdiOpen(src);
    if (!from)
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    return GdiGuard(FALSE, [&] {
        const POINT so = from.dc->origin, dO = to.dc->origin;
        RECT srcRect{srcX + so.x, srcY + so.y, srcX + so.x + width, srcY + so.y + height};
        CopyBlock(to, from.target, srcRect, POINT{x + dO.x, y + dO.y});
        return TRUE;
    });
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    GdiContext ctx = GdiOpen(hdc);
    if (!ctx)
        return CLR_INVALID;
    x += ctx.dc->origin.x;
    y += ctx.dc->origin.y;
    if (x < 0 || y < 0 || x >= ctx.target->w || y >= ctx.target->h || !ctx.dc->clip.Contains(x, y))
        return CLR_INVALID;
    return GdiColor(GdiRow(ctx.target, y)[x]);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    GdiContext ctx = GdiOpen(hdc);
    if (!ctx)
        return CLR_INVALID;
    x += ctx.dc->origin.x;
    y += ctx.dc->origin.y;
    if (x < 0 || y < 0 || x >= ctx.target->w || y >= ctx.target->h || !ctx.dc->clip.Contains(x, y))
        return CLR_INVALID;
    GdiFill(ctx, RECT{x, y, x + 1, y + 1}, color);
    return color & 0xFFFFFF;
}
