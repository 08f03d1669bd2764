// Push buttons in a modal dialog and the dialog's keyboard: a button is
// clicked by a tap released on it, by Space or Enter while focused; Tab,
// Shift+Tab and the arrows move the focus, Enter presses the focused or the
// default button, Escape cancels; the dialog opens with the focus on its
// first tab stop, or where its set-up puts it; the focused and the default
// button show; a dialog without tab stops keeps all its keys.
#include "tests/platform/HeadlessPlatform.h"

#include "platform/afx/AfxDialog.h"
#include "platform/user/Input.h"
#include "platform/user/ShellColours.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const UINT IDD_LABELS = 300, IDD_BUTTONS = 302;
const int IDC_ONE = 311, IDC_TWO = 312, IDC_RESET = 313;

class CButtonsDlg : public CDialog {
public:
    CButtonsDlg() : CDialog(IDD_BUTTONS) {}
    std::vector<int> commands; // the ids of every WM_COMMAND, in order
    int focusAtInit = 0;       // a control the set-up focuses itself, returning FALSE

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (!focusAtInit)
            return TRUE;
        GetDlgItem(focusAtInit)->SetFocus();
        return FALSE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

class DialogButtonsTest : public ::testing::TestWithParam<int> {
protected:
    HeadlessPlatform device{GetParam()};
    CButtonsDlg dlg;

