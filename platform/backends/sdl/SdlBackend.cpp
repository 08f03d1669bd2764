// The desktop backend. The device screen reaches the window through SDL's
// window surface with framebuffer acceleration off (X11 shared memory, no
// renderer, one thread), scaled by ScreenScaler with SDL's stretching code
// and centred in a dark grey margin. The placement is worked out when the
// window's size changes, never per frame. It waits for the desktop's events
// without polling, so an idle game costs no CPU, but for a look for a
// gamepad plugged in once a second, and the reading of one plugged in (see
// Gamepads.cpp); the pads press the same keys and turn the device.
//
// Keys: Return, Escape, Backspace, Tab, Space, the arrows, F1-F12, letters
// and digits reach the program as their virtual keys. Ctrl+R turns the
// device a quarter, as the handheld's rotation button does. F11 toggles
// fullscreen; Ctrl+plus and Ctrl+minus step a plain window to the next whole
// zoom up or down, Ctrl+0 to the size a start gives, each about its centre.
#include "platform/backends/sdl/SdlBackend.h"

#include "platform/backends/sdl/StartupNotification.h"
#include "platform/backends/sdl/WindowPlacement.h"
#include "platform/core/Platform.h"
#include "platform/user/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using window_fit::Area;
using window_fit::Borders;
using window_fit::Size;

// The margin around the device screen: a quiet dark grey.
const Uint8 MARGIN_GREY = 0x30;

std::runtime_error SdlError(const char* what) {
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The usable area of a display, or all of it when the desktop does not say.
Area UsableArea(int display) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0)
        SDL_GetDisplayBounds(display, &r);
    return Area{r.x, r.y, r.w, r.h};
}

// Whether SDL gives the window a size that fills the room of the display
// `d`: a maximised or fullscreen window's, which SDL may go on giving for a
// moment after the window manager told the window's change.
bool FillsRoom(SDL_Window* window, const window_fit::Display& d) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Size full = window_fit::Room(d.usable, d.borders, 100);
    return w >= full.w && h >= full.h;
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
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_APPLICATION: // the Menu key
        return VK_APPS;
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

// The step a zoom key asks for with Ctrl: 1 larger, -1 smaller, 0 for any
// other key.
int ZoomStep(SDL_Keycode sym) {
    if (sym == SDLK_EQUALS || sym == SDLK_PLUS || sym == SDLK_KP_PLUS)
        return 1;
    if (sym == SDLK_MINUS || sym == SDLK_KP_MINUS)
        return -1;
    return 0;
}

// A page's canvas for a picture of the screen: the screen at a whole zoom
// with nearest pixels, which the page shows at the picture's size, the
// browser smoothing the rest of the way as ScreenScaler's linear pass would,
// out of the program's time. The zoom below the picture's scale, so that the
// canvas has no more pixels to copy and put than the picture, but at least 2
// for a picture larger than the screen: enlarged by the filter alone, nearly
// every display pixel would mix two device pixels. A picture at a whole zoom
// is the canvas itself.
Size PageCanvas(Size screen, Size picture) {
    if (window_fit::WholeZoom(screen, picture) != 0 || screen.w <= 0)
        return picture;
    int zoom = picture.w > screen.w ? std::max(picture.w / screen.w, 2) : 1;
    return Size{screen.w * zoom, screen.h * zoom};
}

// A display as a window there sees it: a desktop's window, within the window
// manager's borders, sized by the program to a comfortable share; a page's
// canvas, the whole room, no borders.
window_fit::Display DisplayOf(bool desktop, Area usable, Borders borders) {
    if (!desktop)
        return window_fit::Display{usable, Borders{0, 0, 0, 0}, 100};
    return window_fit::Display{usable, borders, window_fit::COMFORT_PERCENT};
}

