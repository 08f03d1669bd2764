// The device screen drawn at its placement in a window, with SDL_SoftStretch
// (nearest) and SDL_SoftStretchLinear. A fractional picture is drawn in
// blocks: d device pixels show as n window pixels exactly (the scale's
// fraction n/d, small by the fit's choice), so a changed part redrawn alone
// samples the screen where a redraw of the whole picture would; and in bands
// of rows, so that what is kept between frames is two small surfaces.
#include "platform/backends/sdl/ScreenScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

// Beyond a block's edges SDL's linear filter repeats the edge pixel; a block
// is smoothed with this many window pixels more on each side, which are not
// shown, so that what is shown was filtered from its true neighbours.
const int FILTER_MARGIN = 4;

// A fractional picture is smoothed in bands of at most this many window
// rows, so that the scratch surface stays small whatever the window's size.
const int BAND_ROWS = 128;

std::runtime_error SdlError(const char* what) {
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// Enlarges `part` of `source` by a whole zoom with nearest pixels to
// `target`'s (x, y). SDL stretches each device row once, across, into every
// zoom-th row of the target (a view of it whose rows lie zoom rows apart);
// the rows between are copies of the row above. Another format is converted
// on the way.
void Enlarge(SDL_Surface* source, const SDL_Rect& part, SDL_Surface* target, int x, int y,
             int zoom) {
    const int bytes = target->format->BytesPerPixel;
    Uint8* first = static_cast<Uint8*>(target->pixels) + y * target->pitch + x * bytes;
    PlatSurfacePtr rows(SDL_CreateRGBSurfaceWithFormatFrom(
        first, part.w * zoom, part.h, target->format->BitsPerPixel, target->pitch * zoom,
        target->format->format));
    if (!rows)
        throw SdlError("cannot enlarge the screen");
    SDL_Rect from = part;
    SDL_Rect to{0, 0, part.w * zoom, part.h};
    int failed = source->format->format == target->format->format
                     ? SDL_SoftStretch(source, &from, rows.get(), &to)
                     : SDL_BlitScaled(source, &from, rows.get(), &to);
    if (failed != 0)
        throw SdlError("cannot enlarge the screen");
    const size_t rowBytes = static_cast<size_t>(part.w * zoom * bytes);
    for (int r = 0; r < part.h; ++r) {
        Uint8* row = first + static_cast<ptrdiff_t>(r) * zoom * target->pitch;
        for (int k = 1; k < zoom; ++k)
            std::memcpy(row + k * target->pitch, row, rowBytes);
    }
}

} // namespace

// One side of the picture: `d` device pixels are `n` picture pixels.
struct ScreenScaler::Axis {
    int screen, picture, n, d;

    Axis(int screenSide, int pictureSide) : screen(screenSide), picture(pictureSide) {
        int g = std::gcd(screen, picture);
        n = picture / g;
        d = screen / g;
    }
    // The picture pixels a device pixel range [lo, hi) reaches through the
    // filter, which blends each pixel into its neighbours.
    void Reached(int lo, int hi, int& from, int& to) const {
        from = std::max(static_cast<int>(static_cast<long long>(lo) * picture / screen) - 2, 0);
        to = std::min(
            static_cast<int>((static_cast<long long>(hi) * picture + screen - 1) / screen) + 2,
            picture);
    }
    // The whole blocks around [from, to) with the filter's margin.
    void Blocks(int from, int to, int& lo, int& hi) const {
        lo = std::max(from - FILTER_MARGIN, 0) / n * n;
        hi = std::min((std::min(to + FILTER_MARGIN, picture) + n - 1) / n * n, picture);
    }
    // A block boundary in picture pixels as a device pixel.
    int Device(int pictureBoundary) const { return pictureBoundary / n * d; }
};

SDL_Rect ScreenScaler::Draw(SDL_Surface* screen, const SDL_Rect& part, SDL_Surface* window,
                            const window_fit::Placement& place) {
    if (place.w <= 0 || place.h <= 0 || place.x < 0 || place.y < 0 ||
        place.x + place.w > window->w || place.y + place.h > window->h)
        return SDL_Rect{0, 0, 0, 0};
    int zoom = window_fit::WholeZoom(window_fit::Size{screen->w, screen->h},
                                     window_fit::Size{place.w, place.h});
    return zoom ? DrawWhole(screen, part, window, place, zoom)
                : DrawFractional(screen, part, window, place);
}

