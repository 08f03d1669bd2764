// Gamepads on the real desktop backend, under SDL's dummy video driver, with
// the game's own window: SDL's virtual joysticks, plugged in as game
// controllers while the game runs (or before it starts), place cards, answer
// alerts, start a new game, work the menus and turn the device through the
// keys the game already has; a held arrow repeats; a pad unplugged, or the
// window losing the focus, lets go of its keys.
#include "platform/Win32.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Platform.h"
#include "platform/user/CommandBar.h"
#include "platform/user/Input.h"
#include "res/resource.h"
#include "tests/engine/ScriptedRandom.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "window/GameApp.h"
#include "window/Geometry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifndef ZELVANE_TEST_DATA
#error "sdl_pads needs ZELVANE_TEST_DATA: the build's folder of card libraries"
#endif

namespace {

// SDL's virtual joystick as a game controller of SDL's whole layout: its
// buttons and axes are the controller's, in SDL's order.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Zelvane test pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        m_joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
        EXPECT_NE(m_joystick, nullptr) << SDL_GetError();
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Lean(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
    }
    void Unplug() {
        if (!m_joystick)
            return;
        SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
    }

private:
    SDL_Joystick* m_joystick = nullptr;
};

// The real backend with a script: one step runs each time the program
// waits for input, and the backend then takes SDL's events as it always
// does, so that a step's pads are read before the next step.
class ScriptedSdlBackend : public SdlBackend {
public:
    using SdlBackend::SdlBackend;