    HWND Item(int id) const { return ::GetDlgItem(dlg.m_hWnd, id); }
    RECT OnScreen(int id) const {
        RECT rc{0, 0, 0, 0};
        ::GetWindowRect(Item(id), &rc);
        return rc;
    }
    POINT Centre(int id) const {
        const RECT rc = OnScreen(id);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    int Focused() const { return ::GetDlgCtrlID(::GetFocus()); }
    int Scale(int v) const { return device.plat.device.Scale(v); }
    void Keys(std::vector<UINT> vks) {
        for (UINT vk : vks)
            device.backend.Key(vk);
    }
    void ShiftTab() {
        device.backend.Call([] {
            PlatInputKey(VK_SHIFT, true);
            PlatInputKey(VK_TAB, true);
            PlatInputKey(VK_TAB, false);
        });
        device.backend.Call([] { PlatInputKey(VK_SHIFT, false); });
    }
};

TEST_P(DialogButtonsTest, AButtonIsClickedByATapSpaceOrEnter) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        std::vector<int> commands; // before Escape's IDCANCEL
    };
    HeadlessBackend& script = device.backend;
    const Case cases[] = {
        {"a tap",
         [&] {
             script.Call([&] {
                 const POINT c = Centre(IDC_RESET);
                 PlatInputPointer(PointerAction::Down, c.x, c.y);
                 PlatInputPointer(PointerAction::Up, c.x, c.y);
             });
         },
         {IDC_RESET}},
        {"down on it, slid off before lifting",
         [&] {
             script.Call([&] {
                 const POINT c = Centre(IDC_RESET);
                 const int off = OnScreen(IDC_RESET).right + Scale(4);
                 PlatInputPointer(PointerAction::Down, c.x, c.y);
                 PlatInputPointer(PointerAction::Move, off, c.y);
                 PlatInputPointer(PointerAction::Up, off, c.y);
             });
         },
         {}},
        {"Space while focused",
         [&] {
             script.Call([&] { ::SetFocus(Item(IDC_RESET)); });
             script.Key(VK_SPACE);
         },
         {IDC_RESET}},
        {"Enter while focused",
         [&] {
             script.Call([&] { ::SetFocus(Item(IDC_RESET)); });
             script.Key(VK_RETURN);
         },
         {IDC_RESET}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.commands.clear();
        c.steps();
        script.Key(VK_ESCAPE);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        std::vector<int> expected = c.commands;
        expected.push_back(IDCANCEL);
        EXPECT_EQ(dlg.commands, expected);
        EXPECT_TRUE(script.ScriptDone());
    }
}

TEST_P(DialogButtonsTest, TabAndTheArrowsMoveTheFocus) {
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        int focused;
    };
    const Case cases[] = {
        {"It opens on the first tab stop, past the label", {}, IDC_ONE},
        {"Tab", {VK_TAB}, IDC_TWO},
        {"Tab to the last", {VK_TAB, VK_TAB, VK_TAB}, IDOK},
        {"Tab past the last comes round", {VK_TAB, VK_TAB, VK_TAB, VK_TAB}, IDC_ONE},
        {"Right within the group", {VK_RIGHT}, IDC_TWO},
        {"Right round the group", {VK_RIGHT, VK_RIGHT}, IDC_ONE},
        {"Left round the group", {VK_LEFT}, IDC_TWO},
        {"Down stays in a group of one", {VK_TAB, VK_TAB, VK_DOWN}, IDC_RESET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys(c.keys);
        device.backend.Call([&] { EXPECT_EQ(Focused(), c.focused); });
        device.backend.Key(VK_ESCAPE);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    ShiftTab();
    device.backend.Call(
        [&] { EXPECT_EQ(Focused(), IDOK) << "Shift+Tab from the first: the last"; });
    ShiftTab();
    device.backend.Call([&] { EXPECT_EQ(Focused(), IDC_RESET) << "and back from there"; });
    device.backend.Key(VK_ESCAPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_P(DialogButtonsTest, EnterPressesTheFocusedOrTheDefaultButton) {
    struct Case {
        const char* name;
        bool unfocused; // the focus taken from the buttons first
        std::vector<UINT> keys;
        INT_PTR result;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"Enter: the focused first button",
         false,
         {VK_RETURN, VK_ESCAPE},
         IDCANCEL,
         {IDC_ONE, IDCANCEL}},
        {"Enter, nothing focused: the default button", true, {VK_RETURN}, IDOK, {IDOK}},
        {"Escape", false, {VK_ESCAPE}, IDCANCEL, {IDCANCEL}},
        {"Enter on Reset, then Escape",
         false,
         {VK_TAB, VK_TAB, VK_RETURN, VK_ESCAPE},
         IDCANCEL,
         {IDC_RESET, IDCANCEL}},
        {"Enter on OK", false, {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, IDOK, {IDOK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.commands.clear();
        if (c.unfocused)
            device.backend.Call([] { ::SetFocus(nullptr); });
        Keys(c.keys);
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.commands, c.commands);
        EXPECT_TRUE(device.backend.ScriptDone());
    }
}

// The focused button, the first as the dialog opens, is blue, the others
// grey; the default one's frame is twice as thick.
TEST_P(DialogButtonsTest, TheFocusedAndTheDefaultButtonShow) {
    device.backend.Call([&] {
        const RECT one = OnScreen(IDC_ONE), two = OnScreen(IDC_TWO), ok = OnScreen(IDOK);
        const int y = (one.top + one.bottom) / 2;
        EXPECT_EQ(device.backend.Pixel(one.left + Scale(3), one.top + Scale(3)), PLAT_NAV_BLUE);
        EXPECT_EQ(device.backend.Pixel(two.left + Scale(3), two.top + Scale(3)), PLAT_FACE_GREY);
        EXPECT_EQ(device.backend.Pixel(two.left, y), PLAT_ALERT_FRAME);
        EXPECT_EQ(device.backend.Pixel(two.left + Scale(1), y), PLAT_FACE_GREY);
        const int oy = (ok.top + ok.bottom) / 2;
        EXPECT_EQ(device.backend.Pixel(ok.left + Scale(1), oy), PLAT_ALERT_FRAME);
        EXPECT_EQ(device.backend.Pixel(ok.left + Scale(2), oy), PLAT_FACE_GREY);
    });
    device.backend.Key(VK_ESCAPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A screen reader hears the dialog as it opens, its labels and then the
// focused button, and each button the keyboard moves the focus to.
TEST_P(DialogButtonsTest, ItIsSaidAsItOpensAndAsTheFocusMoves) {
    for (UINT vk : {VK_TAB, VK_RIGHT, VK_TAB, VK_TAB, VK_DOWN, VK_ESCAPE})
        device.backend.Key(vk);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(device.backend.Said(),
              (std::vector<std::string>{"Buttons. Games. One.", "Two.", "One.", "Two.", "Reset."}))
        << "Down in a group of one says nothing";
}

// A set-up that returns FALSE has put the focus where it wants it.
TEST_P(DialogButtonsTest, TheSetUpMayChooseTheFocus) {
    dlg.focusAtInit = IDC_RESET;
    device.backend.Call([&] { EXPECT_EQ(Focused(), IDC_RESET); });
    device.backend.Key(VK_ESCAPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The game's board is a dialog of labels without a tab stop: every key,
// Tab and the arrows too, reaches its own procedure as before.
class CLabelsDlg : public CDialog {
public:
    CLabelsDlg() : CDialog(IDD_LABELS) {}
    std::vector<WPARAM> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

TEST_P(DialogButtonsTest, ADialogWithoutTabStopsKeepsItsKeys) {
    CLabelsDlg labels;
    for (UINT vk : {UINT(VK_TAB), UINT(VK_LEFT), UINT(VK_DOWN), UINT('3'), UINT(VK_RETURN)})
        device.backend.Key(vk);
    EXPECT_EQ(labels.DoModal(), IDOK) << "Enter is still the dialog's own IDOK";
    EXPECT_EQ(labels.keys, (std::vector<WPARAM>{VK_TAB, VK_LEFT, VK_DOWN, '3', VK_RETURN}));
}

INSTANTIATE_TEST_SUITE_P(Densities, DialogButtonsTest, ::testing::Values(96, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

} // namespace