// Fills the window outside the screen's picture with the margin's grey.
void FillMargin(SDL_Surface* window, const SDL_Rect& picture) {
    Uint32 grey = SDL_MapRGB(window->format, MARGIN_GREY, MARGIN_GREY, MARGIN_GREY);
    int right = picture.x + picture.w, bottom = picture.y + picture.h;
    const SDL_Rect bands[] = {{0, 0, window->w, picture.y},
                              {0, bottom, window->w, window->h - bottom},
                              {0, picture.y, picture.x, picture.h},
                              {right, picture.y, window->w - right, picture.h}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0)
            SDL_FillRect(window, &band, grey);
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
    // Touch reaches the device one way only, as its finger events: SDL makes
    // no mouse events of them, nor touches of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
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

SdlBackend::SdlBackend(DeviceOptions& options, Size asked)
    : SdlBackend(options, asked, Host{UsableArea, true, Gamepads::Watch::Program}) {}

SdlBackend::SdlBackend(DeviceOptions& options, Size asked, const Host& host)
    : m_host(host), m_pads(host.padWatch) {
    window_fit::Display display =
        DisplayOf(host.desktop, host.usableArea(0), window_fit::TYPICAL_BORDERS);
    window_fit::StartFit fit = window_fit::ChooseStart(options, asked, display);
    Size screen = window_fit::ScreenSize(fit.dpi, fit.landscape);
    int zoom = window_fit::WholeZoom(screen, fit.window);
    if (fit.loweredFrom) {
        if (zoom)
            std::fprintf(stderr, "zelvane21: zoom %d does not fit the screen; using %d\n",
                         fit.loweredFrom, zoom);
        else
            std::fprintf(stderr, "zelvane21: zoom %d does not fit the screen; showing it smaller\n",
                         fit.loweredFrom);
    }
    options.dpi = fit.dpi;
    options.landscape = fit.landscape;
    options.zoom = zoom;
    m_plain = m_plainBefore = fit.window;
    m_picture = fit.window;
    Size window = host.desktop ? fit.window : PageCanvas(screen, fit.window);
    // The window manager places a new window, cascading a second copy.
    m_window.reset(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, window.w,
                                    window.h,
                                    SDL_WINDOW_HIDDEN | (host.desktop ? SDL_WINDOW_RESIZABLE : 0)));
    if (!m_window)
        throw SdlError("cannot open the window");
    Size least =
        window_fit::SmallestWindow(screen, window_fit::Room(display.usable, display.borders, 100));
    SDL_SetWindowMinimumSize(m_window.get(), least.w, least.h);
    PlatLeavePlacementToWindowManager(m_window.get());
    PlatTakeStartupId(m_window.get());
    m_size = window;
    m_place = host.desktop ? window_fit::PlaceScreen(screen, fit.window)
                           : window_fit::Placement{0, 0, window.w, window.h};
}

SdlBackend::~SdlBackend() = default;

void SdlBackend::WaitForInput(int timeoutMs) {
    SDL_Event event;
    int wait = PadWait(timeoutMs);
    if (wait < 0) {
        if (!SDL_WaitEvent(&event))
            throw SdlError("cannot wait for the desktop's events");
        Handle(event);
    } else if (SDL_WaitEventTimeout(&event, wait)) {
        Handle(event);
    }
    TakeInput();
}

void SdlBackend::TakeInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    m_pads.Poll();
    while (SDL_PollEvent(&event))
        Handle(event);
}

void SdlBackend::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch comes as finger events; a mouse event SDL made of one would be a second tap.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            Pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                    event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        // A stylus moves only while it touches the screen.
        if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID)
            Pointer(PointerAction::Move, event.motion.x, event.motion.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        Finger(event.tfinger);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        m_pads.Handle(event);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window.event);
        break;
    case SDL_QUIT: // the session or a signal asks the program to end
        PlatInputQuit();
        break;
    default:
        break;
    }
}

void SdlBackend::HandleWindowEvent(int event) {
    switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // A size the backend has fitted to already (a turn) is shown by the platform's paint.
        window_fit::Placement place = m_place;
        Size size = m_size;
        NotePlainSize();
        Refit();
        if (m_place != place || m_size != size)
            PresentAll();
        break;
    }
    case SDL_WINDOWEVENT_MAXIMIZED: {
        // The size the maximise brought may have come first, as a plain one;
        // told before it, the maximise finds SDL still giving the plain size.
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window.get(), &w, &h);
        if (m_plain == Size{w, h} && FillsRoom(m_window.get(), CurrentDisplay()))
            m_plain = m_plainBefore;
        Changed();
        break;
    }
    case SDL_WINDOWEVENT_RESTORED:
        RestorePlain();
        PresentAll();
        Changed();
        break;
    case SDL_WINDOWEVENT_SHOWN:
        // SDL centres a new window's contents, not its frame, and the window
        // manager's borders are known only now: the frame may overhang.
        RestorePlain();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        PresentAll();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_pads.Release();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        PlatInputClose();
        break;
    default:
        break;
    }
}

