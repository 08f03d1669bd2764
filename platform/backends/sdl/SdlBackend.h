// The desktop backend: the device screen shown in a real SDL window, fitted
// to it (window_fit's rule) and centred, and the window's mouse, touch and
// keys and the gamepads' buttons fed in as the device's taps and keys. The
// window can be resized, maximised and made fullscreen, and stays inside the
// display. Keeps SDL's video and event API out of this header.
#pragma once

#include "platform/backends/sdl/Gamepads.h"
#include "platform/backends/sdl/ScreenScaler.h"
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
    // on the first display where the window manager places it. What
    // `options` leave to choose (density, orientation, a zoom of 0) is chosen
    // to fit that display, a window of the size `asked` (one the user sized
    // before; 0 x 0 for none) is opened where no zoom is given, and what does
    // not fit is made to fit, a zoom lowered saying so on standard error;
    // `options` then hold what the device is made from. Throws
    // std::runtime_error when SDL or the window cannot start.
    explicit SdlBackend(DeviceOptions& options, window_fit::Size asked = {0, 0});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Whether there is a window of the player's own (a desktop's, not a page's canvas).
    bool HasPlainWindow() const { return m_host.desktop; }
    // The plain window the player has, apart from fullscreen and maximised:
    // its whole zoom, or 0 when it has a size of its own (PlainSize).
    int PlainZoom() const;
    window_fit::Size PlainSize() const { return m_plain; }
    bool Fullscreen() const { return m_fullscreen; }
    // Maximised, or in fullscreen maximised underneath.
    bool Maximized() const;
    // Makes the window fullscreen, or a plain window again, as F11 does.
    void SetFullscreen(bool on);
    // Maximises the window before it is first shown.
    void SetMaximized(bool on);
    // `observer` is called after the user changed the zoom, fullscreen,
    // maximised or the device's rotation while the program runs.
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
    // Where the window lives: the display's usable area (asked once SDL's
    // video runs and at each change), whether it is a desktop's window,
    // which the user resizes and the program sizes to a share of the area,
    // or a page's canvas, which always shows the picture that fills the room,
    // and who watches the gamepads there.
    struct Host {
        window_fit::Area (*usableArea)(int display);
        bool desktop;
        Gamepads::Watch padWatch;
    };
    SdlBackend(DeviceOptions& options, window_fit::Size asked, const Host& host);

    // Sizes a page's canvas for the picture that fills the room as it now is
    // (after its viewport changed); the size change shows it.
    void FillRoom();
    // The picture a page's canvas is shown at: the rule's for its room.
    window_fit::Size PagePicture() const { return m_picture; }

    // Feeds one of SDL's events to the device.
    virtual void Handle(const SDL_Event& event);
    // A wait for input of `timeoutMs` (-1: no limit) cut short where the
    // gamepads are to be read before its end.
    int PadWait(int timeoutMs) const { return m_pads.Wait(timeoutMs); }
    bool PadsOpen() const { return m_pads.Open(); }
    // Feeds every event waiting in SDL's queue to the device, then reads the
    // gamepads and feeds theirs: a pad plugged in is opened before it is read.
    void TakeInput();
    // Whether a key belongs to the window rather than the device.
    static bool IsWindowKey(const SDL_KeyboardEvent& key);
    // Acts on a key that belongs to the window; returns whether it was one.
    virtual bool HandleWindowKey(const SDL_KeyboardEvent& key);
    // Whether a key turns the device a quarter: Ctrl+R on a desktop.
    virtual bool IsTurnKey(const SDL_KeyboardEvent& key) const;
    // The window itself, whose surface holds the pixels the desktop shows.
    SDL_Window* Window() const { return m_window.get(); }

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
    void HandleWindowEvent(int event);
    void Pointer(PointerAction action, int wx, int wy);
    void Finger(const SDL_TouchFingerEvent& finger);
    void StepZoom(int step);
    void SizeWindow(window_fit::Size size);
    window_fit::Size Fitting(window_fit::Size wanted) const;
    window_fit::Display CurrentDisplay() const;
    bool FillsDisplay() const;
    void Refit();
    void NotePlainSize();
    void RestorePlain();
    void Changed();
    void PresentAll();
    window_fit::Size ScreenSize() const;

    Video m_video;
    Host m_host;
    Gamepads m_pads;
    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    // The window's size the placement was worked out for.
    window_fit::Size m_size{0, 0};
    // A page's picture, which its canvas may hold at another whole zoom.
    window_fit::Size m_picture{0, 0};
    window_fit::Placement m_place;
    ScreenScaler m_scaler;
    // The plain window's contents, and what they were before the last change:
    // a maximise may be told after the size it brought.
    window_fit::Size m_plain{0, 0};
    window_fit::Size m_plainBefore{0, 0};
    bool m_shown = false;
    bool m_fullscreen = false;
    // Whether the window was maximised when it went fullscreen.
    bool m_maximizedUnder = false;
    // The next Present shows the whole window, margin and all: the screen
    // moved inside a window whose size stayed (a rotation in fullscreen).
    bool m_marginStale = false;
    // The device turned and its screen is still blank until the platform has
    // painted and presented it: nothing shows it before then.
    bool m_turning = false;
    // A press that began in the margin: it and its drag reach nobody.
    bool m_pressInMargin = false;
    // The finger that acts as the stylus while it touches; -1 when none does.
    long long m_finger = -1;
    std::function<void()> m_observer;
};
