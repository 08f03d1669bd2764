// The backend in a web browser: the desktop backend over SDL's canvas, which
// holds the screen at a whole zoom and which the page shows as the picture
// that fills the room it gives (web/index.html measures the room and calls
// zelvane_refit when it changes; the program tells it the picture), the
// browser keeps its own keys (F4 turns the device, Ctrl+R reloads), waiting
// for input sleeps until an event, a timer or a gamepad's next reading
// instead of polling, the page may turn the device as the phone turns
// (zelvane_turn), what the program says to a screen reader goes into the
// page's live region, and the page tells the program when it is hidden or
// left (zelvane_hidden).
#pragma once

#include "platform/backends/sdl/SdlBackend.h"

class BrowserBackend : public SdlBackend {
public:
    // As SdlBackend's, with the canvas sized to fill the page's room.
    explicit BrowserBackend(DeviceOptions& options);
    ~BrowserBackend() override;

    void WaitForInput(int timeoutMs) override;
    void ScreenResized() override;
    void Announce(const char* text) override;

private:
    // The page's own events (a turn, a new room), and the rest as SdlBackend's.
    void Handle(const SDL_Event& event) override;
    bool HandleWindowKey(const SDL_KeyboardEvent& key) override;
    // F4: Ctrl+R reloads the page.
    bool IsTurnKey(const SDL_KeyboardEvent& key) const override;
};