// A press in the margin, and the drag it starts, reach nobody; a drag that
// began on the screen goes on outside it, as a stylus slides off the glass.
void SdlBackend::Pointer(PointerAction action, int wx, int wy) {
    if (action == PointerAction::Down)
        m_pressInMargin = !window_fit::OnScreen(m_place, wx, wy);
    if (m_pressInMargin) {
        if (action == PointerAction::Up)
            m_pressInMargin = false;
        return;
    }
    Size screen = ScreenSize();
    PlatInputPointer(action, window_fit::DeviceCoord(wx, m_place.x, m_place.w, screen.w),
                     window_fit::DeviceCoord(wy, m_place.y, m_place.h, screen.h));
}

// The first finger down is the stylus until it lifts; SDL gives its place as
// a fraction of the window. Touches SDL makes of the mouse are not fingers.
void SdlBackend::Finger(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return;
    if (finger.type == SDL_FINGERDOWN && m_finger < 0)
        m_finger = static_cast<long long>(finger.fingerId);
    if (static_cast<long long>(finger.fingerId) != m_finger)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    int wx = static_cast<int>(finger.x * static_cast<float>(w));
    int wy = static_cast<int>(finger.y * static_cast<float>(h));
    PointerAction action = finger.type == SDL_FINGERDOWN ? PointerAction::Down
                           : finger.type == SDL_FINGERUP ? PointerAction::Up
                                                         : PointerAction::Move;
    if (action == PointerAction::Up)
        m_finger = -1;
    Pointer(action, wx, wy);
}

void SdlBackend::HandleKey(const SDL_KeyboardEvent& key) {
    bool down = key.type == SDL_KEYDOWN;
    if (IsTurnKey(key)) {
        if (down && !key.repeat)
            PlatInputRotate();
        return;
    }
    if (HandleWindowKey(key))
        return;
    UINT vk = VirtualKey(key.keysym.sym);
    if (!vk)
        return;
    // SDL lets go of the keys held as the window loses the keyboard (Alt of
    // Alt+Tab among them), after it has lost it.
    if (!down && SDL_GetKeyboardFocus() != m_window.get())
        PlatInputKeyboardLost();
    PlatInputKey(vk, down);
}

bool SdlBackend::IsTurnKey(const SDL_KeyboardEvent& key) const {
    return key.keysym.sym == SDLK_r && (key.keysym.mod & KMOD_CTRL);
}

// F11 and the Ctrl+plus, minus and 0 zoom keys belong to the desktop window,
// not to the device.
bool SdlBackend::IsWindowKey(const SDL_KeyboardEvent& key) {
    SDL_Keycode sym = key.keysym.sym;
    bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    return sym == SDLK_F11 || (ctrl && (ZoomStep(sym) || sym == SDLK_0 || sym == SDLK_KP_0));
}

bool SdlBackend::HandleWindowKey(const SDL_KeyboardEvent& key) {
    if (!IsWindowKey(key))
        return false;
    if (key.type != SDL_KEYDOWN || key.repeat)
        return true;
    if (key.keysym.sym == SDLK_F11)
        SetFullscreen(!m_fullscreen);
    else if (!FillsDisplay())
        StepZoom(ZoomStep(key.keysym.sym));
    return true;
}

