// The headless backend under the real message loop: script steps run one at
// a time when the program is idle, taps and keys arrive as messages, waits
// move virtual time, frames read back what GDI drew, and a program that
// outlives its script is closed and then made to quit.
#include "platform/user/Input.h"
#include "platform/user/MessageLoop.h"
#include "tests/platform/HeadlessPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The three channels differ, so a frame read back with red and blue swapped would not compare
// equal.
const COLORREF PAINT_COLOUR = RGB(30, 144, 90);

// The window is kept with each message because the main and the modal window share one log.
struct Heard {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A window procedure is a plain function, so what the test windows hear and
// how they behave lives here; the fixture resets it for every test.
struct Program {
    std::vector<Heard> log;
    // OpenMain sets this only once CreateWindowExW has returned; a message heard during creation
    // finds it null.
    HWND main = nullptr;
    bool ignoreClose = false;
    bool modalOnKey = false;
    // Ends the nested loop. RunModal does not clear it, so it stays true until the fixture resets
    // the whole struct.
    bool modalDone = false;
};
Program g_program;

void PaintClient(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region. Without it WM_PAINT would keep coming and the
    // program would never be idle.
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(PAINT_COLOUR);
    FillRect(hdc, &client, brush);
    // The brush was passed to FillRect and never selected into the DC, so it can go before
    // EndPaint.
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
}

// A small window over the main one, with a nested loop until it is destroyed.
void RunModal() {
    HWND modal = CreateWindowExW(0, L"Recorder", L"Modal", WS_VISIBLE, 40, 100, 160, 120, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(modal, nullptr);
    // The modal window has no owner or parent, so the main one must be disabled by hand, and
    // enabled again after the loop.
    EnableWindow(g_program.main, FALSE);
    // Blocks inside the main window's WM_KEYDOWN handler until the modal window's WM_DESTROY sets
    // the flag; the outer loop in Run waits on the stack meanwhile.
    PlatRunModalLoop(g_program.modalDone);
    EnableWindow(g_program.main, TRUE);
}

// Serves both windows and tells them apart by comparing with g_program.main. Whatever it does not
// return for itself goes on to DefWindowProcW.
LRESULT RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logged before anything is decided, so a close that is then ignored still counts.
    g_program.log.push_back(Heard{hwnd, msg, wParam, lParam});
    switch (msg) {
    case WM_PAINT:
        PaintClient(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (hwnd == g_program.main && g_program.modalOnKey)
            RunModal();
        return 0;
    case WM_CLOSE:
        // Returning here keeps the close from DefWindowProcW, which would destroy the window and
        // so lead to WM_DESTROY.
        if (g_program.ignoreClose)
            return 0;
        break;
    case WM_DESTROY:
        // Only the main window's end may quit the program; a quit posted for the modal one would
        // end the outer loop too.
        if (hwnd == g_program.main)
            PostQuitMessage(0);
        else
            g_program.modalDone = true;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class HeadlessBackendTest : public ::testing::Test {
protected:
    HeadlessBackendTest() {
        // Members are constructed before this body runs, so the platform is already up when the
        // class is registered.
        g_program = Program{};
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecorderProc;
        wc.lpszClassName = L"Recorder";
        RegisterClassW(&wc);
    }

    // The main window, at `rect` on the screen.
    HWND OpenMain(RECT rect) {
        // CreateWindowExW takes a size, not edges: {20, 40, 140, 160} becomes a window of 120 by
        // 120 at 20,40.
        g_program.main = CreateWindowExW(0, L"Recorder", L"Main", WS_VISIBLE, rect.left, rect.top,
                                         rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                         nullptr, nullptr, nullptr);
        return g_program.main;
    }

    // The program's own message loop; returns its exit code.
    static int Run() {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0))
            DispatchMessageW(&msg);
        // GetMessageW returned 0 for WM_QUIT, whose wParam carries the exit code: 0 from
        // RecorderProc's PostQuitMessage.
        return static_cast<int>(msg.wParam);
    }

    // Copies the logged messages of the given kinds in order of arrival. Name each kind once, or
    // its messages appear twice.
    static std::vector<Heard> HeardOf(std::initializer_list<UINT> kinds) {
        std::vector<Heard> out;
        for (const Heard& h : g_program.log)
            for (UINT k : kinds)
                if (h.msg == k)
                    out.push_back(h);
        return out;
    }

    HeadlessPlatform platform; // 96 DPI, portrait: 240 x 320 with 26-pixel bars
    // These references bind to parts of `platform`, so it must stay declared before them.
    HeadlessBackend& backend = platform.backend;
    PlatformContext& plat = platform.plat;
};

TEST_F(HeadlessBackendTest, StepsRunOneAtATimeWhenTheProgramIsIdle) {
    HWND main = OpenMain(plat.device.WorkArea());
    ASSERT_NE(main, nullptr);
    std::vector<int> order;

    backend.Key(VK_LEFT);
    backend.Call([&] {
        // Noted before the checks: a failing ASSERT leaves only this lambda, and the order should
        // still show that the step ran.
        order.push_back(1);
        auto keys = HeardOf({WM_KEYDOWN, WM_KEYUP});
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].msg, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(keys[1].msg, static_cast<UINT>(WM_KEYUP));
        EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>(VK_LEFT));
    });
    backend.Key(VK_RIGHT);
    backend.Call([&] {
        order.push_back(2);
        auto keys = HeardOf({WM_KEYDOWN, WM_KEYUP});
        ASSERT_EQ(keys.size(), 4u);
        EXPECT_EQ(keys[2].wParam, static_cast<WPARAM>(VK_RIGHT));
        EXPECT_EQ(keys[3].wParam, static_cast<WPARAM>(VK_RIGHT));
    });
    backend.Rotate();
    backend.Call([&] {
        order.push_back(3);
        EXPECT_TRUE(plat.device.IsLandscape());
        auto sizes = HeardOf({WM_SIZE});
        ASSERT_FALSE(sizes.empty());
        RECT work = plat.device.WorkArea();
        // Opening the window may log sizes too, so only the last one is compared with the rotated
        // work area.
        EXPECT_EQ(sizes.back().lParam, MAKELPARAM(work.right - work.left, work.bottom - work.top));
    });

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(backend.ScriptDone());
    EXPECT_EQ(backend.ClosesAfterScript(), 1);
}

