// The game's window on the headless device, run as the program runs it:
// theApp.InitInstance() over a platform of a chosen density and orientation,
// with the deals scripted, the high score in a folder of the test's own, the
// card libraries from a chosen folder and the URL opener recorded. Script
// steps tap, press keys and choose commands; probes read what a user sees.
#pragma once

#include "platform/Win32.h"
#include "platform/afx/AfxStatusBar.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"
#include "platform/user/CommandBar.h"
#include "platform/user/Input.h"
#include "res/resource.h"
#include "tests/engine/ScriptedRandom.h"
#include "tests/platform/WindowRecords.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/window/ScreenDensity.h"
#include "window/GameApp.h"
#include "window/Geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef ZELVANE_TEST_DATA
#error "window_tests need ZELVANE_TEST_DATA: the build's folder of card libraries and help page"
#endif

namespace game_test {

const COLORREF BOARD_GREEN = RGB(0, 128, 0);
const COLORREF OUTLINE_GREEN = RGB(0, 104, 0);

// Card codes as the deck deals them: rank 1 (ace) to 13 (king) of a suit.
inline int Clubs(int rank) {
    return rank;
}
inline int Diamonds(int rank) {
    return 13 + rank;
}
inline int Hearts(int rank) {
    return 26 + rank;
}
inline int Spades(int rank) {
    return 39 + rank;
}

// The deal of a game that scores 80: a natural blackjack clears the board
// (35 + 45 points); eight ten-cards then leave 20 on four piles and the fifth
// holds two more, so that the two dealt last fits nowhere. Played by
// PlayGameScoring80.
inline void DealGameScoring80(ScriptedRandom& deals) {
    deals.Card(Clubs(1));
    deals.Card(Clubs(13));
    for (int code : {Clubs(10), Clubs(11), Clubs(12), Diamonds(10), Diamonds(11), Diamonds(12),
                     Diamonds(13), Hearts(10), Hearts(11), Hearts(12)})
        deals.Card(code);
    deals.Card(Clubs(2));
}

// A picture's pixels, read out of its bitmap so that no GDI object outlives the read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    bool Empty() const { return pixels.empty(); }
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    // Bitmap `id` of `module`; empty when there is none.
    static Picture Load(HMODULE module, int id) {
        Picture picture;
        HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCE(id));
        if (!bitmap)
            return picture;
        BITMAP info{};
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = dc ? SelectObject(dc, bitmap) : nullptr;
        if (old && GetObjectW(bitmap, sizeof info, &info) && info.bmWidth > 0 &&
            info.bmHeight > 0) {
            picture.width = info.bmWidth;
            picture.height = info.bmHeight;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    picture.pixels.push_back(GetPixel(dc, x, y));
        }
        if (old)
            SelectObject(dc, old);
        if (dc)
            DeleteDC(dc);
        DeleteObject(bitmap);
        return picture;
    }

    // Picture `id` of the card library `name`, found as the game finds it.
    static Picture FromLibrary(LPCWSTR name, int id) {
        HMODULE library = LoadLibraryW(name);
        if (!library)
            return Picture{};
        Picture picture = Load(library, id);
        FreeLibrary(library);
        return picture;
    }
};

// What an alert said, kept beyond the alert's life.
struct SeenAlert {
    HWND box;
    std::wstring text;
    RECT ok; // the box's OK button (Yes in a Yes/No box) on the screen
    RECT no; // a Yes/No box's No button; empty for an OK box
};

// One handheld and the game's window on it; exactly one exists at a time.
class Handheld {
public:
    Handheld(const DeviceOptions& options, std::vector<std::string> fileFolders)
        : plat(options, backend) {
        plat.fileFolders = std::move(fileFolders);
        plat.launcher = [this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return true;
        };
        backend.OnAlert([this](const PlatAlert& alert) {
            alerts.push_back(SeenAlert{alert.box, alert.text ? alert.text : L"", alert.okButton,
                                       alert.noButton});
        });
    }
    Handheld(const Handheld&) = delete;
    Handheld& operator=(const Handheld&) = delete;

    // Runs the program's window until it has closed, the queued steps run on the way.
    void Run() {
        ForgetScreenDensity();
        EXPECT_FALSE(theApp.InitInstance()) << "the program ends when its window closes";
        EXPECT_TRUE(backend.ScriptDone()) << "the window closed before the script had run";
    }