// A window maximised under fullscreen is maximised again when it leaves it:
// window managers drop the maximised state for fullscreen.
void SdlBackend::SetFullscreen(bool on) {
    bool maximized = Maximized();
    if (on == m_fullscreen ||
        SDL_SetWindowFullscreen(m_window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return;
    m_fullscreen = on;
    if (on) {
        m_maximizedUnder = maximized;
    } else if (m_maximizedUnder) {
        m_maximizedUnder = false;
        SDL_MaximizeWindow(m_window.get());
    }
    RestorePlain();
    Changed();
}

void SdlBackend::SetMaximized(bool on) {
    if (on && m_host.desktop)
        SDL_MaximizeWindow(m_window.get());
}

bool SdlBackend::Maximized() const {
    if (m_fullscreen)
        return m_maximizedUnder;
    return (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_MAXIMIZED) != 0;
}

int SdlBackend::PlainZoom() const {
    return window_fit::WholeZoom(ScreenSize(), m_plain);
}

// The window's display as a start sees it, with the borders the window
// manager now gives the window.
window_fit::Display SdlBackend::CurrentDisplay() const {
    int index = std::max(SDL_GetWindowDisplayIndex(m_window.get()), 0);
    Borders b{0, 0, 0, 0};
    if (!m_shown ||
        SDL_GetWindowBordersSize(m_window.get(), &b.top, &b.left, &b.bottom, &b.right) != 0)
        b = window_fit::TYPICAL_BORDERS;
    return DisplayOf(m_host.desktop, m_host.usableArea(index), b);
}

// A plain window of the size wanted where it fits the display's room, else
// the screen at the largest whole zoom that fits, else as the rule fits it.
Size SdlBackend::Fitting(Size wanted) const {
    window_fit::Display d = CurrentDisplay();
    Size full = window_fit::Room(d.usable, d.borders, 100);
    if (wanted.w <= full.w && wanted.h <= full.h)
        return wanted;
    Size screen = ScreenSize();
    int zoom = window_fit::LargestZoom(screen, full);
    return zoom >= 1 ? Size{screen.w * zoom, screen.h * zoom}
                     : window_fit::FitPicture(screen, full);
}

// Ctrl+plus and Ctrl+minus: the next whole zoom up or down from the scale
// shown; Ctrl+0: the window a start opens.
void SdlBackend::StepZoom(int step) {
    Size screen = ScreenSize();
    Size wanted = window_fit::StartWindow(screen, CurrentDisplay());
    if (step != 0) {
        int zoom = window_fit::WholeZoom(screen, Size{m_place.w, m_place.h});
        int below = m_place.w / std::max(screen.w, 1);
        int next = zoom ? zoom + step : step > 0 ? below + 1 : below;
        next = std::clamp(next, window_fit::MIN_ZOOM, window_fit::MAX_ZOOM);
        wanted = Size{screen.w * next, screen.h * next};
    }
    SizeWindow(Fitting(wanted));
    Changed();
}

// Gives a plain window new contents about its centre, its frame inside the display.
void SdlBackend::SizeWindow(Size size) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_window.get(), &x, &y);
    SDL_GetWindowSize(m_window.get(), &w, &h);
    window_fit::Display d = CurrentDisplay();
    Area at = window_fit::KeepInside(d.usable, d.borders, size, x + w / 2, y + h / 2);
    if (at.w != w || at.h != h)
        SDL_SetWindowSize(m_window.get(), at.w, at.h);
    if (at.x != x || at.y != y)
        SDL_SetWindowPosition(m_window.get(), at.x, at.y);
    m_plainBefore = m_plain;
    m_plain = size;
}

// Back from maximised or fullscreen: the plain window the player had, turned
// with the device if it turned meanwhile, inside the display.
void SdlBackend::RestorePlain() {
    if (!m_host.desktop || FillsDisplay())
        return;
    Size size = Fitting(m_plain);
    if (!FillsRoom(m_window.get(), CurrentDisplay())) {
        SizeWindow(size);
        return;
    }
    // SDL still gives the filled window's place and size, and the window
    // manager puts the window back where it was: only its size is asked for.
    SDL_SetWindowSize(m_window.get(), size.w, size.h);
    m_plainBefore = m_plain;
    m_plain = size;
}

// A fullscreen or maximised window keeps its size: the picture follows it.
bool SdlBackend::FillsDisplay() const {
    return m_fullscreen || Maximized();
}

// What the player sized the plain window to: kept apart from fullscreen and
// maximised, so that leaving either returns to it.
void SdlBackend::NotePlainSize() {
    if (!m_host.desktop || FillsDisplay())
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    if (Size{w, h} == m_plain)
        return;
    m_plainBefore = m_plain;
    m_plain = Size{w, h};
}

