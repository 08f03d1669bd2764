// The frames are the device screen's pixels, which the headless backend
// presents as they are; both copies are taken when the program waits for
// input, after it has presented everything it drew.
#include "tests/stress/ScreenCheck.h"

#include "platform/Win32.h"
#include "platform/core/Platform.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstdio>

namespace {

std::vector<std::uint32_t> Pixels(SDL_Surface* screen) {
    // Rows are copied one at a time because the surface's pitch counts bytes and may include
    // padding after the last pixel. The result has no padding, so pixel (x, y) lies at index y * w
    // + x.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(screen->w) * screen->h);
    for (int y = 0; y < screen->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + y * screen->pitch;
        std::copy_n(reinterpret_cast<const std::uint32_t*>(row), screen->w,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen->w);
    }
    return pixels;
}

std::string Hex(std::uint32_t pixel) {
    char text[16];
    // Only the low 24 bits are printed, as six digits: 0xFF00FF00 reads 00FF00.
    std::snprintf(text, sizeof text, "%06X", pixel & 0xFFFFFFu);
    return text;
}

} // namespace

void ScreenCheck::Start() {
    SDL_Surface* screen = Plat().device.Screen();
    m_width = screen->w;
    m_height = screen->h;
    // The frame is copied before the invalidation, so nothing that sets off can reach the copy.
    m_before = Pixels(screen);
    m_pending = true;
    InvalidateRect(nullptr, nullptr, TRUE);
}

std::string ScreenCheck::Finish() {
    m_pending = false;
    SDL_Surface* screen = Plat().device.Screen();
    // The size is compared first, since the loop below uses one index for both frames and m_width
    // to turn it into a position.
    if (screen->w != m_width || screen->h != m_height)
        return "the screen changed its size in a repaint";
    const std::vector<std::uint32_t> after = Pixels(screen);
    if (after == m_before)
        return "";
    int differ = 0;
    // The box starts inside out, so the first differing pixel sets all four edges. Right and
    // bottom are exclusive: a lone pixel at (3, 5) gives (3, 5)-(4, 6).
    RECT box{m_width, m_height, 0, 0};
    size_t first = after.size();
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == m_before[i])
            continue;
        ++differ;
        first = std::min(first, i);
        // With a width of 240, index 485 is x = 5, y = 2.
        const int x = static_cast<int>(i % static_cast<size_t>(m_width));
        const int y = static_cast<int>(i / static_cast<size_t>(m_width));
        box = RECT{std::min<int>(box.left, x), std::min<int>(box.top, y),
                   std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1)};
    }
    return "a fresh paint changed " + std::to_string(differ) + " pixels within (" +
           std::to_string(box.left) + ", " + std::to_string(box.top) + ")-(" +
           std::to_string(box.right) + ", " + std::to_string(box.bottom) + "); the first, (" +
           std::to_string(first % static_cast<size_t>(m_width)) + ", " +
           std::to_string(first / static_cast<size_t>(m_width)) + "), was " + Hex(m_before[first]) +
           " and is " + Hex(after[first]);
}