    void Then(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    // Lets real time pass with the program running.
    void Pause(Uint32 ms) {
        Then([this, ms] { m_pauseEnd = SDL_GetTicks() + ms; });
    }

    void WaitForInput(int timeoutMs) override {
        Uint32 now = SDL_GetTicks();
        if (m_pauseEnd && !SDL_TICKS_PASSED(now, m_pauseEnd)) {
            int left = static_cast<int>(m_pauseEnd - now);
            SdlBackend::WaitForInput(timeoutMs < 0 ? left : std::min(timeoutMs, left));
            return;
        }
        m_pauseEnd = 0;
        if (m_steps.empty()) {
            ADD_FAILURE() << "the script ended with the game still running";
            PlatInputQuit();
            return;
        }
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        SdlBackend::WaitForInput(0);
    }
    void AlertShown(const PlatAlert& alert) override {
        alerts.emplace_back(alert.text ? alert.text : L"");
    }

    std::vector<std::wstring> alerts;

private:
    std::deque<std::function<void()>> m_steps;
    Uint32 m_pauseEnd = 0;
};

HWND Dialog() {
    return theApp.m_pMainWnd ? theApp.m_pMainWnd->m_hWnd : nullptr;
}

std::vector<std::wstring> Totals() {
    std::vector<std::wstring> totals;
    for (int k = 0; k < 5; ++k) {
        wchar_t text[16] = {};
        GetWindowTextW(GetDlgItem(Dialog(), IDC_PILE1_TOTAL + k), text, 16);
        totals.emplace_back(text);
    }
    return totals;
}

// Totals with `total` on pile k and nothing elsewhere; k = -1: nothing anywhere.
std::vector<std::wstring> Only(int k, const wchar_t* total = L"2") {
    std::vector<std::wstring> totals(5, L"0");
    if (k >= 0)
        totals[static_cast<size_t>(k)] = total;
    return totals;
}

// The command bar along the foot of the screen.
HWND CommandBar() {
    RECT strip = Plat().device.CommandBarRect();
    return WindowFromPoint(POINT{(strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2});
}

bool KeyHeld(UINT vk) {
    return GetKeyState(static_cast<int>(vk)) < 0;
}

class PadTest : public ::testing::Test {
protected:
    // The test's own joystick subsystem keeps its virtual pads through the
    // backend's start and end, and lets one be plugged in before the game starts.
    void SetUp() override {
        ASSERT_FALSE(home.Path().empty());
        // The dummy driver's window never has the keyboard focus, without
        // which SDL keeps a pad's presses from the program.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        pads.clear();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        SDL_Quit();
    }

    // Runs the game's window on the real backend with the script that
    // `script` writes, to which the window's close is added.
    void Play(const std::function<void()>& script) {
        DeviceOptions options{96, false, 1, false};
        ScriptedSdlBackend backend(options);
        PlatformContext plat(options, backend);
        plat.fileFolders = {program.Path(), ZELVANE_TEST_DATA};
        plat.launcher = [](const std::vector<std::string>&) { return true; };
        m_backend = &backend;
        script();
        backend.Then([] { PlatInputClose(); });
        g_nDpiX = 0;
        g_nDpiY = 0;
        EXPECT_FALSE(theApp.InitInstance()) << "the program ends when its window closes";
        alerts = backend.alerts;
        m_backend = nullptr;
    }

public:
    // Steps, which the cases' tables call too.
    VirtualPad& Pad(size_t n) { return *pads.at(n); }
    void PlugIn() {
        m_backend->Then([this] { pads.push_back(std::make_unique<VirtualPad>()); });
    }
    void Unplug(size_t n) {
        m_backend->Then([this, n] { Pad(n).Unplug(); });
    }
    void Hold(SDL_GameControllerButton button, size_t n = 0) {
        m_backend->Then([this, button, n] { Pad(n).Set(button, true); });
    }
    void Let(SDL_GameControllerButton button, size_t n = 0) {
        m_backend->Then([this, button, n] { Pad(n).Set(button, false); });
    }
    void Press(SDL_GameControllerButton button, size_t n = 0) {
        Hold(button, n);
        Let(button, n);
    }
    void Lean(SDL_GameControllerAxis axis, Sint16 value) {
        m_backend->Then([this, axis, value] { Pad(0).Lean(axis, value); });
    }
    void Check(std::function<void()> probe) { m_backend->Then(std::move(probe)); }
    void Pause(Uint32 ms) { m_backend->Pause(ms); }
    // The alerts shown so far, for a step.
    const std::vector<std::wstring>& AlertsSoFar() const { return m_backend->alerts; }

protected:
    TempFolder home;
    ScopedEnv xdg{"XDG_DATA_HOME", home.Path()};
    TempFolder program;
    ScriptedRandom deals;
    std::vector<std::unique_ptr<VirtualPad>> pads;
    std::vector<std::wstring> alerts;

private:
    ScriptedSdlBackend* m_backend = nullptr;
};

using B = SDL_GameControllerButton;

// Each case after a pad is plugged in and Start pressed, which deals the
// first card: one more is dealt for each card placed and each new game.
TEST_F(PadTest, ButtonsAndTheStickPlayTheBoard) {
    struct Case {
        const char* name;
        std::function<void(PadTest&)> play;
        std::vector<std::wstring> totals;
        int deals = 1;
        bool landscape = false;
    } cases[] = {
        {"A before the frame shows places nothing",
         [](PadTest& t) { t.Press(SDL_CONTROLLER_BUTTON_A); }, Only(-1)},
        {"D-pad Right twice, then A",
         [](PadTest& t) {
             t.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
             t.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
             t.Press(SDL_CONTROLLER_BUTTON_A);
         },
         Only(1), 2},
        {"D-pad Right three times, Left, and Up and Down moving nothing, then A",
         [](PadTest& t) {
             for (B b : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                         SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                         SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                         SDL_CONTROLLER_BUTTON_A})
                 t.Press(b);
         },
         Only(1), 2},
        {"the stick pushed right twice, by way of the middle, then A",
         [](PadTest& t) {
             for (int i = 0; i < 2; ++i) {
                 t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 32767);
                 t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 0);
             }
             t.Press(SDL_CONTROLLER_BUTTON_A);
         },
         Only(1), 2},
        {"the stick swept from right to left, then A",
         [](PadTest& t) {
             t.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
             t.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 32767);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, -32768);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 0);
             t.Press(SDL_CONTROLLER_BUTTON_A);
         },
         Only(1), 2},
        {"the stick leaning inside its dead zone shows no frame",
         [](PadTest& t) {
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 12000);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTY, -12000);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 0);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTY, 0);
             t.Press(SDL_CONTROLLER_BUTTON_A);
         },
         Only(-1)},
        {"the stick wavering about the press point presses once",
         [](PadTest& t) {
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 20000);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 14000);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 20000);
             t.Lean(SDL_CONTROLLER_AXIS_LEFTX, 0);
             t.Press(SDL_CONTROLLER_BUTTON_A);
         },
         Only(0), 2},
        {"B on the board does nothing",
         [](PadTest& t) {
             t.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
             t.Press(SDL_CONTROLLER_BUTTON_B);
             t.Press(SDL_CONTROLLER_BUTTON_A);
         },
         Only(0), 2},
        {"Start again is a new game",
         [](PadTest& t) {
             t.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
             t.Press(SDL_CONTROLLER_BUTTON_A);
             t.Press(SDL_CONTROLLER_BUTTON_START);
         },
         Only(-1), 3},
        {"Y turns the device", [](PadTest& t) { t.Press(SDL_CONTROLLER_BUTTON_Y); }, Only(-1), 1,
         true},
        {"the left shoulder turns it",
         [](PadTest& t) { t.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }, Only(-1), 1, true},
        {"the right shoulder turns it",
         [](PadTest& t) { t.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); }, Only(-1), 1, true},
        {"X, the guide and the sticks' buttons do nothing",
         [](PadTest& t) {
             for (B b : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_GUIDE,
                         SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK})
                 t.Press(b);
             t.Press(SDL_CONTROLLER_BUTTON_A);
         },
         Only(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.deals; ++i)
            deals.Card(13 * i + 2); // a two of each suit in turn
        Play([&] {
            PlugIn();
            Press(SDL_CONTROLLER_BUTTON_START);
            c.play(*this);
            Check([&] {
                EXPECT_EQ(Totals(), c.totals);
                EXPECT_EQ(Plat().device.IsLandscape(), c.landscape);
            });
        });
        EXPECT_TRUE(alerts.empty());
        EXPECT_TRUE(deals.Exhausted());
        pads.clear();
    }
}

