// What the platform asks of a backend: to wait for the user's input and feed
// it in (Input.h), to show the device screen, to tell the time, to hear of
// the alerts it shows, and to say a text to the player.
// Two backends exist: backends/sdl/ (a desktop window) and backends/headless/ (tests).
#pragma once

#include "platform/core/Types.h"

struct SDL_Surface;

// A message box on the device screen. Its strings last until it is dismissed.
struct PlatAlert {
    HWND box;
    LPCWSTR caption;
    LPCWSTR text;
    RECT okButton; // in screen coordinates; MB_YESNO's Yes
    RECT noButton; // MB_YESNO's No, in screen coordinates; empty for MB_OK
};

class IBackend {
public:
    virtual ~IBackend() = default;

    // Blocks until some input has been fed in, or until timeoutMs has passed
    // (-1: no limit). Called only when the platform has nothing else to do.
    virtual void WaitForInput(int timeoutMs) = 0;
    // Shows the device screen; `dirty` bounds what changed since the last call.
    virtual void Present(SDL_Surface* screen, const RECT& dirty) = 0;
    // The device screen has a new size (a rotation).
    virtual void ScreenResized() = 0;
    // Milliseconds since some fixed moment.
    virtual DWORD Now() = 0;
    // The caption of the application's window (UTF-8): the owner, at any
    // depth, of whatever window is active, as a taskbar names a program.
    virtual void TitleChanged(const char* title) = 0;
    // The application's top-level window has a new big icon (ARGB8888; owned by the platform).
    virtual void IconChanged(SDL_Surface* icon) = 0;
    // A message box is on the screen and about to wait for its answer.
    virtual void AlertShown(const PlatAlert& alert) = 0;
    // A text for the player's screen reader (UTF-8, not empty). Only a
    // backend that has a screen reader to tell says it.
    virtual void Announce(const char*) {}
};
