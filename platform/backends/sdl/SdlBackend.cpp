// The desktop backend. The device screen reaches the window through SDL's
// window surface with framebuffer acceleration off (X11 shared memory, no
// renderer, one thread), enlarged by a whole-number zoom in software. It waits
// for the desktop's events without polling, so an idle game costs no CPU.
//
// Keys: Return, Escape, Backspace, Tab, Space, the arrows, F1-F12, letters
// and digits reach the program as their virtual keys. Ctrl+R turns the
// device a quarter, as the handheld's rotation button does.
#include "platform/backends/sdl/SdlBackend.h"

#include "platform/core/Platform.h"
#include "platform/user/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// How much of the display's usable area the window may take when we choose the zoom.
const int FIT_PERCENT = 90;

std::runtime_error SdlError(const char* what) {
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The largest whole zoom at which a screen of this size fits the first display.
int FittingZoom(int width, int height) {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0)
        return 1;
    int zoom =
        std::min(bounds.w * FIT_PERCENT / 100 / width, bounds.h * FIT_PERCENT / 100 / height);
    return std::max(zoom, 1);
}

UINT VirtualKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    // Either key of a pair is the one modifier, as GetKeyState reports it.
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_KP_1:
        return VK_NUMPAD1;
    case SDLK_KP_2:
        return VK_NUMPAD2;
    case SDLK_KP_3:
        return VK_NUMPAD3;
    case SDLK_KP_4:
        return VK_NUMPAD4;
    case SDLK_KP_5:
        return VK_NUMPAD5;
    default:
        break;
    }
    // The system's function keys follow one another, and letters and digits
    // are their own upper-case characters.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return VK_F1 + static_cast<UINT>(sym - SDLK_F1);
    if (sym >= SDLK_a && sym <= SDLK_z)
        return 'A' + static_cast<UINT>(sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return '0' + static_cast<UINT>(sym - SDLK_0);
    return 0;
}

// Enlarges a part of the device screen by `zoom` (nearest neighbour) into the
// window surface, converting each row to the window's pixel format. Returns
// the window pixels written, clipped to the surface.
SDL_Rect Enlarge(const SDL_Surface* screen, const SDL_Rect& part, SDL_Surface* window, int zoom) {
    int x0 = part.x * zoom, y0 = part.y * zoom;
    int x1 = std::min((part.x + part.w) * zoom, window->w);
    int y1 = std::min((part.y + part.h) * zoom, window->h);
    if (x1 <= x0 || y1 <= y0 || screen->format->BytesPerPixel != 4)
        return SDL_Rect{0, 0, 0, 0};

    int width = x1 - x0;
    int rowBytes = width * window->format->BytesPerPixel;
    std::vector<Uint32> row(static_cast<size_t>(width));
    for (int y = y0; y < y1; y += zoom) {
        const auto* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(screen->pixels) + y / zoom * screen->pitch);
        for (int i = 0; i < width; ++i)
            row[static_cast<size_t>(i)] = src[(x0 + i) / zoom];
        Uint8* dst = static_cast<Uint8*>(window->pixels) + y * window->pitch +
                     x0 * window->format->BytesPerPixel;
        if (SDL_ConvertPixels(width, 1, screen->format->format, row.data(), width * 4,
                              window->format->format, dst, window->pitch) != 0)
            throw SdlError("cannot convert the screen to the window's pixels");
        for (int k = 1; k < zoom && y + k < y1; ++k)
            std::memcpy(dst + k * window->pitch, dst, static_cast<size_t>(rowBytes));
    }
    return SDL_Rect{x0, y0, width, y1 - y0};
}

// Desktops match a window to its launcher entry and icons by its class: on
// X11 WM_CLASS, on Wayland the app id. SDL 2 reads both from the environment
// when its video starts; its Wayland driver falls back to the X11 variable, so
// a class the user gave either way is left as it is.
void NameWindowClass() {
    if (!SDL_getenv("SDL_VIDEO_WAYLAND_WMCLASS") && !SDL_getenv("SDL_VIDEO_X11_WMCLASS"))
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZELVANE_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", ZELVANE_APP_ID, 0);
}

void StopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL keeps more than its subsystems (the session bus, hints) until SDL_Quit.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

} // namespace

SdlBackend::Video::Video() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A card game lets the screensaver run, and stays under the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The close button then brings only its window event, not a second close as SDL_QUIT.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    NameWindowClass();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::runtime_error error = SdlError("cannot start SDL's video");
        StopVideo();
        throw error;
    }
    // Without a desktop SDL falls back to drawing in memory, where nobody could
    // see or close the game; that is only for whoever asks for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strstr(asked, driver))) {
        StopVideo();
        throw std::runtime_error("no desktop to open the window on (is DISPLAY set?)");
    }
}

