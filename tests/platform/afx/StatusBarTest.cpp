// The status bar as the game sets it up: a fixed score pane and a stretching
// one, laid along the bottom of the client area by RepositionBars and again
// after a rotation, texts that show before SetPaneText returns, and taps
// that stop at the bar.
#include "tests/platform/HeadlessPlatform.h"

#include "platform/afx/AfxStatusBar.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const UINT ID_SCORE = 32780;
const UINT ID_CARDS = 57601;
const COLORREF BOARD = RGB(0, 128, 0);

// A window like the game's: its OnSize lays the bars out again.
class CBarHost : public CWnd {
public:
    CStatusBar m_wndStatusBar;
    int m_nTaps = 0;

protected:
    void OnSize(UINT type, int cx, int cy) {
        CWnd::OnSize(type, cx, cy);
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    }
    void OnLButtonDown(UINT, CPoint) { ++m_nTaps; }
    void OnPaint() {
        CPaintDC dc(this);
        RECT rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, BOARD);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarHost, CWnd)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
END_MESSAGE_MAP()

class StatusBarTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        RECT work = Handheld().WorkArea();
        ASSERT_TRUE(host.CreateEx(0, L"Board", WS_VISIBLE, work, nullptr, 0));
        ASSERT_TRUE(bar().Create(&host));
        const UINT ids[] = {ID_SCORE, ID_CARDS};
        bar().SetIndicators(ids, 2);
        bar().SetPaneInfo(0, ID_SCORE, SBPS_NORMAL, Handheld().Scale(120));
        bar().SetPaneInfo(1, ID_CARDS, SBPS_STRETCH, 0);
        host.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
        RunUntilIdle();
    }
    const Device& Handheld() const { return device.plat.device; }
    CStatusBar& bar() { return host.m_wndStatusBar; }
    RECT BarOnScreen() {
        RECT rc;
        bar().GetWindowRect(&rc);
        return rc;
    }
    RECT PaneOnScreen(int index) {
        RECT rc;
        bar().GetItemRect(index, &rc);
        RECT at = BarOnScreen();
        return RECT{rc.left + at.left, rc.top + at.top, rc.right + at.left, rc.bottom + at.top};
    }
    std::vector<COLORREF> Pixels(const RECT& rc) {
        std::vector<COLORREF> out;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                out.push_back(device.backend.Pixel(x, y));
        return out;
    }

    HeadlessPlatform device{GetParam()};
    CBarHost host;
};

TEST_P(StatusBarTest, FixedPaneKeepsItsWidthAndTheStretchingOneTakesTheRest) {
    const RECT work = Handheld().WorkArea();
    const RECT at = BarOnScreen();
    EXPECT_EQ(at.left, work.left);
    EXPECT_EQ(at.right, work.right);
    EXPECT_EQ(at.bottom, work.bottom) << "along the client area's bottom edge";
    // One line of the 8-point font with its borders: 18 to 20 pixels at 96 DPI.
    EXPECT_GE(at.bottom - at.top, Handheld().Scale(18));
    EXPECT_LE(at.bottom - at.top, Handheld().Scale(20));

    RECT score, cards;
    bar().GetItemRect(0, &score);
    bar().GetItemRect(1, &cards);
    EXPECT_EQ(score.right - score.left, GetParam() == 96 ? 120 : 240);
    EXPECT_GT(cards.left, score.right) << "a gap between the panes";
    EXPECT_EQ(cards.right, at.right - at.left);
    EXPECT_GT(score.top, 0) << "below the bar's top line";
    EXPECT_LE(score.bottom, at.bottom - at.top);
    EXPECT_EQ(cards.top, score.top);
    EXPECT_EQ(cards.bottom, score.bottom);
}

TEST_P(StatusBarTest, TextsAreKeptPerPaneAndPanesAreFoundByTheirIds) {
    // This test program has no string resources: indicators start empty.
    EXPECT_EQ(bar().GetPaneText(0), L"");
    EXPECT_EQ(bar().GetPaneText(1), L"");
    EXPECT_TRUE(bar().SetPaneText(0, L"Score: 45"));
    EXPECT_TRUE(bar().SetPaneText(1, L"Cards Left: 7", FALSE));
    EXPECT_EQ(bar().GetPaneText(0), L"Score: 45");
    EXPECT_EQ(bar().GetPaneText(1), L"Cards Left: 7");
    EXPECT_EQ(bar().CommandToIndex(ID_CARDS), 1);
    EXPECT_EQ(bar().CommandToIndex(32781), -1);

    EXPECT_FALSE(bar().SetPaneText(2, L"Time: 0")) << "no third pane";
    EXPECT_EQ(bar().GetPaneText(-1), L"");
    UINT id = 0, style = 0;
    int width = 0;
    bar().GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, ID_CARDS);
    EXPECT_EQ(style, static_cast<UINT>(SBPS_STRETCH));
}

