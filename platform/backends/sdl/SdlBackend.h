// The desktop backend: the device screen shown in a real SDL window, enlarged
// by a whole-number zoom, and the window's mouse, touch and keys fed in as the
// device's taps and keys. Keeps SDL's video and event API out of this header.
#pragma once

#include "platform/core/Backend.h"
#include "platform/core/Device.h"

#include <memory>

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

class SdlBackend : public IBackend {
public:
    // Starts SDL's video and opens the window, hidden until the first Present.
    // A zoom of 0 in `options` is replaced by the largest that fits the display,
    // so the device made from them knows it. Throws std::runtime_error when
    // SDL or the window cannot start.
    explicit SdlBackend(DeviceOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int Zoom() const { return m_zoom; }

    void WaitForInput(int timeoutMs) override;
    void Present(SDL_Surface* screen, const RECT& dirty) override;
    void ScreenResized() override;
    DWORD Now() override;
    void TitleChanged(const char* title) override;
    void IconChanged(SDL_Surface* icon) override;
    // The alert is on the device screen, which the window shows; nothing more to do.
    void AlertShown(const PlatAlert&) override {}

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

    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key);
    void PresentAll();
    int DeviceCoord(int windowPixel) const;

    Video m_video;
    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    int m_zoom = 1;
    bool m_shown = false;
};