    // The game's window while it runs.
    static HWND Dialog() { return theApp.m_pMainWnd ? theApp.m_pMainWnd->m_hWnd : nullptr; }

    // --- Steps -------------------------------------------------------------

    // A tap at a point of the window's client area. The window covers the
    // work area, whose corner is taken as the screen stands now.
    void TapClient(int x, int y) {
        RECT work = plat.device.WorkArea();
        backend.Tap(work.left + x, work.top + y);
    }
    // A length of the 96-DPI layout on this handheld's screen.
    int Px(int v) const { return plat.device.Scale(v); }
    // A tap on the middle of pile k, high in the tap row.
    void TapPile(int k) { TapClient(Px(29 + 45 * k), Px(60)); }
    // A tap on button `index` of the command bar: File, Options, then the
    // toolbar's New Game and Help.
    void TapBarButton(int index) {
        backend.Call([index] {
            RECT rc{0, 0, 0, 0};
            HWND bar = CommandBar();
            ASSERT_TRUE(SendMessageW(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc)))
                << "command bar button " << index;
            POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            ClientToScreen(bar, &centre);
            TapScreen(centre);
        });
    }
    void NewGame() { TapBarButton(2); }
    // Item `item` of the pop-up of menu-bar button `button`, separators counted.
    void ChooseMenu(int button, int item) {
        TapBarButton(button);
        backend.Call([item] {
            HWND menu = PlatCommandBarMenu(CommandBar());
            RECT rc{0, 0, 0, 0};
            ASSERT_TRUE(PlatPopupMenuItemRect(menu, item, rc)) << "menu item " << item;
            TapScreen(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        });
    }
    void FileNew() { ChooseMenu(0, 0); }
    void FileExit() { ChooseMenu(0, 2); }
    void ShowHighScore() { ChooseMenu(1, 0); }
    void Statistics() { ChooseMenu(1, 1); }
    void OptionsHelp() { ChooseMenu(1, 3); }
    void About() { ChooseMenu(1, 4); }
    // The alert now up answered with the Enter key.
    void Answer() { backend.Key(VK_RETURN); }
    // The alert now up answered by a tap on its OK button.
    void TapAlertOk() {
        backend.Call([this] {
            ASSERT_FALSE(alerts.empty()) << "no alert to answer";
            RECT ok = alerts.back().ok;
            TapScreen(POINT{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
        });
    }

    // A key pressed while a modifier (VK_CONTROL, VK_SHIFT) is held.
    void Chord(UINT modifier, UINT vk) {
        backend.Call([modifier, vk] {
            PlatInputKey(modifier, true);
            PlatInputKey(vk, true);
            PlatInputKey(vk, false);
            PlatInputKey(modifier, false);
        });
    }
    // The stylus down at one screen point and up at another.
    void Drag(POINT from, POINT to) {
        backend.PointerDown(from.x, from.y);
        backend.PointerUp(to.x, to.y);
    }
    static POINT ShellOkCentre() {
        RECT ok = ShellOkButton();
        return POINT{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2};
    }

    // The navigation bar's ok, which ends the window as the desktop's close button does.
    void TapShellOk() {
        backend.Call([] {
            RECT ok = ShellOkButton();
            TapScreen(POINT{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
        });
    }

    // --- Probes, for steps --------------------------------------------------

    // The screen's pixel at a point of the window's client area.
    COLORREF ClientPixel(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(Dialog(), &p);
        return backend.Pixel(p.x, p.y);
    }
    static std::wstring Text(int id) { return WindowText(GetDlgItem(Dialog(), id)); }
    static std::wstring Total(int k) { return Text(IDC_PILE1_TOTAL + k); }
    // A pane of the status bar, the window's child AFX_IDW_STATUS_BAR.
    static std::wstring Pane(int index) {
        auto* bar = static_cast<CStatusBar*>(
            CWnd::FromHandlePermanent(GetDlgItem(Dialog(), AFX_IDW_STATUS_BAR)));
        return bar ? std::wstring(static_cast<LPCWSTR>(bar->GetPaneText(index))) : L"<no bar>";
    }
    static HWND CommandBar() {
        RECT strip = Plat().device.CommandBarRect();
        return WindowFromPoint(
            POINT{(strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2});
    }
    // A control's place in the window's client coordinates.
    static RECT ClientRectOf(int id) {
        RECT rc{0, 0, 0, 0};
        GetWindowRect(GetDlgItem(Dialog(), id), &rc);
        POINT origin{0, 0};
        ClientToScreen(Dialog(), &origin);
        return RECT{rc.left - origin.x, rc.top - origin.y, rc.right - origin.x,
                    rc.bottom - origin.y};
    }

    // Whether the picture shows with its top left at a client point, pixel for pixel.
    ::testing::AssertionResult Shows(const Picture& picture, int x, int y) const {
        if (picture.Empty())
            return ::testing::AssertionFailure() << "no picture to compare with";
        int differ = 0;
        for (int j = 0; j < picture.height; ++j)
            for (int i = 0; i < picture.width; ++i)
                if (ClientPixel(x + i, y + j) != picture.At(i, j))
                    ++differ;
        if (differ)
            return ::testing::AssertionFailure()
                   << differ << " of " << picture.width * picture.height << " pixels differ at ("
                   << x << ", " << y << ")" << SavedFrame();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Shows(const Picture& picture, const Place& place) const {
        return Shows(picture, place.x, place.y);
    }
    // Whether every pixel of the rectangle is of one colour.
    ::testing::AssertionResult AllOf(COLORREF colour, int x, int y, int width, int height) const {
        int differ = 0;
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i)
                if (ClientPixel(x + i, y + j) != colour)
                    ++differ;
        if (differ)
            return ::testing::AssertionFailure()
                   << differ << " of " << width * height << " pixels at (" << x << ", " << y
                   << ") are not of the colour" << SavedFrame();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult AllOf(COLORREF colour, const Place& place) const {
        return AllOf(colour, place.x, place.y, place.cx, place.cy);
    }

    HeadlessBackend backend;
    PlatformContext plat;
    std::vector<SeenAlert> alerts;
    std::vector<std::vector<std::string>> launches;

    // A window's text, as a probe reads it.
    static std::wstring WindowText(HWND hwnd) {
        wchar_t buffer[256] = {};
        GetWindowTextW(hwnd, buffer, 256);
        return buffer;
    }
    // A tap at a point of the screen, from a step's call.
    static void TapScreen(POINT p) {
        PlatInputPointer(PointerAction::Down, p.x, p.y);
        PlatInputPointer(PointerAction::Up, p.x, p.y);
    }

private:
    // The screen as a failed probe saw it, for the failure's message; each in
    // a file of its own.
    std::string SavedFrame() const {
        static int frames = 0;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string path = ::testing::TempDir() + "zelvane-" + (test ? test->name() : "frame") +
                           "-" + std::to_string(++frames) + ".png";
        return backend.SaveFrame(path) ? "; the screen is in " + path : std::string();
    }
};

// A test's surroundings: its own high-score folder, an empty program folder
// and the scripted deals, and the handhelds it runs one after the other.
// The game DealGameScoring80 deals, played to its Game Over: New Game, two
// taps on pile 1 (the natural), `afterNatural`, then two taps on each pile.
inline void PlayGameScoring80(Handheld& h, const std::function<void()>& afterNatural = nullptr) {
    h.NewGame();
    h.TapPile(0);
    h.TapPile(0);
    if (afterNatural)
        afterNatural();
    for (int k = 0; k < 5; ++k) {
        h.TapPile(k);
        h.TapPile(k);
    }
}

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(home.Path().empty()) << "no temporary folder for the high score";
        ASSERT_FALSE(program.Path().empty()) << "no temporary program folder";
    }

    Handheld& Open(int dpi, bool landscape = false,
                   const std::string& dataFolder = ZELVANE_TEST_DATA, bool square = false,
                   const std::vector<std::string>& languages = {}) {
        device.reset();
        DeviceOptions options{dpi, landscape, 1, square};
        options.languages = languages;
        device.emplace(options, std::vector<std::string>{program.Path(), dataFolder});
        return *device;
    }

    // The high score file the game keeps under XDG_DATA_HOME.
    std::string HighScoreFile() const { return home.Path() + "/zelvane21/highscore"; }

    TempFolder home;
    ScopedEnv xdg{"XDG_DATA_HOME", home.Path()};
    TempFolder program;
    ScriptedRandom deals;
    std::optional<Handheld> device;
};

} // namespace game_test