// The game writes a pane and may show an alert at once: with update the text
// is on the screen before SetPaneText returns; without, only at the next paint.
TEST_P(StatusBarTest, UpdatePaintsThePaneBeforeReturning) {
    const RECT pane = PaneOnScreen(0);
    const std::vector<COLORREF> before = Pixels(pane);
    bar().SetPaneText(0, L"Score: 45", FALSE);
    EXPECT_EQ(Pixels(pane), before) << "without update nothing is drawn yet";

    bar().SetPaneText(0, L"Score: 45", TRUE);
    const std::vector<COLORREF> shown = Pixels(pane);
    EXPECT_NE(shown, before);
    bool ink = false;
    for (COLORREF c : shown)
        ink = ink || c == RGB(0, 0, 0);
    EXPECT_TRUE(ink) << "black text";

    bar().Invalidate();
    RunUntilIdle();
    EXPECT_EQ(Pixels(pane), shown) << "a later paint draws the same";
}

TEST_P(StatusBarTest, RotationBringsTheBarToTheNewBottomEdge) {
    PlatInputRotate();
    RunUntilIdle();
    const RECT work = Handheld().WorkArea();
    const RECT at = BarOnScreen();
    EXPECT_EQ(at.left, work.left);
    EXPECT_EQ(at.right, work.right);
    EXPECT_EQ(at.bottom, work.bottom);
    RECT cards;
    bar().GetItemRect(1, &cards);
    EXPECT_EQ(cards.right, work.right - work.left) << "the stretching pane follows the width";

    // Just above the bar the board shows again where the old bar was.
    const int y = at.top - 1;
    EXPECT_EQ(device.backend.Pixel(work.left + 5, y), BOARD);
}

TEST_P(StatusBarTest, TapsOnTheBarStopThere) {
    const RECT at = BarOnScreen();
    const POINT onBar{(at.left + at.right) / 2, (at.top + at.bottom) / 2};
    PlatInputPointer(PointerAction::Down, onBar.x, onBar.y);
    PlatInputPointer(PointerAction::Up, onBar.x, onBar.y);
    RunUntilIdle();
    EXPECT_EQ(host.m_nTaps, 0);
    PlatInputPointer(PointerAction::Down, onBar.x, at.top - 5);
    PlatInputPointer(PointerAction::Up, onBar.x, at.top - 5);
    RunUntilIdle();
    EXPECT_EQ(host.m_nTaps, 1) << "the board above still takes taps";
}

TEST_P(StatusBarTest, PaintingLeavesNoObjectsBehind) {
    const GdiCounts start = PlatGdiCounts();
    bar().SetPaneText(0, L"Score: 100");
    host.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(PlatGdiCounts().Total(), start.Total());
}

INSTANTIATE_TEST_SUITE_P(Densities, StatusBarTest, ::testing::Values(96, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

// RepositionBars with the class library's other modes: a query that moves
// nothing, bars along the top, and a child that takes what is left.
class RepositionBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, L"Board", WS_VISIBLE, RECT{0, 26, 240, 294}, nullptr, 0));
        ASSERT_TRUE(top.Create(&host, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_STATUS_BAR));
        ASSERT_TRUE(
            bottom.Create(&host, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR + 1));
        ASSERT_TRUE(rest.CreateEx(0, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &host, 100));
    }
    static RECT Placed(CWnd& wnd) {
        RECT rc;
        wnd.GetWindowRect(&rc);
        POINT o{rc.left, rc.top};
        ::ScreenToClient(::GetParent(wnd.m_hWnd), &o);
        return RECT{o.x, o.y, o.x + rc.right - rc.left, o.y + rc.bottom - rc.top};
    }

    HeadlessPlatform device{96};
    CWnd host; // declared first, so destroyed after its children's objects
    CStatusBar top, bottom;
    CWnd rest;
};

TEST_F(RepositionBarsTest, BarsTakeTheirEdgesAndTheLeftOverChildTheRest) {
    RECT query{0, 0, 0, 0};
    host.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 100, CWnd::reposQuery,
                        &query);
    EXPECT_EQ(Placed(top).bottom, 0) << "a query moves nothing";
    EXPECT_EQ(Placed(rest).right, 10);

    host.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 100);
    const RECT t = Placed(top), b = Placed(bottom), r = Placed(rest);
    const int h = t.bottom - t.top;
    EXPECT_EQ(t.top, 0);
    EXPECT_EQ(t.right, 240);
    EXPECT_EQ(b.bottom, 268);
    EXPECT_EQ(b.bottom - b.top, h);
    EXPECT_EQ(r.top, h);
    EXPECT_EQ(r.bottom, 268 - h);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(query.top, r.top) << "the query foretold the leftover rectangle";
    EXPECT_EQ(query.bottom, r.bottom);

    // A hidden bar takes no room; ids outside the range are left alone.
    bottom.ShowWindow(SW_HIDE);
    host.RepositionBars(AFX_IDW_STATUS_BAR + 1, AFX_IDW_CONTROLBAR_LAST, 100);
    EXPECT_EQ(Placed(rest).top, 0);
    EXPECT_EQ(Placed(rest).bottom, 268);
    EXPECT_EQ(Placed(top).top, 0) << "out of range: not moved";
}

} // namespace
