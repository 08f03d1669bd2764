// Dialogs from templates: controls placed from dialog units at the screen's
// density, data exchange both ways, control colours from the dialog reaching
// the pixels, and the modal run ended by the caption's ok.
#include "tests/platform/HeadlessPlatform.h"
#include "tests/platform/WindowRecords.h"

#include "platform/afx/AfxDialog.h"
#include "platform/user/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

const UINT IDD_TEST = 300;
const UINT IDD_BROKEN = 301;
const int IDC_LABEL = 301, IDC_NUMBER = 302, IDC_TEXT = 303, IDC_NOTIFY = 304;
const COLORREF GREEN = RGB(0, 128, 0);
const COLORREF YELLOW = RGB(255, 255, 0);

class CTestDlg : public CDialog {
public:
    explicit CTestDlg(UINT id = IDD_TEST) : CDialog(id) {}

    int m_nNumber = 42;
    CString m_strText = L"hello";
    CStatic m_ctlText;
    std::function<void(CTestDlg&)> onInit;
    std::map<int, RECT> placed; // control rectangles in the dialog's client area
    std::vector<CPoint> taps;
    HBRUSH m_brush = nullptr;

    ~CTestDlg() override {
        if (m_brush)
            DeleteObject(m_brush);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_TEXT, m_ctlText);
        DDX_Text(pDX, IDC_NUMBER, m_nNumber);
        DDX_Text(pDX, IDC_TEXT, m_strText);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (int id : {IDC_LABEL, IDC_NUMBER, IDC_TEXT, IDC_NOTIFY}) {
            RECT rc;
            ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rc);
            POINT o{0, 0};
            ClientToScreen(&o);
            placed[id] = RECT{rc.left - o.x, rc.top - o.y, rc.right - o.x, rc.bottom - o.y};
        }
        if (onInit)
            onInit(*this);
        return TRUE;
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        pDC->SetBkColor(GREEN);
        pDC->SetTextColor(pWnd == &m_ctlText ? YELLOW : RGB(255, 255, 255));
        if (!m_brush)
            m_brush = CreateSolidBrush(GREEN);
        return m_brush;
    }
    void OnLButtonDown(UINT flags, CPoint point) {
        taps.push_back(point);
        CDialog::OnLButtonDown(flags, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_WM_CTLCOLOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class DialogTest : public ::testing::TestWithParam<int> {
protected:
    HeadlessPlatform device{GetParam()};
    POINT Screen(const CTestDlg& dlg, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(dlg.m_hWnd, &p);
        return p;
    }
    void TapOk() {
        RECT ok = ShellOkButton();
        device.backend.Tap((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    }
};

// Dialog units: x * 7 / 4 and y * 14 / 8 at 96 DPI, both doubled at 192, each rounded.
TEST_P(DialogTest, ControlsLandAtTheirDialogUnits) {
    CTestDlg dlg;
    TapOk();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const int k = GetParam() / 96;
    auto expect = [&](int id, int x, int y, int cx, int cy) {
        const RECT& r = dlg.placed[id];
        EXPECT_EQ(r.left, x * k) << id;
        EXPECT_EQ(r.top, y * k) << id;
        EXPECT_EQ(r.right - r.left, cx * k) << id;
        EXPECT_EQ(r.bottom - r.top, cy * k) << id;
    };
    expect(IDC_LABEL, 89, 175, 60, 14);  // 51, 100, 34 x 8
    expect(IDC_NUMBER, 23, 135, 18, 14); // 13, 77, 10 x 8
    expect(IDC_TEXT, 12, 152, 214, 18);  // 7, 87, 122 x 10
}

TEST_P(DialogTest, FillsTheWorkAreaWithItsCaptionInTheNavigationBar) {
    CTestDlg dlg;
    RECT work = device.plat.device.WorkArea();
    RECT rc{};
    dlg.onInit = [&](CTestDlg& d) { d.GetWindowRect(&rc); };
    device.backend.Call([&] { EXPECT_EQ(device.backend.Title(), "Test Dialog"); });
    TapOk();
    dlg.DoModal();
    EXPECT_EQ(rc.left, work.left);
    EXPECT_EQ(rc.top, work.top);
    EXPECT_EQ(rc.right, work.right);
    EXPECT_EQ(rc.bottom, work.bottom);
}

TEST_P(DialogTest, DataGoesIntoTheControlsAndComesBack) {
    CTestDlg dlg;
    device.backend.Call([&] {
        wchar_t text[32];
        ::GetWindowTextW(::GetDlgItem(dlg.m_hWnd, IDC_NUMBER), text, 32);
        EXPECT_STREQ(text, L"42");
        ::GetWindowTextW(::GetDlgItem(dlg.m_hWnd, IDC_TEXT), text, 32);
        EXPECT_STREQ(text, L"hello");

        ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, IDC_NUMBER), L"-7");
        ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, IDC_TEXT), L"read back");
    });
    TapOk();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nNumber, -7) << "OK reads the controls back";
    EXPECT_EQ(dlg.m_strText, L"read back");
}

