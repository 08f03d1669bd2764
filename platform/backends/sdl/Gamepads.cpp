// Game controllers as the device's keys. SDL's mapping database names each
// pad's buttons as the common pads lay them out (A the lower of the four),
// whatever its maker. On a desktop SDL would read the pads a thousand times
// a second while any is plugged in, waiting in a loop instead of on the
// desktop's events; the program reads them itself, about sixty times a
// second, and waits on the desktop's events in between, so that it stays
// nearly idle with a pad on the desk. In a browser the program sleeps until
// the page's watch over the pads sees a change (BrowserBackend.cpp).
#include "platform/backends/sdl/Gamepads.h"

#include "platform/user/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// F2 is the desktop's key for a new game.
const UINT NEW_GAME_KEY = VK_F2;

// The keys the pads press, in the order of their bits.
const UINT KEYS[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN, VK_ESCAPE, NEW_GAME_KEY, VK_F10};

// A held arrow repeats as a desktop's held key does by default: after 600 ms,
// then 25 times a second.
const Uint32 REPEAT_DELAY_MS = 600;
const Uint32 REPEAT_INTERVAL_MS = 40;

// Where the program watches the pads: how often it reads them while any is
// plugged in, and how often it looks for one plugged in while none is.
const int READ_INTERVAL_MS = 16;
const int ARRIVAL_INTERVAL_MS = 1000;

// The left stick presses an arrow when it leans past half way, and lets go
// of it below a third: a stick resting near the edge does not flicker.
const int STICK_PRESS = 16384;
const int STICK_RELEASE = 10923;

UINT KeyOf(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return VK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A:
        return VK_RETURN;
    case SDL_CONTROLLER_BUTTON_B:
        return VK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_START:
        return NEW_GAME_KEY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return VK_F10;
    default:
        return 0;
    }
}

// The buttons that turn the device a quarter, as Ctrl+R does.
bool Turns(int button) {
    return button == SDL_CONTROLLER_BUTTON_Y || button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER ||
           button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
}

bool IsArrow(UINT vk) {
    return vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT;
}

// How far the stick leans towards an arrow; SDL's y grows downwards.
int Lean(UINT arrow, int x, int y) {
    switch (arrow) {
    case VK_LEFT:
        return -x;
    case VK_RIGHT:
        return x;
    case VK_UP:
        return -y;
    default:
        return y;
    }
}

// The arrow the left stick holds: the one it leans furthest towards, once
// past STICK_PRESS; the arrow already held stays while the stick leans its
// way past STICK_RELEASE. One arrow at a time, as on a D-pad rocked.
UINT StickArrow(int x, int y, UINT held) {
    if (held && Lean(held, x, y) >= STICK_RELEASE)
        return held;
    if (std::max(std::abs(x), std::abs(y)) < STICK_PRESS)
        return 0;
    if (std::abs(x) >= std::abs(y))
        return x < 0 ? VK_LEFT : VK_RIGHT;
    return y < 0 ? VK_UP : VK_DOWN;
}

// The shorter of two waits, -1 being none.
int Sooner(int a, int b) {
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return std::min(a, b);
}

} // namespace

void Gamepads::ControllerCloser::operator()(_SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

Gamepads::Gamepads(Watch watch) : m_watch(watch) {
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_started)
        std::fprintf(stderr, "zelvane21: gamepads cannot be used: %s\n", SDL_GetError());
}

Gamepads::~Gamepads() {
    m_pads.clear();
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Added(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        m_pads.erase(event.cdevice.which);
        Refresh();
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        Button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        Axis(event.caxis.which, event.caxis.axis, event.caxis.value);
        break;
    default:
        break;
    }
}

// SDL tells of each pad already plugged in as its subsystem starts, and of
// one that was opened already as it is mapped anew.
void Gamepads::Added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (m_pads.count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    m_pads[id].controller.reset(controller);
}

void Gamepads::Button(int id, int button, bool down) {
    auto pad = m_pads.find(id);
    if (pad == m_pads.end() || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX)
        return;
    unsigned bit = 1u << button;
    if (((pad->second.buttons & bit) != 0) == down)
        return;
    pad->second.buttons ^= bit;
    if (down && Turns(button))
        PlatInputRotate();
    Refresh();
}

void Gamepads::Axis(int id, int axis, int value) {
    auto pad = m_pads.find(id);
    if (pad == m_pads.end())
        return;
    Pad& p = pad->second;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        p.stickX = value;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        p.stickY = value;
    else
        return;
    p.stickArrow = StickArrow(p.stickX, p.stickY, p.stickArrow);
    Refresh();
}

bool Gamepads::Holds(UINT vk) const {
    for (const auto& [id, pad] : m_pads) {
        if (pad.stickArrow == vk)
            return true;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if ((pad.buttons & (1u << b)) && KeyOf(b) == vk)
                return true;
    }
    return false;
}

// A key is down while any pad holds it, by any button or its stick. Keys
// let go of go up first: an arrow swept to the next reaches the window as
// one key up and another down.
void Gamepads::Refresh() {
    unsigned held = 0;
    for (size_t i = 0; i < std::size(KEYS); ++i)
        if (Holds(KEYS[i]))
            held |= 1u << i;
    for (size_t i = 0; i < std::size(KEYS); ++i) {
        if (!(m_down & ~held & (1u << i)))
            continue;
        PlatInputKey(KEYS[i], false);
        if (KEYS[i] == m_repeatKey)
            m_repeatKey = 0;
    }
    for (size_t i = 0; i < std::size(KEYS); ++i) {
        if (!(held & ~m_down & (1u << i)))
            continue;
        PlatInputKey(KEYS[i], true);
        if (IsArrow(KEYS[i])) {
            m_repeatKey = KEYS[i];
            m_repeatDue = SDL_GetTicks() + REPEAT_DELAY_MS;
        }
    }
    m_down = held;
}

void Gamepads::Release() {
    for (auto& [id, pad] : m_pads) {
        pad.buttons = 0;
        pad.stickArrow = 0;
    }
    Refresh();
}

int Gamepads::Wait(int timeoutMs) const {
    if (!m_started)
        return timeoutMs;
    int limit = -1;
    if (m_watch == Watch::Program)
        limit = m_pads.empty() ? ARRIVAL_INTERVAL_MS : READ_INTERVAL_MS;
    if (m_repeatKey) {
        Uint32 now = SDL_GetTicks();
        int due = SDL_TICKS_PASSED(now, m_repeatDue) ? 0 : static_cast<int>(m_repeatDue - now);
        limit = Sooner(limit, due);
    }
    return Sooner(timeoutMs, limit);
}

void Gamepads::Poll() {
    if (!m_started)
        return;
    SDL_GameControllerUpdate();
    Uint32 now = SDL_GetTicks();
    if (m_repeatKey && SDL_TICKS_PASSED(now, m_repeatDue)) {
        PlatInputKey(m_repeatKey, true);
        m_repeatDue = now + REPEAT_INTERVAL_MS;
    }
}
