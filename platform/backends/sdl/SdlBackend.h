// The desktop backend: the device screen shown in a real SDL window, enlarged
// by a whole-number zoom and centred in it, and the window's mouse, touch and
// keys fed in as the device's taps and keys. The window can be resized,
// maximised and made fullscreen. Keeps SDL's video and event API out of this
// header.
#pragma once

#include "platform/backends/sdl/WindowFit.h"
#include "platform/core/Backend.h"
#include "platform/core/Device.h"

#include <functional>
#include <memory>

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_TouchFingerEvent;
enum class PointerAction;

class SdlBackend : public IBackend {
public:
    // Starts SDL's video and opens the window, hidden until the first Present,
    // centred on the first display. What `options` leave to choose (density,
    // orientation, a zoom of 0) is chosen to fit that display, and a zoom too
    // large for it is lowered, saying so on standard error; `options` then
    // hold what the device is made from. Throws std::runtime_error when SDL or
    // the window cannot start.
    explicit SdlBackend(DeviceOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int Zoom() const { return m_place.zoom; }
    bool Fullscreen() const { return m_fullscreen; }
    // Makes the window fullscreen, or a plain window again, as F11 does.
    void SetFullscreen(bool on);
    // `observer` is called after the user changed the zoom, fullscreen or the
    // device's rotation while the program runs.
    void OnChange(std::function<void()> observer) { m_observer = std::move(observer); }

    void WaitForInput(int timeoutMs) override;
    void Present(SDL_Surface* screen, const RECT& dirty) override;
    void ScreenResized() override;
    DWORD Now() override;
    void TitleChanged(const char* title) override;
    void IconChanged(SDL_Surface* icon) override;
    // The alert is on the device screen, which the window shows; nothing more to do.
    void AlertShown(const PlatAlert&) override {}

protected:
    // Where the window lives: how much room the start may fill (asked once
    // SDL's video runs) and whether the user may resize the window. A
    // browser's canvas differs from a desktop's window in both.
    struct Host {
        window_fit::Area (*usableArea)();
        bool resizable;
    };
    SdlBackend(DeviceOptions& options, const Host& host);

    // Feeds one of SDL's events to the device.
    void Handle(const SDL_Event& event);
    // Whether a key belongs to the window rather than the device.
    static bool IsWindowKey(const SDL_KeyboardEvent& key);
    // Acts on a key that belongs to the window; returns whether it was one.
    virtual bool HandleWindowKey(const SDL_KeyboardEvent& key);

private:
    // SDL's video subsystem, held for the backend's lifetime.
    struct Video {
        Video();
        ~Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };

    void HandleKey(const SDL_KeyboardEvent& key);
    void Pointer(PointerAction action, int wx, int wy);
    void Finger(const SDL_TouchFingerEvent& finger);
    void SetWindowZoom(int zoom);
    int ComfortZoom() const;
    bool FillsDisplay() const;
    void Refit();
    void Changed();
    void PresentAll();
    window_fit::Size ScreenSize() const;

    Video m_video;
    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    window_fit::Placement m_place;
    bool m_shown = false;
    bool m_fullscreen = false;
    // The next Present shows the whole window, margin and all: the screen
    // moved inside a window whose size stayed (a rotation in fullscreen).
    bool m_marginStale = false;
    // A press that began in the margin: it and its drag reach nobody.
    bool m_pressInMargin = false;
    // The finger that acts as the stylus while it touches; -1 when none does.
    long long m_finger = -1;
    std::function<void()> m_observer;
};
