// The backend in a web browser. SDL's canvas holds the device screen pixel
// for pixel and the page scales it; SDL's event handlers run in the
// browser's event loop, and an event watch wakes the program, which sleeps
// (through emscripten's Asyncify, so its blocking message loop and modal
// loops stay as they are) until then or until its next timer is due. An idle
// page so costs no CPU.
#include "platform/backends/sdl/BrowserBackend.h"

#include "platform/core/Platform.h"
#include "platform/user/Input.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

namespace {

// The JavaScript in this file's EM_JS bodies uses function expressions, not
// arrows, whose "=>" the formatter would split.
//
// The program sleeps until WakeSleeper is called or the time passes; a
// negative time waits for an event alone.
EM_ASYNC_JS(void, SleepUntilWoken, (int timeoutMs), {
    await new Promise(function(resolve) {
        const timer = timeoutMs >= 0 ? setTimeout(wake, timeoutMs) : null;
        function wake() {
            clearTimeout(timer);
            Module.zelvaneWake = null;
            resolve();
        }
        Module.zelvaneWake = wake;
    });
});

// Called from SDL's event handlers, inside the program: the sleeper resumes
// once they have returned to the browser.
EM_JS(void, WakeSleeper, (), {
    if (Module.zelvaneWake)
        Module.zelvaneWake();
});

// The viewport in device pixels, the room a start may fill with the screen.
EM_JS(int, ViewportWidth, (), { return Math.floor(window.innerWidth * window.devicePixelRatio); });
EM_JS(int, ViewportHeight, (),
      { return Math.floor(window.innerHeight * window.devicePixelRatio); });

window_fit::Area Viewport() {
    return window_fit::Area{0, 0, ViewportWidth(), ViewportHeight()};
}

// The SDL event by which the page asks the device to stand as the phone now
// stands; 0 while no backend runs (one runs at a time).
Uint32 g_turnEvent = 0;

int WakeOnEvent(void*, SDL_Event*) {
    WakeSleeper();
    return 0;
}

DeviceOptions& AtZoomOne(DeviceOptions& options) {
    options.zoom = 1;
    return options;
}

void TurnTo(bool landscape) {
    if (Plat().device.IsLandscape() != landscape)
        PlatInputRotate();
}

} // namespace

// The page calls this when the phone or tablet it runs on turns: the
// handheld's screen turned with the handheld. It reaches the device through
// SDL's queue, in the program's own time.
extern "C" EMSCRIPTEN_KEEPALIVE void zelvane_turn(int landscape) {
    if (!g_turnEvent)
        return;
    SDL_Event event{};
    event.type = g_turnEvent;
    event.user.code = landscape != 0;
    SDL_PushEvent(&event);
}

BrowserBackend::BrowserBackend(DeviceOptions& options)
    : SdlBackend(AtZoomOne(options), Host{Viewport, false}) {
    g_turnEvent = SDL_RegisterEvents(1);
    if (g_turnEvent == static_cast<Uint32>(-1))
        g_turnEvent = 0;
    SDL_AddEventWatch(WakeOnEvent, nullptr);
}

BrowserBackend::~BrowserBackend() {
    SDL_DelEventWatch(WakeOnEvent, nullptr);
    g_turnEvent = 0;
}

void BrowserBackend::WaitForInput(int timeoutMs) {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) {
        SleepUntilWoken(timeoutMs);
        if (!SDL_PollEvent(&event))
            return;
    }
    do {
        if (g_turnEvent && event.type == g_turnEvent)
            TurnTo(event.user.code != 0);
        else
            Handle(event);
    } while (SDL_PollEvent(&event));
}

// F11 and the zoom keys are the browser's: the page follows its fullscreen
// and zoom. They reach neither the window nor the device.
bool BrowserBackend::HandleWindowKey(const SDL_KeyboardEvent& key) {
    return IsWindowKey(key);
}
