// The backend in a web browser. The picture is the desktop's for the room
// the page gives (its viewport less the safe areas, in device pixels). At a
// whole zoom SDL's canvas holds it pixel for pixel; at a fractional scale
// the canvas holds the screen at a whole zoom with nearest pixels (the one
// below the scale, at least 2), and the page shows it at the picture's size,
// the browser smoothing the rest with the same linear filter as the
// desktop's second pass: the program copies and puts no more than the
// picture's pixels or the screen's at zoom 2. Taps map back exactly: SDL
// maps the page's pixels to the canvas's, the backend those to the device's.
// SDL's event handlers run in the browser's event loop, and an event watch
// wakes the program, which sleeps (through emscripten's Asyncify, so its
// blocking message loop and modal loops stay as they are) until then or
// until its next timer is due, or a gamepad's state changed. An idle page
// so costs no CPU. What the program says to a screen reader is added to the
// page's live region. The page tells the program when it is hidden or left
// (zelvane_hidden), after which the browser may end it without a word.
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
// negative time waits for an event alone. With `watchPads` it wakes too when
// a gamepad's buttons or axes differ from what it read last (emscripten keeps
// SDL's last sample), which the browser tells of no other way: the page looks
// at them about sixty times a second, which costs far less than waking the
// program to read them.
EM_ASYNC_JS(void, SleepUntilWoken, (int timeoutMs, int watchPads), {
    // The pads' buttons, and their axes to a fortieth of their travel.
    function padState(pads) {
        return JSON.stringify(Array.from(pads || []).map(function(pad) {
            return pad && [
                pad.buttons.map(function(b) { return b.pressed; }),
                pad.axes.map(function(a) { return Math.round(a * 40); })
            ];
        }));
    }
    await new Promise(function(resolve) {
        const timer = timeoutMs >= 0 ? setTimeout(wake, timeoutMs) : null;
        const read = watchPads ? padState(JSEvents.lastGamepadState) : null;
        const watch = watchPads ? setInterval(look, 16) : null;
        function look() {
            if (padState(navigator.getGamepads()) != read)
                wake();
        }
        function wake() {
            clearTimeout(timer);
            clearInterval(watch);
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

// The room the page gives the screen, in device pixels: what it measured
// (Module.zelvaneRoom), or the viewport's size.
EM_JS(int, RoomWidth, (), {
    return Module.zelvaneRoom ? Module.zelvaneRoom.width
                              : Math.floor(window.innerWidth * window.devicePixelRatio);
});
EM_JS(int, RoomHeight, (), {
    return Module.zelvaneRoom ? Module.zelvaneRoom.height
                              : Math.floor(window.innerHeight * window.devicePixelRatio);
});

window_fit::Area Room(int) {
    return window_fit::Area{0, 0, RoomWidth(), RoomHeight()};
}

// The size in device pixels at which the page shows the canvas, and the page
// placing it so.
EM_JS(void, SetPicture, (int width, int height), {
    Module.zelvanePicture = {width : width, height : height};
    if (Module.zelvanePlace)
        Module.zelvanePlace();
});

// Adds a text to the page's polite live region (#spoken) as a node of its
// own, so that a text said twice in a row is heard twice; the region keeps
// the last few, which a screen reader has read or queued by then, and takes
// the older ones away unheard. An alert is polite too: it follows the board's
// sentence of the same act, which an assertive one would cut short, and it
// waits for OK whenever it is heard.
EM_JS(void, AddToLiveRegion, (const char* text), {
    const region = document.getElementById("spoken");
    if (!region)
        return;
    const line = document.createElement("div");
    line.textContent = UTF8ToString(text);
    region.appendChild(line);
    while (region.childElementCount > 3)
        region.firstElementChild.remove();
});

// The SDL events by which the page asks the device to stand as the phone now
// stands, and the screen to fill a new room; 0 while no backend runs (one
// runs at a time).
Uint32 g_turnEvent = 0;
Uint32 g_roomEvent = 0;

int WakeOnEvent(void*, SDL_Event*) {
    WakeSleeper();
    return 0;
}

// The page has no zoom of its own to keep: the screen always fills its room.
DeviceOptions& FillingTheRoom(DeviceOptions& options) {
    options.zoom = 0;
    return options;
}

void PushEvent(Uint32 type, int code) {
    if (!type)
        return;
    SDL_Event event{};
    event.type = type;
    event.user.code = code;
    SDL_PushEvent(&event);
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
    PushEvent(g_turnEvent, landscape != 0);
}

// The page calls this when the room it gives the screen changed (the window
// resized, the address bar shown or hidden, the phone turned).
extern "C" EMSCRIPTEN_KEEPALIVE void zelvane_refit() {
    PushEvent(g_roomEvent, 0);
}

// The page calls this from its own event when it is hidden or left: the
// windows hear of it at once, while the program sleeps, since the browser
// may never run the program again. What they do then must not sleep.
extern "C" EMSCRIPTEN_KEEPALIVE void zelvane_hidden() {
    if (PlatIsActive())
        PlatInputHidden();
}

BrowserBackend::BrowserBackend(DeviceOptions& options)
    : SdlBackend(FillingTheRoom(options), window_fit::Size{0, 0},
                 Host{Room, false, Gamepads::Watch::Host}) {
    Uint32 first = SDL_RegisterEvents(2);
    if (first != static_cast<Uint32>(-1)) {
        g_turnEvent = first;
        g_roomEvent = first + 1;
    }
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    SetPicture(PagePicture().w, PagePicture().h);
}

BrowserBackend::~BrowserBackend() {
    SDL_DelEventWatch(WakeOnEvent, nullptr);
    g_turnEvent = g_roomEvent = 0;
}

void BrowserBackend::WaitForInput(int timeoutMs) {
    SDL_Event event;
    if (SDL_PollEvent(&event))
        Handle(event);
    else
        SleepUntilWoken(PadWait(timeoutMs), PadsOpen());
    TakeInput();
}

void BrowserBackend::Handle(const SDL_Event& event) {
    if (g_turnEvent && event.type == g_turnEvent) {
        TurnTo(event.user.code != 0);
    } else if (g_roomEvent && event.type == g_roomEvent) {
        FillRoom();
        SetPicture(PagePicture().w, PagePicture().h);
    } else {
        SdlBackend::Handle(event);
    }
}

void BrowserBackend::ScreenResized() {
    SdlBackend::ScreenResized();
    SetPicture(PagePicture().w, PagePicture().h);
}

void BrowserBackend::Announce(const char* text) {
    AddToLiveRegion(text);
}

// F11 and the zoom keys are the browser's: the page follows its fullscreen
// and zoom. They reach neither the window nor the device.
bool BrowserBackend::HandleWindowKey(const SDL_KeyboardEvent& key) {
    return IsWindowKey(key);
}

bool BrowserBackend::IsTurnKey(const SDL_KeyboardEvent& key) const {
    return key.keysym.sym == SDLK_F4 && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
}