// Each button holds its key while it is down and lets go of it as it comes
// up; Back's F10, which takes the menu bar, last.
TEST_F(PadTest, ButtonsHoldTheirKeys) {
    // Start's new game deals a card, A's placement the next.
    const std::pair<B, UINT> keys[] = {
        {SDL_CONTROLLER_BUTTON_START, VK_F2},         {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT}, {SDL_CONTROLLER_BUTTON_A, VK_RETURN},
        {SDL_CONTROLLER_BUTTON_B, VK_ESCAPE},         {SDL_CONTROLLER_BUTTON_BACK, VK_F10},
    };
    deals.Card(2);
    deals.Card(15);
    Play([&] {
        PlugIn();
        for (const auto& [button, vk] : keys) {
            Hold(button);
            Check([vk = vk] { EXPECT_TRUE(KeyHeld(vk)) << "key " << vk; });
            Let(button);
            Check([vk = vk] { EXPECT_FALSE(KeyHeld(vk)) << "key " << vk; });
        }
    });
    EXPECT_TRUE(deals.Exhausted());
}

// A refused card's alert: A or B answers it, and only then does the board
// take the pad's buttons again.
TEST_F(PadTest, AOrBAnswersAnAlert) {
    for (B answer : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
        SCOPED_TRACE(answer == SDL_CONTROLLER_BUTTON_A ? "A" : "B");
        for (int code : {13, 26, 5, 18}) // two kings make 20; the fives go over it
            deals.Card(code);
        Play([&] {
            PlugIn();
            Press(SDL_CONTROLLER_BUTTON_START);
            Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            for (int i = 0; i < 3; ++i)
                Press(SDL_CONTROLLER_BUTTON_A);
            Check([] { EXPECT_EQ(Totals(), Only(0, L"20")); });
            Press(SDL_CONTROLLER_BUTTON_START); // no new game while the alert waits
            Press(answer);
            Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            Press(SDL_CONTROLLER_BUTTON_A);
            Check([] {
                std::vector<std::wstring> totals = Only(0, L"20");
                totals[1] = L"5";
                EXPECT_EQ(Totals(), totals);
            });
        });
        EXPECT_EQ(alerts.size(), 1u);
        EXPECT_TRUE(deals.Exhausted());
        pads.clear();
    }
}

