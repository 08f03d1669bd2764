// The cost of showing the 192-DPI device screen (480 x 640) in a window
// surface, in memory, without a display: ScreenScaler::Draw at whole zooms
// and fractional scales, against the per-pixel loop with row copies that
// enlarged the screen before ScreenScaler ("Old", whole zooms only). Each
// draws one of three parts of the screen: 0 all of it; 1 what a tap on a
// pile presents (the pile, the hand and the labels together, 480 x 484
// device pixels); 2 a pile and a label (100 x 200). "FirstFrame" draws the
// whole screen with nothing kept from an earlier frame, as after a resize or
// a turn of the device. Window pixels written a second are the items.
#include "platform/backends/sdl/ScreenScaler.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const int SCREEN_W = 480, SCREEN_H = 640;
const SDL_Rect PARTS[] = {{0, 0, SCREEN_W, SCREEN_H}, {0, 102, 480, 484}, {190, 150, 100, 200}};

PlatSurfacePtr MakeSurface(int w, int h) {
    PlatSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface)
        throw std::runtime_error(SDL_GetError());
    return surface;
}

// The device screen with pixels that differ from their neighbours, so no
// stretch can take a short cut over flat colour.
PlatSurfacePtr MakeScreen() {
    PlatSurfacePtr screen = MakeSurface(SCREEN_W, SCREEN_H);
    Uint32 seed = 12345;
    for (int y = 0; y < SCREEN_H; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < SCREEN_W; ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = seed >> 8;
        }
    }
    return screen;
}

// The enlargement the desktop backend used before ScreenScaler, as it was
// (whole zooms only).
struct OldPlacement {
    int x, y, zoom;
};

SDL_Rect Enlarge(const SDL_Surface* screen, const SDL_Rect& part, SDL_Surface* window,
                 const OldPlacement& place) {
    int zoom = place.zoom;
    int x0 = place.x + part.x * zoom, y0 = place.y + part.y * zoom;
    int x1 = std::min(place.x + (part.x + part.w) * zoom, window->w);
    int y1 = std::min(place.y + (part.y + part.h) * zoom, window->h);
    if (x1 <= x0 || y1 <= y0 || screen->format->BytesPerPixel != 4)
        return SDL_Rect{0, 0, 0, 0};

    int width = x1 - x0;
    int rowBytes = width * window->format->BytesPerPixel;
    std::vector<Uint32> row(static_cast<size_t>(width));
    for (int y = y0; y < y1; y += zoom) {
        const auto* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(screen->pixels) + (y - place.y) / zoom * screen->pitch);
        for (int i = 0; i < width; ++i)
            row[static_cast<size_t>(i)] = src[(x0 - place.x + i) / zoom];
        Uint8* dst = static_cast<Uint8*>(window->pixels) + y * window->pitch +
                     x0 * window->format->BytesPerPixel;
        if (SDL_ConvertPixels(width, 1, screen->format->format, row.data(), width * 4,
                              window->format->format, dst, window->pitch) != 0)
            throw std::runtime_error(SDL_GetError());
        for (int k = 1; k < zoom && y + k < y1; ++k)
            std::memcpy(dst + k * window->pitch, dst, static_cast<size_t>(rowBytes));
    }
    return SDL_Rect{x0, y0, width, y1 - y0};
}

void Written(benchmark::State& state, const SDL_Rect& written) {
    state.SetItemsProcessed(state.iterations() * written.w * written.h);
    state.counters["window_px"] = written.w * written.h;
}

// Arguments: the scale as a fraction (numerator, denominator), the part.
void BM_New(benchmark::State& state) {
    int n = static_cast<int>(state.range(0)), d = static_cast<int>(state.range(1));
    PlatSurfacePtr screen = MakeScreen();
    PlatSurfacePtr window = MakeSurface(SCREEN_W * n / d, SCREEN_H * n / d);
    window_fit::Placement place{0, 0, window->w, window->h};
    SDL_Rect part = PARTS[state.range(2)];
    ScreenScaler scaler;
    SDL_Rect written = scaler.Draw(screen.get(), part, window.get(), place);
    for (auto _ : state) {
        written = scaler.Draw(screen.get(), part, window.get(), place);
        benchmark::DoNotOptimize(window->pixels);
    }
    Written(state, written);
}

void BM_NewFirstFrame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0)), d = static_cast<int>(state.range(1));
    PlatSurfacePtr screen = MakeScreen();
    PlatSurfacePtr window = MakeSurface(SCREEN_W * n / d, SCREEN_H * n / d);
    window_fit::Placement place{0, 0, window->w, window->h};
    SDL_Rect written{0, 0, 0, 0};
    for (auto _ : state) {
        ScreenScaler scaler;
        written = scaler.Draw(screen.get(), PARTS[0], window.get(), place);
        benchmark::DoNotOptimize(window->pixels);
    }
    Written(state, written);
}

// Arguments: the zoom, the part.
void BM_Old(benchmark::State& state) {
    int zoom = static_cast<int>(state.range(0));
    PlatSurfacePtr screen = MakeScreen();
    PlatSurfacePtr window = MakeSurface(SCREEN_W * zoom, SCREEN_H * zoom);
    SDL_Rect part = PARTS[state.range(1)];
    SDL_Rect written{0, 0, 0, 0};
    for (auto _ : state) {
        written = Enlarge(screen.get(), part, window.get(), OldPlacement{0, 0, zoom});
        benchmark::DoNotOptimize(window->pixels);
    }
    Written(state, written);
}

void Scales(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "d", "part"});
    for (int part : {0, 1, 2})
        for (auto [n, d] : {std::pair{1, 1}, {2, 1}, {6, 1}, {13, 10}, {13, 5}, {7, 8}, {45, 8}})
            b->Args({n, d, part});
}

void FractionalScales(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "d"});
    for (auto [n, d] : {std::pair{13, 10}, {13, 5}, {7, 8}, {45, 8}})
        b->Args({n, d});
}

void Zooms(benchmark::internal::Benchmark* b) {
    b->ArgNames({"zoom", "part"});
    for (int part : {0, 1, 2})
        for (int zoom : {1, 2, 6})
            b->Args({zoom, part});
}

} // namespace

BENCHMARK(BM_New)->Apply(Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewFirstFrame)->Apply(FractionalScales)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Old)->Apply(Zooms)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
