// A run of the game on the desktop backend. Each step is taken when the
// program waits for input with nothing of the desktop's left to handle,
// after the last step's effects have been painted and presented, so the
// frame logged then is what the window shows after it. A step goes into
// SDL's queue as the desktop would send it: a left button pressed and let go
// at the tap's point, or Ctrl and R. A step that ends the program leaves no
// wait, and no frame, behind it; once the script is done, or has failed,
// the window's close button is pressed until the program ends.
#include "tests/web/GameRun.h"

#include "platform/afx/AppEntry.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Platform.h"
#include "platform/user/WinUser.h"
#include "tests/window/ScreenDensity.h"

#include <SDL.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Close requests before the program is made to quit, so a run whose program
// ignores them still ends.
const int CLOSES_BEFORE_QUIT = 3;
// The desktop program's name, which captions its alerts and the top bar
// above them (the README's screenshots show it).
const wchar_t PROGRAM_NAME[] = L"zelvane21";

void PushButton(Uint32 type, Uint32 window, POINT at) {
    SDL_Event e{};
    e.button.type = type;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 type, Uint32 window, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.key.type = type;
    e.key.windowID = window;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void PushClose(Uint32 window) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
}

// The desktop backend with the scripted user at its mouse and keyboard.
class ScriptedDesktop : public SdlBackend {
public:
    ScriptedDesktop(DeviceOptions& options, const RunSetup& setup, std::vector<Move> moves)
        : SdlBackend(options), m_log(setup.outFolder, setup.prefix), m_script(std::move(moves)) {}

    void WaitForInput(int timeoutMs) override {
        // What the desktop sent meanwhile (a size, an exposure) is handled
        // first, and the platform settles it, before the frame is taken.
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            SdlBackend::WaitForInput(0);
            return;
        }
        if (m_playing)
            Turn();
        else
            Close();
        SdlBackend::WaitForInput(timeoutMs);
    }

    void AlertShown(const PlatAlert& alert) override {
        if (!m_playing)
            return;
        if (!alert.caption || std::wstring(alert.caption) != PROGRAM_NAME) {
            Fail("an alert is not captioned with the program's name, zelvane21");
            return;
        }
        m_script.AlertShown(alert);
    }

    const RunLog& Log() const { return m_log.Log(); }
    const std::string& Error() const { return m_error; }

private:
    // The frame of the last step, then the next step. A failure stops the script.
    void Turn() {
        try {
            m_log.Capture(Shown());
            std::optional<Step> step = m_script.Next();
            if (!step) {
                m_playing = false;
                Close();
                return;
            }
            m_log.Add(*step);
            Perform(*step);
        } catch (const std::exception& e) {
            Fail(e.what());
            Close();
        }
    }

    void Fail(const std::string& error) {
        m_error = error;
        m_playing = false;
    }

    void Perform(const Step& step) {
        Uint32 window = SDL_GetWindowID(Window());
        if (step.turn) {
            PushKey(SDL_KEYDOWN, window, SDLK_LCTRL, KMOD_LCTRL);
            PushKey(SDL_KEYDOWN, window, SDLK_r, KMOD_LCTRL);
            PushKey(SDL_KEYUP, window, SDLK_r, KMOD_LCTRL);
            PushKey(SDL_KEYUP, window, SDLK_LCTRL, KMOD_NONE);
            return;
        }
        // At zoom 1 the window's pixels are the device screen's.
        PushButton(SDL_MOUSEBUTTONDOWN, window, step.at);
        PushButton(SDL_MOUSEBUTTONUP, window, step.at);
    }

    void Close() {
        if (m_closes++ < CLOSES_BEFORE_QUIT)
            PushClose(SDL_GetWindowID(Window()));
        else
            PostQuitMessage(1);
    }

    // The window's pixels, which at zoom 1 are the device screen, pixel for pixel.
    SDL_Surface* Shown() const {
        SDL_Surface* shown = SDL_GetWindowSurface(Window());
        const Device& device = Plat().device;
        if (!shown || shown->w != device.Width() || shown->h != device.Height())
            throw std::runtime_error("the window does not show the device screen at zoom 1");
        return shown;
    }

    FrameLog m_log;
    Script m_script;
    bool m_playing = true;
    int m_closes = 0;
    std::string m_error;
};

// Every step has its frame but one that ends the program, which must be last.
void CheckEnding(const RunLog& log) {
    for (size_t i = 0; i < log.steps.size(); ++i) {
        const LoggedStep& s = log.steps[i];
        if (s.step.ends && (s.frame || i + 1 != log.steps.size()))
            throw std::runtime_error("the program went on after " + s.step.name);
        if (!s.step.ends && !s.frame)
            throw std::runtime_error("the program ended at " + s.step.name);
    }
}

} // namespace

RunLog PlayGame(const RunSetup& setup, std::vector<Move> moves) {
    DeviceOptions options = setup.device;
    options.zoom = 1;
    ScriptedDesktop backend(options, setup, std::move(moves));
    if (options.dpi != setup.device.dpi || options.landscape != setup.device.landscape)
        throw std::runtime_error("the desktop backend made another device than the one asked for");
    PlatformContext plat(options, backend);
    plat.fileFolders = setup.fileFolders;
    // The help page is found, but no browser starts.
    plat.launcher = [](const std::vector<std::string>&) { return true; };
    ForgetScreenDensity();
    AfxWinMain();
    if (!backend.Error().empty())
        throw std::runtime_error(backend.Error());
    CheckEnding(backend.Log());
    return backend.Log();
}