TEST_P(DialogTest, TextThatIsNoNumberLeavesTheMemberAndFails) {
    CTestDlg dlg;
    device.backend.Call([&] {
        ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, IDC_NUMBER), L"12x");
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nNumber, 42);
        ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, IDC_NUMBER), L"5");
    });
    TapOk();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nNumber, 5);
}

TEST_P(DialogTest, ControlColoursReachThePixels) {
    CTestDlg dlg;
    dlg.m_strText = L"WWWWWWWW";
    device.backend.Call([&] {
        RECT r = dlg.placed[IDC_TEXT];
        POINT corner = Screen(dlg, r.left + 1, r.top + 1);
        EXPECT_EQ(device.backend.Pixel(corner.x, corner.y), GREEN) << "the label's background";
        POINT board = Screen(dlg, 2, 2);
        EXPECT_EQ(device.backend.Pixel(board.x, board.y), GREEN) << "the dialog's background";
        int yellow = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                POINT p = Screen(dlg, x, y);
                // Anti-aliased text blends yellow into the green: red rises, blue stays out.
                COLORREF c = device.backend.Pixel(p.x, p.y);
                yellow += GetRValue(c) > 160 && GetBValue(c) < 64;
            }
        EXPECT_GT(yellow, 10) << "the label's text in the colour its parent chose";
    });
    TapOk();
    dlg.DoModal();
}

TEST_P(DialogTest, TapsGoThroughPlainLabelsToTheDialog) {
    CTestDlg dlg;
    device.backend.Call([&] {
        RECT label = dlg.placed[IDC_LABEL], notify = dlg.placed[IDC_NOTIFY];
        POINT on = Screen(dlg, label.left + 2, label.top + 2);
        PlatInputPointer(PointerAction::Down, on.x, on.y);
        POINT onNotify = Screen(dlg, notify.left + 2, notify.top + 2);
        PlatInputPointer(PointerAction::Down, onNotify.x, onNotify.y);
    });
    TapOk();
    dlg.DoModal();
    ASSERT_EQ(dlg.taps.size(), 1u) << "a label with SS_NOTIFY keeps its taps";
    EXPECT_EQ(dlg.taps[0], CPoint(dlg.placed[IDC_LABEL].left + 2, dlg.placed[IDC_LABEL].top + 2));
}

TEST_P(DialogTest, CloseButtonEndsItLikeOk) {
    CTestDlg dlg;
    device.backend.Call([&] { ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, IDC_NUMBER), L"9"); });
    device.backend.Close();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nNumber, 9);
    EXPECT_FALSE(IsWindow(dlg.m_hWnd));
}

TEST_P(DialogTest, AMissingOrBrokenTemplateMakesNoDialog) {
    CTestDlg missing(999);
    EXPECT_EQ(missing.DoModal(), -1);
    CTestDlg broken(IDD_BROKEN);
    EXPECT_EQ(broken.DoModal(), -1);
    // The creation hook was not left armed for the next window.
    Recorder rec;
    HWND other = rec.Create(nullptr, RECT{0, 0, 10, 10});
    EXPECT_EQ(CWnd::FromHandlePermanent(other), nullptr);
}

// A control the template names but nobody can make fails its dialog, with
// one line on standard error, unless the template accepts the dialog without it.
TEST_P(DialogTest, AControlThatCannotBeMadeFailsTheDialog) {
    const std::string line =
        "cannot make control 320 (class \"NoSuchControl\") of dialog " + std::to_string(303);
    CDialog failing(303);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(failing.DoModal(), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(line), std::string::npos);

    CDialog lenient(304);
    bool made = false;
    device.backend.Call(
        [&] { made = ::GetDlgItem(lenient.m_hWnd, 301) && !::GetDlgItem(lenient.m_hWnd, 320); });
    device.backend.Close();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(lenient.DoModal(), IDOK);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot make control 320"),
              std::string::npos);
    EXPECT_TRUE(made) << "made with its label, without the control";
}

INSTANTIATE_TEST_SUITE_P(Density, DialogTest, ::testing::Values(96, 192));

} // namespace