void ScreenScaler::Forget() {
    m_zoomed.reset();
    m_smoothed.reset();
}

SDL_Rect ScreenScaler::DrawWhole(SDL_Surface* screen, const SDL_Rect& part, SDL_Surface* window,
                                 const window_fit::Placement& place, int zoom) {
    SDL_Rect target{place.x + part.x * zoom, place.y + part.y * zoom, part.w * zoom, part.h * zoom};
    Enlarge(screen, part, window, target.x, target.y, zoom);
    return target;
}

SDL_Rect ScreenScaler::DrawFractional(SDL_Surface* screen, const SDL_Rect& part,
                                      SDL_Surface* window, const window_fit::Placement& place) {
    Axis ax(screen->w, place.w), ay(screen->h, place.h);
    int fromX, toX, fromY, toY;
    ax.Reached(part.x, part.x + part.w, fromX, toX);
    ay.Reached(part.y, part.y + part.h, fromY, toY);
    if (toX <= fromX || toY <= fromY)
        return SDL_Rect{0, 0, 0, 0};
    int loX, hiX;
    ax.Blocks(fromX, toX, loX, hiX);
    for (int top = fromY; top < toY; top += BAND_ROWS)
        SmoothBand(screen, ax, ay, fromX, toX, loX, hiX, top, std::min(top + BAND_ROWS, toY),
                   window, place);
    return SDL_Rect{place.x + fromX, place.y + fromY, toX - fromX, toY - fromY};
}

// Picture rows [top, bottom) of columns [fromX, toX), smoothed from the whole
// blocks around them (columns [loX, hiX)) and shown in the window. Larger
// than the screen, the blocks' device pixels are first enlarged by the whole
// zoom above the scale; smaller, they are smoothed as they are.
void ScreenScaler::SmoothBand(SDL_Surface* screen, const Axis& ax, const Axis& ay, int fromX,
                              int toX, int loX, int hiX, int top, int bottom, SDL_Surface* window,
                              const window_fit::Placement& place) {
    int loY, hiY;
    ay.Blocks(top, bottom, loY, hiY);
    SDL_Rect device{ax.Device(loX), ay.Device(loY), ax.Device(hiX) - ax.Device(loX),
                    ay.Device(hiY) - ay.Device(loY)};
    SDL_Surface* source = screen;
    SDL_Rect from = device;
    if (place.w > screen->w) {
        int zoom = (place.w + screen->w - 1) / screen->w;
        source = Keep(m_zoomed, screen, device.w * zoom, device.h * zoom);
        Enlarge(screen, device, source, 0, 0, zoom);
        from = SDL_Rect{0, 0, device.w * zoom, device.h * zoom};
    }
    SDL_Rect smoothed{0, 0, hiX - loX, hiY - loY};
    SDL_Surface* scratch = Keep(m_smoothed, screen, smoothed.w, smoothed.h);
    if (SDL_SoftStretchLinear(source, &from, scratch, &smoothed) != 0)
        throw SdlError("cannot scale the screen");
    SDL_Rect inner{fromX - loX, top - loY, toX - fromX, bottom - top};
    SDL_Rect target{place.x + fromX, place.y + top, toX - fromX, bottom - top};
    if (SDL_BlitSurface(scratch, &inner, window, &target) != 0)
        throw SdlError("cannot show the scaled screen");
}

// The surface in `slot`, of `like`'s format and at least w x h, made anew
// only when it is too small; kept for the next band.
SDL_Surface* ScreenScaler::Keep(PlatSurfacePtr& slot, SDL_Surface* like, int w, int h) {
    if (slot && slot->w >= w && slot->h >= h && slot->format->format == like->format->format)
        return slot.get();
    int keepW = slot ? std::max(slot->w, w) : w;
    int keepH = slot ? std::max(slot->h, h) : h;
    slot.reset(SDL_CreateRGBSurfaceWithFormat(0, keepW, keepH, 32, like->format->format));
    if (!slot)
        throw SdlError("cannot make the scaling surface");
    SDL_SetSurfaceBlendMode(slot.get(), SDL_BLENDMODE_NONE);
    return slot.get();
}