TEST_F(HeadlessBackendTest, PointerStepsReachTheWindowAtClientCoordinates) {
    // The window's corner at 20,40 is what separates the two systems: a tap at 30,60 on the screen
    // must arrive as 10,20.
    ASSERT_NE(OpenMain(RECT{20, 40, 140, 160}), nullptr);
    backend.Tap(30, 60);
    backend.PointerDown(25, 45);
    backend.PointerMove(60, 90);
    backend.PointerUp(70, 100);
    EXPECT_EQ(Run(), 0);

    struct Expected {
        UINT msg;
        WPARAM keys;
        int x, y;
    };
    // On WM_LBUTTONUP the button is no longer held, hence no MK_LBUTTON.
    const Expected expected[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, 10, 20},
        {WM_LBUTTONUP, 0, 10, 20},
        {WM_LBUTTONDOWN, MK_LBUTTON, 5, 5},
        {WM_MOUSEMOVE, MK_LBUTTON, 40, 50},
        {WM_LBUTTONUP, 0, 50, 60},
    };
    auto pointer = HeardOf({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE});
    ASSERT_EQ(pointer.size(), std::size(expected));
    for (size_t i = 0; i < pointer.size(); ++i) {
        SCOPED_TRACE("pointer message " + std::to_string(i));
        EXPECT_EQ(pointer[i].hwnd, g_program.main);
        EXPECT_EQ(pointer[i].msg, expected[i].msg);
        EXPECT_EQ(pointer[i].wParam, expected[i].keys);
        EXPECT_EQ(GET_X_LPARAM(pointer[i].lParam), expected[i].x);
        EXPECT_EQ(GET_Y_LPARAM(pointer[i].lParam), expected[i].y);
    }
}

