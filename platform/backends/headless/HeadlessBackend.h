// The backend without a display, for tests: input comes from a script whose
// steps run one by one whenever the program waits for input, time is
// virtual, the device screen can be read back or saved as PNG, and what the
// program said to a screen reader is kept in order.
#pragma once

#include "platform/core/Backend.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class HeadlessBackend : public IBackend {
public:
    // Script steps. Coordinates are device screen pixels.
    void Tap(int x, int y); // pointer down, then up, in one step
    void PointerDown(int x, int y);
    void PointerMove(int x, int y);
    void PointerUp(int x, int y);
    void Key(UINT vk); // key down, then up
    void Rotate();
    void Close();                          // the desktop window's close button
    void Hide();                           // the host hides the program
    void Wait(int ms);                     // lets virtual time pass
    void Call(std::function<void()> step); // test code, run when the program is idle

    // Told of every message box as it comes up, before it waits for its answer.
    using AlertObserver = std::function<void(const PlatAlert& alert)>;
    void OnAlert(AlertObserver observer) { m_onAlert = std::move(observer); }

    bool ScriptDone() const { return m_script.empty(); }
    // Close requests made because the program waited for input after the script ended.
    int ClosesAfterScript() const { return m_closesAfterScript; }

    // The device screen as last presented.
    COLORREF Pixel(int x, int y) const;
    bool SaveFrame(const std::string& path) const;
    int Presents() const { return m_presents; }
    // Every text said to the player's screen reader, in order (UTF-8).
    const std::vector<std::string>& Said() const { return m_said; }

    void WaitForInput(int timeoutMs) override;
    void Present(SDL_Surface* screen, const RECT& dirty) override;
    void ScreenResized() override;
    DWORD Now() override { return m_now; }
    void TitleChanged(const char* title) override { m_title = title ? title : ""; }
    void IconChanged(SDL_Surface*) override {}
    void AlertShown(const PlatAlert& alert) override;
    void Announce(const char* text) override { m_said.emplace_back(text); }
    const std::string& Title() const { return m_title; }

private:
    void Advance(DWORD ms);
    SDL_Surface* Presented() const;

    std::deque<std::function<void()>> m_script;
    int m_timeoutMs = -1; // the wait for input now running: until the soonest timer
    DWORD m_now = 0;
    int m_closesAfterScript = 0;
    int m_presents = 0;
    SDL_Surface* m_screen = nullptr; // the platform's, as last presented
    std::string m_title;
    AlertObserver m_onAlert;
    std::vector<std::string> m_said;
};
