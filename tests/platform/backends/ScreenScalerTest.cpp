// The device screen drawn into a window's pixels: at a whole zoom each device
// pixel is a square of its own colour, in the window's format whatever it
// is; at a fractional scale only a device pixel's edge blends, into one
// window pixel at most; and a changed part drawn alone gives what a whole redraw does.
#include "platform/backends/sdl/ScreenScaler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using window_fit::Placement;
using window_fit::Size;

namespace {

PlatSurfacePtr MakeSurface(int w, int h, Uint32 format) {
    PlatSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (s)
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    return s;
}

Uint32& Pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

void Rgb(SDL_Surface* s, int x, int y, Uint8& r, Uint8& g, Uint8& b) {
    SDL_GetRGB(Pixel(s, x, y), s->format, &r, &g, &b);
}

// A device screen of a pattern no two neighbours share, from `seed`.
PlatSurfacePtr PatternScreen(int w, int h, unsigned seed) {
    PlatSurfacePtr screen = MakeSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned v = (static_cast<unsigned>(x) * 2654435761u) ^
                         (static_cast<unsigned>(y) * 40503u) ^ seed;
            Pixel(screen.get(), x, y) =
                SDL_MapRGB(screen->format, static_cast<Uint8>(v), static_cast<Uint8>(v >> 8),
                           static_cast<Uint8>(v >> 16));
        }
    return screen;
}

const SDL_Rect WHOLE{0, 0, 240, 320};

TEST(ScreenScalerTest, AWholeZoomIsEachDevicePixelAsASquareInEitherFormat) {
    PlatSurfacePtr screen = PatternScreen(240, 320, 1);
    for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_XBGR8888}) {
        for (int zoom = 1; zoom <= 8; ++zoom) {
            std::string name =
                std::string(SDL_GetPixelFormatName(format)) + " at zoom " + std::to_string(zoom);
            Placement place{7, 3, 240 * zoom, 320 * zoom};
            PlatSurfacePtr window = MakeSurface(place.w + 14, place.h + 6, format);
            ScreenScaler scaler;
            SDL_Rect written = scaler.Draw(screen.get(), WHOLE, window.get(), place);
            EXPECT_EQ(written.x, 7) << name;
            EXPECT_EQ(written.w, place.w) << name;
            int wrong = 0;
            for (int y = 0; y < place.h && wrong < 5; ++y)
                for (int x = 0; x < place.w && wrong < 5; ++x) {
                    Uint8 r, g, b, er, eg, eb;
                    Rgb(window.get(), place.x + x, place.y + y, r, g, b);
                    Rgb(screen.get(), x / zoom, y / zoom, er, eg, eb);
                    if (r != er || g != eg || b != eb) {
                        ADD_FAILURE() << name << ": window pixel " << x << "," << y;
                        ++wrong;
                    }
                }
            // Nothing is drawn outside the picture.
            EXPECT_EQ(Pixel(window.get(), 6, 3), 0u) << name;
            EXPECT_EQ(Pixel(window.get(), 7, place.y + place.h), 0u) << name;
        }
    }
}

TEST(ScreenScalerTest, AFractionalScaleBlendsEachDevicePixelsEdgeIntoOneWindowPixelAtMost) {
    // Alternately black and white columns: every device pixel's edge is a change.
    PlatSurfacePtr screen = MakeSurface(240, 320, SDL_PIXELFORMAT_XRGB8888);
    for (int x = 0; x < 240; ++x)
        for (int y = 0; y < 320; ++y)
            Pixel(screen.get(), x, y) = x % 2 ? 0x00FFFFFFu : 0u;
    const int edges = 239;
    // 1.3, 1.95 and 2.6: stepped (nearest) would blend nothing and show
    // columns of uneven width; smoothed from the screen's own size would
    // blend nearly every pixel.
    for (int w : {312, 468, 624}) {
        Placement place{0, 0, w, w * 320 / 240};
        PlatSurfacePtr window = MakeSurface(place.w, place.h, SDL_PIXELFORMAT_XRGB8888);
        ScreenScaler scaler;
        scaler.Draw(screen.get(), WHOLE, window.get(), place);
        int blended = 0;
        for (int x = 0; x < place.w; ++x) {
            Uint8 r, g, b;
            Rgb(window.get(), x, place.h / 2, r, g, b);
            blended += r != 0 && r != 255;
        }
        EXPECT_LE(blended, edges) << w << " wide: edges spread over more than one pixel";
        EXPECT_GE(blended, edges / 2) << w << " wide: edges stepped, not smoothed";
    }
}

TEST(ScreenScalerTest, APartDrawnAloneGivesWhatTheWholeGives) {
    struct Case {
        const char* name;
        Placement place;
        Size window;
        SDL_Rect part;
    } cases[] = {
        {"1.3 in a margin, a pile", {11, 5, 312, 416}, {340, 430}, {40, 90, 50, 120}},
        {"2.6, the card in hand at the edge", {0, 0, 624, 832}, {624, 832}, {180, 280, 60, 40}},
        {"1.95, one pixel", {3, 0, 468, 624}, {480, 624}, {101, 77, 1, 1}},
        {"0.875, a label", {0, 0, 210, 280}, {210, 280}, {10, 10, 120, 14}},
        {"whole zoom 3, a label", {0, 0, 720, 960}, {720, 960}, {10, 10, 120, 14}},
    };
    for (const Case& c : cases) {
        PlatSurfacePtr before = PatternScreen(240, 320, 1);
        PlatSurfacePtr after = PatternScreen(240, 320, 1);
        PlatSurfacePtr changed = PatternScreen(240, 320, 99);
        SDL_Rect part = c.part;
        SDL_BlitSurface(changed.get(), &part, after.get(), &part);

        PlatSurfacePtr updated = MakeSurface(c.window.w, c.window.h, SDL_PIXELFORMAT_XRGB8888);
        ScreenScaler scaler;
        scaler.Draw(before.get(), WHOLE, updated.get(), c.place);
        SDL_BlitSurface(changed.get(), &part, before.get(), &part);
        SDL_Rect written = scaler.Draw(before.get(), c.part, updated.get(), c.place);

        PlatSurfacePtr fresh = MakeSurface(c.window.w, c.window.h, SDL_PIXELFORMAT_XRGB8888);
        ScreenScaler other;
        other.Draw(after.get(), WHOLE, fresh.get(), c.place);

        // SDL's fixed-point steps may round a hair differently from another
        // start: a few levels at most, never a misplaced pixel.
        int worst = 0;
        for (int y = 0; y < c.window.h; ++y)
            for (int x = 0; x < c.window.w; ++x) {
                Uint8 a[3], b[3];
                Rgb(updated.get(), x, y, a[0], a[1], a[2]);
                Rgb(fresh.get(), x, y, b[0], b[1], b[2]);
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(a[k] - b[k]));
            }
        EXPECT_LE(worst, 6) << c.name;
        // Only what the part reaches is sent to the window.
        EXPECT_LT(written.w * written.h, c.place.w * c.place.h / 4) << c.name;
    }
}

TEST(ScreenScalerTest, APictureOutsideTheWindowDrawsNothing) {
    PlatSurfacePtr screen = PatternScreen(240, 320, 1);
    PlatSurfacePtr window = MakeSurface(400, 400, SDL_PIXELFORMAT_XRGB8888);
    ScreenScaler scaler;
    SDL_Rect written = scaler.Draw(screen.get(), WHOLE, window.get(), Placement{0, 0, 480, 640});
    EXPECT_TRUE(SDL_RectEmpty(&written));
}

} // namespace
