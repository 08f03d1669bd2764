// Repainting as the game relies on it: invalid areas accumulate without
// erasing, UpdateWindow paints them at once and only them, and WM_PAINT comes
// only when the queue is empty.
#include "tests/platform/HeadlessPlatform.h"

#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks when a window is painted, in what order and on which pixels. Painter's window procedure
// writes its messages to a shared static log, and the fixture opens one such window over the work
// area, lets its first paint pass, blackens it and clears the log. A test then invalidates areas,
// drives painting with UpdateWindow or RunUntilIdle, and compares the log and the pixels: red was
// painted since, black was left alone.
const COLORREF RED = RGB(255, 0, 0);

// A window that fills whatever it is asked to paint with red, and logs its
// messages by name.
class Painter {
public:
    Painter() {
        // The log is static and outlives a test, so a new Painter empties it to keep earlier
        // messages out of the next comparison.
        Log().clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.lpszClassName = L"Painter";
        RegisterClassW(&wc);
    }
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    static RECT& LastPaint() {
        static RECT rc;
        return rc;
    }

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
        switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            Log().push_back("paint");
            LastPaint() = ps.rcPaint;
            // Far larger than the small areas the tests invalidate, so only the clipping of the DC
            // from BeginPaint keeps the red inside them.
            RECT all{0, 0, 1000, 1000};
            HBRUSH red = CreateSolidBrush(RED);
            FillRect(hdc, &all, red);
            DeleteObject(red);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            Log().push_back("erase");
            // Nonzero reports the background as erased although nothing is drawn, so the red comes
            // from WM_PAINT alone.
            return 1;
        case WM_USER:
            Log().push_back("user " + std::to_string(w));
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, w, l);
        }
    }
};

class PaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = CreateWindowExW(0, L"Painter", L"", WS_VISIBLE, work.left, work.top,
                               work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                               nullptr, nullptr);
        // The new window's first paint has to run before the black fill; left pending, it would
        // later turn the window red and add to the test's log.
        RunUntilIdle();
        // Start from a known black screen with nothing pending.
        HDC hdc = GetDC(hwnd);
        RECT all{0, 0, 1000, 1000};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(hwnd, hdc);
        Painter::Log().clear();
    }
    COLORREF At(int x, int y) {
        RunUntilIdle();
        return device.backend.Pixel(work.left + x, work.top + y);
    }

    // Declaration order counts: the platform is constructed before Painter registers its class and
    // before work is read from it.
    HeadlessPlatform device{96};
    Painter painter;
    RECT work = device.plat.device.WorkArea();
    HWND hwnd = nullptr;
};

TEST_F(PaintingTest, InvalidAreasAccumulateAndThePaintIsClippedToThem) {
    RECT a{10, 10, 20, 20}, b{100, 50, 110, 60};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.bottom, 60);

    UpdateWindow(hwnd);
    EXPECT_EQ(Painter::Log(), std::vector<std::string>{"paint"}) << "one paint, no erase";
    EXPECT_EQ(At(15, 15), RED);
    EXPECT_EQ(At(105, 55), RED);
    // (60, 30) lies in the box around both areas, x 10 to 110 and y 10 to 60, but in neither area,
    // so clipping to that box would turn it red.
    EXPECT_EQ(At(60, 30), RGB(0, 0, 0)) << "between the two areas nothing is painted";
    EXPECT_EQ(At(20, 15), RGB(0, 0, 0)) << "right edges are outside";
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceAndOnlyWhatIsInvalid) {
    UpdateWindow(hwnd);
    EXPECT_TRUE(Painter::Log().empty()) << "nothing invalid, nothing painted";

    RECT a{0, 0, 5, 5};
    InvalidateRect(hwnd, &a, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(Painter::Log().size(), 1u) << "painted before UpdateWindow returned";
    UpdateWindow(hwnd);
    EXPECT_EQ(Painter::Log().size(), 1u) << "the second UpdateWindow has nothing to paint";
}

TEST_F(PaintingTest, EraseComesOnlyWhenAsked) {
    RECT a{0, 0, 5, 5};
    InvalidateRect(hwnd, &a, TRUE);
    // Asks for no erase itself, yet must not withdraw the erase the call before it asked for.
    InvalidateRect(hwnd, &a, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(Painter::Log(), (std::vector<std::string>{"erase", "paint"}));
}

TEST_F(PaintingTest, PaintWaitsUntilTheQueueIsEmpty) {
    RECT a{0, 0, 5, 5};
    InvalidateRect(hwnd, &a, FALSE);
    PostMessageW(hwnd, WM_USER, 1, 0);
    PostMessageW(hwnd, WM_USER, 2, 0);
    RunUntilIdle();
    EXPECT_EQ(Painter::Log(), (std::vector<std::string>{"user 1", "user 2", "paint"}));
}

TEST_F(PaintingTest, ChildrenAreLeftOutOfTheirParentsPaint) {
    HWND child = CreateWindowExW(0, L"Painter", L"", WS_CHILD | WS_VISIBLE, 30, 30, 20, 20, hwnd,
                                 nullptr, nullptr, nullptr);
    // The child paints itself red here; the white fill that follows makes any red the parent puts
    // over it visible.
    RunUntilIdle();
    HDC hdc = GetDC(child);
    RECT all{0, 0, 20, 20};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(child, hdc);

    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(At(40, 40), RGB(255, 255, 255)) << "the parent painted over its child";
    EXPECT_EQ(At(25, 25), RED);
}

TEST_F(PaintingTest, APaintLeavesNoGdiObjectBehind) {
    GdiCounts before = PlatGdiCounts();
    for (int i = 0; i < 100; ++i) {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    }
    EXPECT_EQ(PlatGdiCounts().Total(), before.Total());
}

} // namespace
