// Message maps: messages and commands reach their handlers, a class's map
// chains to its base's, and what no entry handles gets default processing.
#include "tests/platform/HeadlessPlatform.h"

#include "platform/afx/Afx.h"
#include "platform/afx/AppEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

class CBaseWnd : public CWnd {
protected:
    void OnSize(UINT type, int cx, int cy) {
        g_calls.push_back("base size " + std::to_string(cx) + "x" + std::to_string(cy));
        CWnd::OnSize(type, cx, cy);
    }
    void OnBaseCommand() { g_calls.push_back("base 100"); }
    void OnShared() { g_calls.push_back("base 101"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_SIZE()
ON_COMMAND(100, OnBaseCommand)
ON_COMMAND(101, OnShared)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    HBRUSH m_brush = nullptr;

protected:
    void OnLButtonDown(UINT flags, CPoint point) {
        g_calls.push_back("tap " + std::to_string(point.x) + "," + std::to_string(point.y));
        CBaseWnd::OnLButtonDown(flags, point);
    }
    void OnShared() { g_calls.push_back("derived 101"); }
    HBRUSH OnCtlColor(CDC* dc, CWnd*, UINT ctlColor) {
        g_calls.push_back("ctlcolor " + std::to_string(ctlColor));
        dc->SetTextColor(RGB(255, 255, 0));
        return m_brush;
    }
    BOOL OnHelpInfo(HELPINFO* info) {
        g_calls.push_back("help " + std::to_string(info->iCtrlId));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_WM_LBUTTONDOWN()
ON_COMMAND(101, OnShared)
ON_WM_CTLCOLOR()
ON_WM_HELPINFO()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        ASSERT_TRUE(wnd.CreateEx(0, L"", WS_VISIBLE, RECT{0, 26, 240, 294}, nullptr, 0));
        g_calls.clear();
    }
    HeadlessPlatform device{96};
    CDerivedWnd wnd;
};

TEST_F(MessageMapTest, CreationReachesTheMapsFromTheFirstMessage) {
    CDerivedWnd other;
    ASSERT_TRUE(other.CreateEx(0, L"", WS_VISIBLE, RECT{0, 0, 50, 40}, nullptr, 0));
    EXPECT_EQ(g_calls, std::vector<std::string>{"base size 50x40"});
    EXPECT_EQ(CWnd::FromHandlePermanent(other.m_hWnd), &other);
}

TEST_F(MessageMapTest, MessagesAndCommandsFindTheirHandlers) {
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    wnd.SendMessage(WM_COMMAND, 100);
    wnd.SendMessage(WM_COMMAND, 101);
    wnd.MoveWindow(0, 0, 100, 80);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"tap 12,34", "base 100", "derived 101",
                                                 "base size 100x80"}));
}

TEST_F(MessageMapTest, UnhandledMessagesGetDefaultProcessing) {
    wnd.SetWindowText(L"Zelvane 21");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, L"Zelvane 21");
    EXPECT_FALSE(wnd.OnCmdMsg(999, 0)) << "a command nobody handles";
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageMapTest, HandlersGetTheirTypedParameters) {
    HDC hdc = GetDC(wnd.m_hWnd);
    wnd.m_brush = CreateSolidBrush(RGB(0, 128, 0));
    LRESULT brush = wnd.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), 0);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), wnd.m_brush);
    EXPECT_EQ(GetTextColor(hdc), RGB(255, 255, 0)) << "the handler's CDC drew on the real DC";
    wnd.SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc), 0);
    ReleaseDC(wnd.m_hWnd, hdc);
    DeleteObject(wnd.m_brush);

    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, 42, nullptr, 0, POINT{0, 0}};
    EXPECT_EQ(wnd.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"ctlcolor " + std::to_string(CTLCOLOR_STATIC),
                                        "ctlcolor " + std::to_string(CTLCOLOR_DLG), "help 42"}));
}

// A base handler called from a derived one does the default processing of
// the very message being handled: here, the subclassed window's own procedure.
TEST_F(MessageMapTest, BaseHandlerPassesTheMessageToTheOriginalProcedure) {
    Recorder rec;
    HWND raw = rec.Create(nullptr, RECT{0, 26, 240, 294});
    CDerivedWnd sub;
    ASSERT_TRUE(sub.SubclassWindow(raw));
    Recorder::Log().clear();
    SendMessageW(raw, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    EXPECT_EQ(g_calls, std::vector<std::string>{"tap 3,4"});
    auto downs = Recorder::Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 3);
    EXPECT_EQ(sub.UnsubclassWindow(), raw);
}

TEST_F(MessageMapTest, DestroyingTheObjectDestroysItsWindow) {
    HWND hwnd;
    {
        CDerivedWnd temp;
        ASSERT_TRUE(temp.CreateEx(0, L"", WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
        hwnd = temp.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

class CTestApp : public CWinApp {
public:
    int initCalls = 0;
    BOOL result = FALSE;
    BOOL InitInstance() override {
        ++initCalls;
        if (result)
            PostQuitMessage(7);
        return result;
    }
};

TEST(Application, InitInstanceReturningFalseEndsTheProgram) {
    HeadlessPlatform device;
    CTestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_EQ(app.initCalls, 1);
    EXPECT_STRNE(AfxGetAppName(), L"") << "the executable's name stands in for a missing one";

    app.result = TRUE;
    EXPECT_EQ(AfxWinMain(), 7) << "otherwise its message loop runs until WM_QUIT";
}

TEST(CStringFormat, PrintsDecimalInts) {
    CString s;
    s.Format(L"Score: %d", -45);
    EXPECT_EQ(s, L"Score: -45");
    s.Format(L"%d%d%d%d%d%d%d%d%d%d", 1111111111, 2, 3, 4, 5, 6, 7, 8, 9, 2147483647);
    EXPECT_EQ(s.GetLength(), 28) << "longer than the first buffer";
    s = L"Cards Left: 52";
    EXPECT_TRUE(s == L"Cards Left: 52");
}

} // namespace