TEST_F(HeadlessBackendTest, WaitsMoveVirtualTimeAndTimersFireAtTheirMoments) {
    HWND main = OpenMain(plat.device.WorkArea());
    ASSERT_EQ(SetTimer(main, 7, 100, nullptr), 1u);
    auto timers = [] { return HeardOf({WM_TIMER}); };

    // One millisecond short of the timer's period of 100; the next wait of 1 completes it.
    backend.Wait(99);
    backend.Call([&] {
        EXPECT_EQ(GetTickCount(), 99u);
        EXPECT_TRUE(timers().empty());
    });
    backend.Wait(1);
    backend.Call([&] {
        ASSERT_EQ(timers().size(), 1u);
        EXPECT_EQ(timers()[0].wParam, 7u);
    });
    // A long wait still lets each period fall due on its own: 200, 300 and 400.
    backend.Wait(350);
    // 100 + 350 = 450, so the timer has fired at 100, 200, 300 and 400, and the next is due at
    // 500.
    backend.Call([&] {
        EXPECT_EQ(GetTickCount(), 450u);
        EXPECT_EQ(timers().size(), 4u);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(backend.ScriptDone());
}

TEST_F(HeadlessBackendTest, FramesShowWhatWasDrawnOnceItWasPresented) {
    EXPECT_EQ(backend.Pixel(100, 100), CLR_INVALID);
    EXPECT_FALSE(backend.SaveFrame(::testing::TempDir() + "never_presented.png"));

    OpenMain(plat.device.WorkArea());
    RunUntilIdle();
    EXPECT_GT(backend.Presents(), 0);
    EXPECT_EQ(backend.Pixel(120, 160), PAINT_COLOUR);
    // The work area's first and last pixels: below the 26-pixel top bar, and at row 293 because
    // the bottom bar starts at 320 - 26 = 294.
    EXPECT_EQ(backend.Pixel(0, 26), PAINT_COLOUR);
    EXPECT_EQ(backend.Pixel(239, 293), PAINT_COLOUR);
    // One pixel beyond each edge of the 240 x 320 screen.
    const POINT outside[] = {{-1, 100}, {240, 100}, {100, -1}, {100, 320}};
    for (POINT p : outside)
        EXPECT_EQ(backend.Pixel(p.x, p.y), CLR_INVALID) << p.x << "," << p.y;

    std::string path = ::testing::TempDir() + "headless_frame.png";
    ASSERT_TRUE(backend.SaveFrame(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // Removed before the first check, so a failed load leaves no file behind.
    std::remove(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded image may have another layout; this format has 32 bits a pixel, which the Uint32
    // indexing below relies on.
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, 240);
    EXPECT_EQ(frame->h, 320);
    // Pitch is in bytes: at 960 a row, row 160 starts at element 38400, and column 120 is element
    // 38520.
    Uint32 value = static_cast<const Uint32*>(frame->pixels)[160 * frame->pitch / 4 + 120];
    Uint8 r, g, b;
    SDL_GetRGB(value, frame->format, &r, &g, &b);
    SDL_FreeSurface(frame);
    EXPECT_EQ(RGB(r, g, b), PAINT_COLOUR);
    EXPECT_FALSE(backend.SaveFrame("/nonexistent-folder/frame.png"));

    // A rotation replaces the screen: nothing to read until the new one is presented.
    PlatInputRotate();
    EXPECT_EQ(backend.Pixel(120, 160), CLR_INVALID);
    RunUntilIdle();
    // Column 300 exists only on the landscape screen; in portrait it would read as CLR_INVALID.
    EXPECT_EQ(backend.Pixel(300, 120), PAINT_COLOUR);
}

TEST_F(HeadlessBackendTest, AProgramThatIgnoresCloseIsMadeToQuit) {
    OpenMain(plat.device.WorkArea());
    g_program.ignoreClose = true;
    // RecorderProc only posts 0, so an exit code of 1 shows that the quit came from the backend.
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(backend.ClosesAfterScript(), 3);
    EXPECT_EQ(HeardOf({WM_CLOSE}).size(), 3u);
}

TEST_F(HeadlessBackendTest, CloseRequestsAfterTheScriptEndModalLoopsOneByOne) {
    OpenMain(plat.device.WorkArea());
    g_program.modalOnKey = true;
    backend.Key(VK_RETURN);
    // The first close destroys the modal window, which sets modalDone and lets RunModal return;
    // the second destroys the main window and quits with 0.
    EXPECT_EQ(Run(), 0);

    auto closes = HeardOf({WM_CLOSE});
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_NE(closes[0].hwnd, g_program.main);
    EXPECT_EQ(closes[1].hwnd, g_program.main);
    EXPECT_EQ(backend.ClosesAfterScript(), 2);
}

} // namespace
