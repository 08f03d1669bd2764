// The backend in a web browser: the desktop backend over SDL's canvas, where
// the page, not the program, enlarges the screen (web/index.html fits the
// canvas to the viewport at a whole zoom), the browser keeps its own zoom and
// fullscreen keys, waiting for input sleeps until an event or a timer
// instead of polling, and the page may turn the device as the phone turns
// (zelvane_turn).
#pragma once

#include "platform/backends/sdl/SdlBackend.h"

class BrowserBackend : public SdlBackend {
public:
    // As SdlBackend's, with the canvas at zoom 1, sized to the device screen.
    explicit BrowserBackend(DeviceOptions& options);
    ~BrowserBackend() override;

    void WaitForInput(int timeoutMs) override;

private:
    bool HandleWindowKey(const SDL_KeyboardEvent& key) override;
};
