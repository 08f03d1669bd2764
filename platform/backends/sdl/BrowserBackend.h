// The backend in a web browser: the desktop backend over SDL's canvas, which
// holds the screen at a whole zoom and which the page shows as the picture
// that fills the room it gives (web/index.html measures the room and calls
// zelvane_refit when it changes; the program tells it the picture), the
// browser keeps its own zoom and fullscreen keys, waiting for input sleeps
// until an event or a timer instead of polling, the page may turn the
// device as the phone turns (zelvane_turn), and it tells the program when
// it is hidden or left (zelvane_hidden).
#pragma once

#include "platform/backends/sdl/SdlBackend.h"

class BrowserBackend : public SdlBackend {
public:
    // As SdlBackend's, with the canvas sized to fill the page's room.
    explicit BrowserBackend(DeviceOptions& options);
    ~BrowserBackend() override;

    void WaitForInput(int timeoutMs) override;
    void ScreenResized() override;

private:
    bool HandleWindowKey(const SDL_KeyboardEvent& key) override;
};