// A page's canvas holds the screen at the whole zoom PageCanvas gives for
// the picture, which the page shows at the picture's size, its margin around
// it. A new size reaches the backend again as a size change, which shows it;
// the same size needs nothing, whatever size the page now shows it at.
void SdlBackend::FillRoom() {
    window_fit::Display d = CurrentDisplay();
    Size screen = ScreenSize();
    m_picture = window_fit::FitPicture(screen, window_fit::Room(d.usable, d.borders, 100));
    Size canvas = PageCanvas(screen, m_picture);
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    if (Size{w, h} != canvas)
        SDL_SetWindowSize(m_window.get(), canvas.w, canvas.h);
}

// The place of the screen for the window's present size.
void SdlBackend::Refit() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    m_size = Size{w, h};
    m_place = m_host.desktop ? window_fit::PlaceScreen(ScreenSize(), m_size)
                             : window_fit::Placement{0, 0, w, h};
    m_marginStale = true;
}

void SdlBackend::Changed() {
    if (m_observer)
        m_observer();
}

// Only asked while the platform runs: from its events and its rotation.
Size SdlBackend::ScreenSize() const {
    const Device& device = Plat().device;
    return Size{device.Width(), device.Height()};
}

void SdlBackend::Present(SDL_Surface* screen, const RECT& dirty) {
    if (!screen)
        return;
    SDL_Rect part{dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top};
    SDL_Rect whole{0, 0, screen->w, screen->h};
    if (!SDL_IntersectRect(&part, &whole, &part))
        return;
    m_turning = false;
    // Pixels sent to an unmapped window are lost, so the window shows first.
    if (!m_shown) {
        SDL_ShowWindow(m_window.get());
        PlatCompleteStartup(m_window.get());
        m_shown = true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(m_window.get());
    if (!surface)
        throw SdlError("cannot draw in the window");
    SDL_Rect written = m_scaler.Draw(screen, part, surface, m_place);
    if (m_marginStale) {
        FillMargin(surface, SDL_Rect{m_place.x, m_place.y, m_place.w, m_place.h});
        written = SDL_Rect{0, 0, surface->w, surface->h};
        m_marginStale = false;
    }
    if (SDL_RectEmpty(&written))
        return;
    if (SDL_UpdateWindowSurfaceRects(m_window.get(), &written, 1) != 0)
        throw SdlError("cannot show the window's pixels");
}

void SdlBackend::PresentAll() {
    if (!m_shown || !PlatIsActive() || m_turning)
        return;
    SDL_Surface* screen = Plat().device.Screen();
    m_marginStale = true;
    Present(screen, RECT{0, 0, screen->w, screen->h});
}

// The platform repaints the turned screen and presents all of it; showing the
// new, still blank screen before that would only flash black. A window that
// fills its display keeps its size and fits the picture to it; a plain one
// takes the turned screen at the scale it had, made to fit the display; a
// page's canvas takes the zoom for the picture that fills its room.
void SdlBackend::ScreenResized() {
    m_turning = true;
    Size screen = ScreenSize();
    m_scaler.Forget();
    window_fit::Display d = CurrentDisplay();
    Size full = window_fit::Room(d.usable, d.borders, 100);
    Size least = window_fit::SmallestWindow(screen, full);
    if (!m_host.desktop) {
        FillRoom();
        Refit();
    } else if (FillsDisplay()) {
        m_plain = Size{m_plain.h, m_plain.w};
        Refit();
    } else {
        // The old minimum would hold the window to the old shape.
        SDL_SetWindowMinimumSize(m_window.get(), 1, 1);
        SizeWindow(Fitting(Size{m_place.h, m_place.w}));
        Refit();
    }
    SDL_SetWindowMinimumSize(m_window.get(), least.w, least.h);
    Changed();
}

DWORD SdlBackend::Now() {
    return SDL_GetTicks();
}

// The platform tells the name again each time the active window changes; a
// desktop told the same title anew would redraw its taskbar entry for nothing.
void SdlBackend::TitleChanged(const char* title) {
    if (!title)
        title = "";
    if (std::strcmp(SDL_GetWindowTitle(m_window.get()), title) != 0)
        SDL_SetWindowTitle(m_window.get(), title);
}

// The desktop shows the game's own icon for its window.
void SdlBackend::IconChanged(SDL_Surface* icon) {
    if (icon)
        SDL_SetWindowIcon(m_window.get(), icon);
}