// Back takes the menu bar as F10 does, and the D-pad and A work the menus:
// Right to Options, Down into it and past Statistics and a separator to
// About, A to choose it; B answers its alert. B closes a menu, and then lets
// go of the bar, after which the D-pad and A play the board again.
TEST_F(PadTest, BackTakesTheMenusAndBClosesThem) {
    deals.Card(2);
    deals.Card(15);
    Play([&] {
        PlugIn();
        Press(SDL_CONTROLLER_BUTTON_START);
        for (B b : {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                    SDL_CONTROLLER_BUTTON_A})
            Press(b);
        Check([this] {
            ASSERT_EQ(AlertsSoFar().size(), 1u);
            EXPECT_EQ(AlertsSoFar()[0].rfind(L"Zelvane 21", 0), 0u) << "About's alert";
        });
        Press(SDL_CONTROLLER_BUTTON_B);
        for (B b : {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_A})
            Press(b);
        Check([] { EXPECT_NE(PlatCommandBarMenu(CommandBar()), nullptr) << "File open"; });
        Press(SDL_CONTROLLER_BUTTON_B);
        Check([] { EXPECT_EQ(PlatCommandBarMenu(CommandBar()), nullptr) << "File closed"; });
        Press(SDL_CONTROLLER_BUTTON_B);
        Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        Press(SDL_CONTROLLER_BUTTON_A);
        Check([] { EXPECT_EQ(Totals(), Only(0)); });
    });
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(deals.Exhausted());
}

// A held arrow repeats as a held key does, from the pad or the stick, and
// stops with its release.
TEST_F(PadTest, AHeldArrowRepeats) {
    const std::function<void(PadTest&, bool)> holders[] = {
        [](PadTest& t, bool down) {
            if (down)
                t.Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            else
                t.Let(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        },
        [](PadTest& t, bool down) { t.Lean(SDL_CONTROLLER_AXIS_LEFTX, down ? 32767 : 0); },
    };
    for (size_t h = 0; h < std::size(holders); ++h) {
        SCOPED_TRACE(h == 0 ? "the D-pad" : "the stick");
        deals.Card(2);
        deals.Card(15);
        Play([&] {
            PlugIn();
            Press(SDL_CONTROLLER_BUTTON_START);
            holders[h](*this, true);
            Pause(1500);
            holders[h](*this, false);
            Check([] { EXPECT_FALSE(KeyHeld(VK_RIGHT)); });
            Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            Press(SDL_CONTROLLER_BUTTON_A);
            Check([] { EXPECT_EQ(Totals(), Only(3)) << "from the last pile one to the left"; });
        });
        EXPECT_TRUE(deals.Exhausted());
        pads.clear();
    }
}

// Pads come and go: one plugged in before the start is heard, one unplugged
// while it holds an arrow lets go of it, and a key two pads hold stays down
// until both let go.
TEST_F(PadTest, PadsComeAndGo) {
    deals.Card(2);
    deals.Card(15);
    pads.push_back(std::make_unique<VirtualPad>());
    Play([&] {
        Press(SDL_CONTROLLER_BUTTON_START);
        Check([] { EXPECT_EQ(Totals(), Only(-1)); });
        Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        Unplug(0);
        Check([] { EXPECT_FALSE(KeyHeld(VK_RIGHT)) << "the unplugged pad's arrow"; });
        Pause(1000);
        PlugIn();
        PlugIn();
        Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
        Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 2);
        Let(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
        Check([] { EXPECT_TRUE(KeyHeld(VK_DOWN)) << "the other pad holds it still"; });
        Unplug(2);
        Check([] { EXPECT_FALSE(KeyHeld(VK_DOWN)); });
        Press(SDL_CONTROLLER_BUTTON_A, 1);
        Check([] { EXPECT_EQ(Totals(), Only(0)) << "the frame where the unplugged pad left it"; });
    });
    EXPECT_TRUE(deals.Exhausted());
}

// The window losing the focus lets go of what the pads hold, which would
// otherwise repeat while the player is elsewhere.
TEST_F(PadTest, LosingTheFocusLetsGo) {
    Play([&] {
        PlugIn();
        Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        Check([] {
            EXPECT_TRUE(KeyHeld(VK_RIGHT));
            SDL_Event lost{};
            lost.type = SDL_WINDOWEVENT;
            lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&lost);
        });
        Check([] { EXPECT_FALSE(KeyHeld(VK_RIGHT)); });
        Let(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    });
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