SdlBackend::Video::~Video() {
    StopVideo();
}

void SdlBackend::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

SdlBackend::SdlBackend(DeviceOptions& options) {
    // The device is not made yet; one made from the same options has its size.
    const Device probe(options);
    if (options.zoom <= 0)
        options.zoom = FittingZoom(probe.Width(), probe.Height());
    m_zoom = options.zoom;
    m_window.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    probe.Width() * m_zoom, probe.Height() * m_zoom,
                                    SDL_WINDOW_HIDDEN));
    if (!m_window)
        throw SdlError("cannot open the window");
}

SdlBackend::~SdlBackend() = default;

void SdlBackend::WaitForInput(int timeoutMs) {
    SDL_Event event;
    if (timeoutMs < 0) {
        if (!SDL_WaitEvent(&event))
            throw SdlError("cannot wait for the desktop's events");
    } else if (!SDL_WaitEventTimeout(&event, timeoutMs)) {
        return;
    }
    do
        Handle(event);
    while (SDL_PollEvent(&event));
}

// Touch reaches us as the mouse events SDL makes from it; its own finger
// events are left alone so a tap does not arrive twice.
void SdlBackend::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            PlatInputPointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down
                                                               : PointerAction::Up,
                             DeviceCoord(event.button.x), DeviceCoord(event.button.y));
        break;
    case SDL_MOUSEMOTION:
        // A stylus moves only while it touches the screen.
        if (event.motion.state & SDL_BUTTON_LMASK)
            PlatInputPointer(PointerAction::Move, DeviceCoord(event.motion.x),
                             DeviceCoord(event.motion.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            PresentAll();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            PlatInputClose();
            break;
        default:
            break;
        }
        break;
    case SDL_QUIT: // the session or a signal asks the program to end
        PlatInputQuit();
        break;
    default:
        break;
    }
}

void SdlBackend::HandleKey(const SDL_KeyboardEvent& key) {
    bool down = key.type == SDL_KEYDOWN;
    if (key.keysym.sym == SDLK_r && (key.keysym.mod & KMOD_CTRL)) {
        if (down && !key.repeat)
            PlatInputRotate();
        return;
    }
    if (UINT vk = VirtualKey(key.keysym.sym))
        PlatInputKey(vk, down);
}

int SdlBackend::DeviceCoord(int windowPixel) const {
    // Rounds down, so a drag just left of or above the window stays outside the screen.
    return windowPixel >= 0 ? windowPixel / m_zoom : -((-windowPixel + m_zoom - 1) / m_zoom);
}

void SdlBackend::Present(SDL_Surface* screen, const RECT& dirty) {
    if (!screen)
        return;
    SDL_Rect part{dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top};
    SDL_Rect whole{0, 0, screen->w, screen->h};
    if (!SDL_IntersectRect(&part, &whole, &part))
        return;
    // Pixels sent to an unmapped window are lost, so the window shows first.
    if (!m_shown) {
        SDL_ShowWindow(m_window.get());
        m_shown = true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(m_window.get());
    if (!surface)
        throw SdlError("cannot draw in the window");
    SDL_Rect written = Enlarge(screen, part, surface, m_zoom);
    if (SDL_RectEmpty(&written))
        return;
    if (SDL_UpdateWindowSurfaceRects(m_window.get(), &written, 1) != 0)
        throw SdlError("cannot show the window's pixels");
}

void SdlBackend::PresentAll() {
    if (!m_shown || !PlatIsActive())
        return;
    SDL_Surface* screen = Plat().device.Screen();
    Present(screen, RECT{0, 0, screen->w, screen->h});
}

// The platform repaints the turned screen and presents all of it; showing the
// new, still blank screen before that would only flash black.
void SdlBackend::ScreenResized() {
    const Device& device = Plat().device;
    SDL_SetWindowSize(m_window.get(), device.Width() * m_zoom, device.Height() * m_zoom);
}

DWORD SdlBackend::Now() {
    return SDL_GetTicks();
}

void SdlBackend::TitleChanged(const char* title) {
    SDL_SetWindowTitle(m_window.get(), title ? title : "");
}

// The desktop shows the game's own icon for its window.
void SdlBackend::IconChanged(SDL_Surface* icon) {
    if (icon)
        SDL_SetWindowIcon(m_window.get(), icon);
}
