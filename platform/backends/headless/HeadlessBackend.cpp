// The backend without a display: a test queues script steps, and each runs
// when the program next waits for input, so it sees everything before it
// settled. Time moves only when a step says so; once the script has run out,
// the program is asked to close until it ends.
#include "platform/backends/headless/HeadlessBackend.h"

#include "platform/core/Platform.h"
#include "platform/user/Input.h"
#include "platform/user/WinUser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

namespace {
// Close requests after the script before the program is made to quit, so a
// test whose program ignores them still ends.
const int CLOSES_BEFORE_QUIT = 3;
} // namespace

void HeadlessBackend::Tap(int x, int y) {
    m_script.push_back([x, y] {
        PlatInputPointer(PointerAction::Down, x, y);
        PlatInputPointer(PointerAction::Up, x, y);
    });
}

void HeadlessBackend::PointerDown(int x, int y) {
    m_script.push_back([x, y] { PlatInputPointer(PointerAction::Down, x, y); });
}

void HeadlessBackend::PointerMove(int x, int y) {
    m_script.push_back([x, y] { PlatInputPointer(PointerAction::Move, x, y); });
}

void HeadlessBackend::PointerUp(int x, int y) {
    m_script.push_back([x, y] { PlatInputPointer(PointerAction::Up, x, y); });
}

void HeadlessBackend::Key(UINT vk) {
    m_script.push_back([vk] {
        PlatInputKey(vk, true);
        PlatInputKey(vk, false);
    });
}

void HeadlessBackend::Rotate() {
    m_script.push_back([] { PlatInputRotate(); });
}

void HeadlessBackend::Close() {
    m_script.push_back([] { PlatInputClose(); });
}

void HeadlessBackend::Hide() {
    m_script.push_back([] { PlatInputHidden(); });
}

void HeadlessBackend::Wait(int ms) {
    DWORD span = ms > 0 ? static_cast<DWORD>(ms) : 0;
    m_script.push_back([this, span] { Advance(span); });
}

void HeadlessBackend::Call(std::function<void()> step) {
    if (step)
        m_script.push_back(std::move(step));
}

// Moves the clock no further than the soonest timer, and leaves the rest of
// the wait at the head of the script: every timer that falls due within the
// wait then fires at its own moment, as it would on the device.
void HeadlessBackend::Advance(DWORD ms) {
    DWORD step = ms;
    if (m_timeoutMs >= 0)
        step = std::min(ms, static_cast<DWORD>(std::max(m_timeoutMs, 1)));
    m_now += step;
    if (step < ms)
        m_script.push_front([this, rest = ms - step] { Advance(rest); });
}

void HeadlessBackend::WaitForInput(int timeoutMs) {
    if (m_script.empty()) {
        if (m_closesAfterScript < CLOSES_BEFORE_QUIT) {
            ++m_closesAfterScript;
            PlatInputClose();
        } else {
            PostQuitMessage(1);
        }
        return;
    }
    std::function<void()> step = std::move(m_script.front());
    m_script.pop_front();
    m_timeoutMs = timeoutMs;
    step();
}

void HeadlessBackend::Present(SDL_Surface* screen, const RECT&) {
    m_screen = screen;
    ++m_presents;
}

void HeadlessBackend::ScreenResized() {
    m_screen = nullptr;
}

SDL_Surface* HeadlessBackend::Presented() const {
    // The surface is the device's: it is gone with a rotation or with the platform.
    if (!m_screen || !PlatIsActive() || Plat().device.Screen() != m_screen)
        return nullptr;
    return m_screen;
}

COLORREF HeadlessBackend::Pixel(int x, int y) const {
    SDL_Surface* screen = Presented();
    if (!screen || screen->format->BytesPerPixel != 4 || x < 0 || y < 0 || x >= screen->w ||
        y >= screen->h)
        return CLR_INVALID;
    const auto* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b;
    SDL_GetRGB(value, screen->format, &r, &g, &b);
    return RGB(r, g, b);
}

bool HeadlessBackend::SaveFrame(const std::string& path) const {
    SDL_Surface* screen = Presented();
    return screen && IMG_SavePNG(screen, path.c_str()) == 0;
}

void HeadlessBackend::AlertShown(const PlatAlert& alert) {
    // A copy, so that an observer may replace itself while it is told.
    if (AlertObserver observer = m_onAlert)
        observer(alert);
}
