// The monkey's run. Each of its steps is taken when the program waits for
// input, so it sees the screen as presented after the last event settled.
// A step after an event checks the rules and asks for a repaint; the step
// after the repaint compares the frames and makes the next event. A broken
// rule ends the program, through the session's quit, and the run with it.
#include "tests/stress/Monkey.h"

#include "engine/Random.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"
#include "platform/user/Input.h"
#include "tests/stress/AlertWatch.h"
#include "tests/stress/CommandWitness.h"
#include "tests/stress/EventStream.h"
#include "tests/stress/GdiWatch.h"
#include "tests/stress/Invariants.h"
#include "tests/stress/ScreenCheck.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/window/ScreenDensity.h"
#include "window/GameApp.h"

#include <cstdio>
#include <random>

#ifndef ZELVANE_BUILD_DATA
#error "the monkey needs ZELVANE_BUILD_DATA: the build's folder of card libraries and help page"
#endif

namespace {

// The deals' own stream, so that they replay with the seed; the game takes
// its numbers through a plain function.
std::mt19937 g_deals;

int NextDeal() {
    return static_cast<int>(g_deals() >> 1);
}

std::string DeviceName(const DeviceOptions& device) {
    return std::to_string(device.dpi) + " DPI, " + (device.landscape ? "landscape" : "portrait");
}

class MonkeyRun {
public:
    explicit MonkeyRun(const MonkeyOptions& options) : m_options(options), m_stream(options.seed) {}

    MonkeyResult Go() {
        TempFolder home;
        ScopedEnv homeVariable("HOME", home.Path());
        ScopedEnv data("XDG_DATA_HOME", home.Path("data"));
        ScopedEnv config("XDG_CONFIG_HOME", home.Path("config"));
        g_deals.seed(m_options.seed + 0x9E3779B9u);
        RandomSource previous = SetRandomSource(&NextDeal);
        while (m_result.events < m_options.events && m_result.broken.empty()) {
            const long long before = m_result.events;
            RunWindow();
            if (m_result.events == before && m_result.broken.empty())
                Fail("the program ended before it took any input");
        }
        SetRandomSource(previous);
        m_result.gameOvers = m_rules.GameOvers();
        m_result.bestGameOver = m_rules.BestGameOver();
        return m_result;
    }

private:
    // One start of the program, until its window has closed.
    void RunWindow() {
        const DeviceOptions device = m_stream.NextDevice();
        HeadlessBackend backend;
        PlatformContext plat(device, backend);
        Equip(backend, plat);
        m_last = "the program's start at " + DeviceName(device);
        ForgetScreenDensity();
        m_gdi.WindowOpening();
        theApp.InitInstance();
        ++m_result.windows;
        m_backend = nullptr;
        if (m_result.broken.empty())
            FailUnless(m_gdi.WindowClosed(), "after the window closed");
        if (m_result.broken.empty())
            FailUnless(m_rules.AfterWindow(), "after the window closed");
    }

    // The help page opens in no browser; the alerts are watched; the first
    // step finds the window up and starts the witness of its commands.
    void Equip(HeadlessBackend& backend, PlatformContext& plat) {
        plat.fileFolders = {ZELVANE_BUILD_DATA};
        plat.launcher = [this](const std::vector<std::string>&) {
            ++m_result.helpOpened;
            return true;
        };
        backend.OnAlert([this](const PlatAlert& alert) {
            m_alerts.Shown(alert);
            m_rules.AlertShown(alert.text ? alert.text : L"", ReadUserView());
        });
        m_backend = &backend;
        m_alerts.Clear();
        m_pointerDown = false;
        m_rules.WindowStarted();
        backend.Call([this] {
            command_witness::Watch(theApp.m_pMainWnd ? theApp.m_pMainWnd->m_hWnd : nullptr);
            Step();
        });
    }

    // After an event: the rules, then a repaint; after the repaint: the
    // frames compared, then the next event.
    void Step() {
        if (m_screen.Pending()) {
            if (FailUnless(m_screen.Finish(), ""))
                MakeEvent();
            return;
        }
        if (CheckRules()) {
            m_screen.Start();
            Again();
        }
    }

    // True when every rule holds after the last event.
    bool CheckRules() {
        m_alerts.Prune();
        const bool alertUp = m_alerts.Up();
        const int newGames = command_witness::TakeNewGames();
        m_result.newGames += newGames;
        HWND alert = alertUp ? m_alerts.Top() : nullptr;
        if (!FailUnless(m_rules.AfterEvent(ReadUserView(), newGames, alert), ""))
            return false;
        if (alertUp || !FindPlaces().menuItems.empty())
            return true;
        return FailUnless(m_gdi.AtQuietPoint(), "");
    }

    // The next event, unless the run has made them all: then nothing more is
    // queued, and the backend closes the program.
    void MakeEvent() {
        if (m_result.events >= m_options.events)
            return;
        Places places = FindPlaces();
        m_alerts.Prune();
        if (m_alerts.Up()) {
            places.alertUp = true;
            places.alertBox = m_alerts.TopRect();
            places.alertOk = m_alerts.TopOk();
        }
        const Event event = m_stream.Next(places, m_pointerDown);
        ++m_result.events;
        m_last = Describe(event);
        if (m_options.traceFrom >= 0 && m_result.events >= m_options.traceFrom)
            Trace(places);
        if (event.action == Action::Press)
            m_pointerDown = true;
        if (event.action == Action::Release)
            m_pointerDown = false;
        if (event.action == Action::Wait)
            m_backend->Wait(event.ms);
        else
            Perform(event);
        if (event.action == Action::Rival)
            m_rules.RivalStored(event.score);
        Again();
    }

    // The event, and what was up on the screen as it came.
    void Trace(const Places& places) const {
        std::printf("event %lld: %s%s%s%s\n", m_result.events, m_last.c_str(),
                    places.alertUp ? " [alert up]" : "",
                    places.menuItems.empty() ? "" : " [menu open]",
                    m_pointerDown ? " [stylus held]" : "");
    }

    void Again() {
        if (m_result.broken.empty())
            m_backend->Call([this] { Step(); });
    }

    // True when `broken` is empty; otherwise the run fails with it.
    bool FailUnless(const std::string& broken, const std::string& when) {
        if (broken.empty())
            return true;
        Fail(when.empty() ? broken : when + ": " + broken);
        return false;
    }

    void Fail(const std::string& rule) {
        m_result.broken = "seed " + std::to_string(m_options.seed) + ", event " +
                          std::to_string(m_result.events) + " (" + m_last + "): " + rule;
        if (m_backend)
            PlatInputQuit();
    }

    const MonkeyOptions& m_options;
    EventStream m_stream;
    Invariants m_rules;
    GdiWatch m_gdi;
    ScreenCheck m_screen;
    AlertWatch m_alerts;
    HeadlessBackend* m_backend = nullptr;
    bool m_pointerDown = false;
    std::string m_last; // the last event, in words
    MonkeyResult m_result;
};

} // namespace

MonkeyResult RunMonkey(const MonkeyOptions& options) {
    return MonkeyRun(options).Go();
}
