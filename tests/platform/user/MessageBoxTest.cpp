// Message boxes as the game's alerts use them: the caller waits for the
// answer, the caption defaults to the application's name, every way of
// dismissing gives IDOK, Yes/No answers by its buttons and cannot be
// cancelled, a type with other buttons is refused, the owner takes
// no taps but repaints meanwhile, texts are laid out in lines within the
// work area, and a screen reader hears each box as it opens.
#include "tests/platform/HeadlessPlatform.h"

#include "platform/afx/Afx.h"
#include "platform/core/Utf8.h"
#include "platform/gdi/Gdi.h"
#include "platform/loader/SystemStringIds.h"
#include "platform/loader/SystemStrings.h"
#include "platform/user/Input.h"
#include "platform/user/ShellColours.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test runs a real message box on a headless device by scripting the answer in advance. Steps
// are queued with Call, Key or Close, and then the blocking MessageBox call is made, which works
// through them while it waits. A Call step therefore sees the screen with the box up, while the
// lines after the call see it gone. The fixture's alert hook adds each box to alerts as it opens,
// and the steps take button positions from there. Queueing has to come first, because nothing
// after the blocking call runs until the box is answered.
const COLORREF BOARD = RGB(0, 128, 0);
// Differs from BOARD and from the box's white, so a pixel of this colour shows that the owner
// painted again after m_crBoard was changed.
const COLORREF REPAINTED = RGB(0, 0, 160);

// A plain window whose state can be read from outside: its one colour shows in the pixels whether
// it has repainted, and its counter whether input got through to it.
class COwner : public CWnd {
public:
    // Read at each paint, so a new value shows on the screen only after an Invalidate and the
    // paint that follows.
    COLORREF m_crBoard = BOARD;
    // Counts presses, not finished taps, so even a lone Down that reached the owner would show.
    int m_nTaps = 0;

protected:
    void OnPaint() {
        // The paint DC begins the paint here and ends it in its destructor, which marks the area
        // as drawn; without it WM_PAINT would keep coming.
        CPaintDC dc(this);
        RECT rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, m_crBoard);
    }
    void OnLButtonDown(UINT, CPoint) { ++m_nTaps; }
    DECLARE_MESSAGE_MAP()
};

// The two handlers are not virtual: the map is what leads the messages to them, and a handler
// without its entry here would not be called.
BEGIN_MESSAGE_MAP(COwner, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

struct Seen {
    // After the box is dismissed this is no longer a window; it serves to compare with a handle
    // saved while the box was up.
    HWND box;
    std::wstring caption;
    std::wstring text;
    RECT ok; // the box's OK button on the screen, or its Yes
    RECT no; // its No
};

// Whole-number division drops a half: 10 and 21 give 15, not 15.5. Checks that compare two centres
// therefore allow a difference of 1.
POINT Centre(const RECT& rc) {
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Only feeds the input in. Outside a scripted step the caller must let the messages run, with
// RunUntilIdle, before looking for an effect.
void Tap(POINT p) {
    PlatInputPointer(PointerAction::Down, p.x, p.y);
    PlatInputPointer(PointerAction::Up, p.x, p.y);
}

// Gives the box's rectangle only when called from a step while the box is active; at other times
// it is that of whichever window is active, such as the owner.
RECT ActiveRect() {
    RECT rc{0, 0, 0, 0};
    GetWindowRect(GetActiveWindow(), &rc);
    return rc;
}

// A full-screen owner like the game's dialog, an application with a name,
// and a record of every box that came up.
class BoxFixture {
protected:
    explicit BoxFixture(int dpi) : device(dpi) {
        // Set in the constructor's body, when alerts, declared after device, already exists. The
        // hook keeps this, so it relies on the fixture living as long as the device, which is its
        // own member.
        device.backend.OnAlert([this](const PlatAlert& alert) {
            alerts.push_back(
                Seen{alert.box, alert.caption, alert.text, alert.okButton, alert.noButton});
        });
    }
    // Called from SetUp rather than the constructor, since ASSERT_TRUE returns from its function
    // and cannot stand in a constructor. A fatal failure here keeps the test's body from running.
    void Open() {
        ASSERT_TRUE(
            owner.CreateEx(WS_EX_CAPTIONOKBTN, L"Zelvane 21", WS_VISIBLE, work, nullptr, 0));
        // Lets the messages of creation and the first paint pass, so that they do not mix with
        // what a test counts or looks at.
        RunUntilIdle();
    }
    // Takes a visible active window other than the owner for the box; with no active window the
    // answer is false.
    bool BoxIsUp() const {
        HWND active = GetActiveWindow();
        return active && active != owner.m_hWnd && IsWindowVisible(active);
    }

    // The order of these members matters: the device is built first and destroyed last, around the
    // application and the owner window, and work is read from it as it is initialised.
    HeadlessPlatform device;
    CWinApp app{L"zelvane21"};
    RECT work = device.plat.device.WorkArea();
    COwner owner;
    std::vector<Seen> alerts;
};

// BoxFixture is not itself a gtest class, so that it can be joined to Test here and to
// TestWithParam for the layout tests.
class MessageBoxTest : public BoxFixture, public ::testing::Test {
protected:
    MessageBoxTest() : BoxFixture(96) {}
    void SetUp() override { Open(); }
};

TEST_F(MessageBoxTest, CallerContinuesOnlyOnceTheBoxIsDismissed) {
    // Taken before the box exists and compared once it is gone: a font, brush or DC the box did
    // not give back would make the totals differ.
    const GdiCounts start = PlatGdiCounts();
    // Becomes true only after MessageBox has returned, so a step that still reads false was run
    // while the caller was waiting.
    bool returned = false;
    HWND box = nullptr;
    device.backend.Call([&] {
        box = GetActiveWindow();
        EXPECT_TRUE(BoxIsUp());
        EXPECT_FALSE(returned);
        EXPECT_FALSE(IsWindowEnabled(owner.m_hWnd));
        EXPECT_EQ(device.backend.Title(), "Zelvane 21")
            << "the owner, not the box, names the program";
    });
    device.backend.Key(VK_RETURN);
    const int result = owner.MessageBox(L"Game Over!");
    returned = true;

    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].box, box);
    EXPECT_EQ(alerts[0].caption, L"zelvane21") << "no caption given: the application's name";
    EXPECT_EQ(alerts[0].text, L"Game Over!");
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
    EXPECT_EQ(GetActiveWindow(), owner.m_hWnd);
    EXPECT_EQ(device.backend.ClosesAfterScript(), 0);
    // Work the closing box left behind, such as the owner's repaint, is finished before the
    // objects are counted.
    RunUntilIdle();
    EXPECT_EQ(PlatGdiCounts().Total(), start.Total());
}

TEST_F(MessageBoxTest, EveryWayOfDismissingAnswersOk) {
    HeadlessBackend& script = device.backend;
    // Each entry only queues its step. The tap reads alerts.back() inside the step, when the box
    // is up; read while queueing, it would find no box or the one before.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Enter", [&] { script.Key(VK_RETURN); }},
        {"Escape", [&] { script.Key(VK_ESCAPE); }},
        {"the desktop's close button", [&] { script.Close(); }},
        {"the command IDOK",
         [&] { script.Call([] { PostMessageW(GetActiveWindow(), WM_COMMAND, IDOK, 0); }); }},
        {"a tap on OK", [&] { script.Call([this] { Tap(Centre(alerts.back().ok)); }); }},
    };
    for (const auto& [name, answer] : ways) {
        SCOPED_TRACE(name);
        answer();
        EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Cannot place card here!", nullptr, MB_OK), IDOK);
        EXPECT_TRUE(script.ScriptDone());
        EXPECT_EQ(script.ClosesAfterScript(), 0) << "dismissed by this step, not at the end";
        EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
    }
}

// With only OK or Yes/No to offer, a box asked for other buttons would
// answer for the user; it shows nothing and answers 0 instead, as Win32 does
// for a type it cannot show. Enter answers what a shown box offers first.
TEST_F(MessageBoxTest, OnlyOkOrYesNoWithAnOptionalIconIsShown) {
    // One row for each type: answer is both the expected result and, by being 0 or not, whether a
    // box is expected at all.
    struct TypeCase {
        const char* name;
        UINT type;
        int answer; // to Enter; 0: not shown
    };
    const TypeCase cases[] = {
        {"MB_OK", MB_OK, IDOK},
        {"MB_ICONHAND", MB_ICONHAND, IDOK},
        {"MB_ICONQUESTION", MB_ICONQUESTION, IDOK},
        {"MB_ICONEXCLAMATION", MB_ICONEXCLAMATION, IDOK},
        {"MB_ICONASTERISK", MB_ICONASTERISK, IDOK},
        {"MB_OKCANCEL", MB_OKCANCEL, 0},
        {"MB_ABORTRETRYIGNORE", MB_ABORTRETRYIGNORE, 0},
        {"MB_YESNOCANCEL", MB_YESNOCANCEL, 0},
        {"MB_YESNO", MB_YESNO, IDYES},
        {"MB_YESNO | MB_DEFBUTTON2", MB_YESNO | MB_DEFBUTTON2, IDNO},
        {"MB_YESNO with a third default button it lacks", MB_YESNO | 0x00000200, 0},
        {"MB_RETRYCANCEL", MB_RETRYCANCEL, 0},
        {"MB_YESNO | MB_ICONQUESTION", MB_YESNO | MB_ICONQUESTION, IDYES},
        {"a type beyond the known ones", 0x0000000F, 0},
        {"an icon beyond the known ones", 0x00000050, 0},
        {"MB_OK | MB_DEFBUTTON2: one button is the default anyway", MB_OK | MB_DEFBUTTON2, IDOK},
        {"MB_OK | MB_SYSTEMMODAL: modal in any case", MB_OK | MB_SYSTEMMODAL, IDOK},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t seen = alerts.size();
        // A refused type opens no box to take the key, so none is queued; it would be left over
        // and answer the next case's box.
        if (c.answer)
            device.backend.Key(VK_RETURN);
        EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Deal again?", nullptr, c.type), c.answer);
        // A shown type adds one record and a refused one none: with 5 seen, MB_YESNO leaves 6 and
        // MB_YESNOCANCEL 5.
        EXPECT_EQ(alerts.size(), seen + (c.answer ? 1 : 0));
        EXPECT_TRUE(device.backend.ScriptDone());
        EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
        EXPECT_EQ(GetActiveWindow(), owner.m_hWnd);
    }
    EXPECT_EQ(owner.MessageBox(L"Deal again?", nullptr, MB_YESNOCANCEL), 0) << "nor through CWnd";
    EXPECT_EQ(device.backend.ClosesAfterScript(), 0);
}

TEST_F(MessageBoxTest, OnlyAFinishedTapOnOkDismisses) {
    device.backend.Call([&] {
        const RECT box = ActiveRect();
        const RECT ok = alerts.back().ok;
        // The owner fills the work area and the box is centred in it, so this corner belongs to
        // the owner alone.
        Tap(POINT{work.left + 2, work.top + 2});          // the owner, outside the box
        Tap(POINT{box.left + 4, (box.top + ok.top) / 2}); // the box, beside OK
        // Down on OK, then slid off before lifting.
        PlatInputPointer(PointerAction::Down, Centre(ok).x, Centre(ok).y);
        // A rectangle's right edge is already outside it, so 4 further is clear of the button: the
        // press began on OK, but the lift does not finish it.
        PlatInputPointer(PointerAction::Move, ok.right + 4, Centre(ok).y);
        PlatInputPointer(PointerAction::Up, ok.right + 4, Centre(ok).y);
    });
    // The checks have a step of their own so that they follow the handling of the input fed in by
    // the first one.
    device.backend.Call([&] {
        EXPECT_TRUE(BoxIsUp());
        EXPECT_EQ(owner.m_nTaps, 0) << "the owner takes no taps while the box is up";
    });
    device.backend.Key(VK_RETURN);
    EXPECT_EQ(owner.MessageBox(L"Cannot place card here!"), IDOK);
    EXPECT_EQ(device.backend.ClosesAfterScript(), 0);

    // No box is waiting now to run the messages, hence the RunUntilIdle before the count is read.
    Tap(POINT{work.left + 2, work.top + 2});
    RunUntilIdle();
    EXPECT_EQ(owner.m_nTaps, 1) << "and takes them again afterwards";
}

TEST_F(MessageBoxTest, OwnerRepaintsBelowTheBoxAndWhereItWas) {
    RECT box{0, 0, 0, 0};
    device.backend.Call([&] {
        // Saved for the last check, which needs the place where the box was after its window is
        // gone.
        box = ActiveRect();
        owner.m_crBoard = REPAINTED;
        // This only marks the owner for painting; the paint comes once the step has returned, so
        // the pixels are looked at in the next step.
        owner.Invalidate();
    });
    device.backend.Call([&] {
        EXPECT_EQ(device.backend.Pixel(work.left + 2, work.top + 2), REPAINTED);
        EXPECT_EQ(device.backend.Pixel(box.left + 4, box.bottom - 4), RGB(255, 255, 255))
            << "the box stays on top of the owner's paint";
    });
    device.backend.Key(VK_RETURN);
    owner.MessageBox(L"New High Score!");
    RunUntilIdle();
    // The owner changed colour while this spot was covered. BOARD here would mean an old picture
    // was put back, and white that the box was never painted over.
    EXPECT_EQ(device.backend.Pixel(Centre(box).x, Centre(box).y), REPAINTED);
}

TEST_F(MessageBoxTest, WithoutAnOwnerTheActiveWindowIsDisabled) {
    // The box is given no owner below, yet the active window, which is the fixture's, must be
    // disabled as if it had been named.
    device.backend.Call([&] { EXPECT_FALSE(IsWindowEnabled(owner.m_hWnd)); });
    device.backend.Key(VK_ESCAPE);
    EXPECT_EQ(MessageBoxW(nullptr, L"High Score: 0", nullptr, MB_OK), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
}

TEST_F(MessageBoxTest, OwnerDestroyedMeanwhileEndsTheBox) {
    // No key or close is queued after this, so the box has to end by itself; if it waited on, the
    // end of the script would have to close it and ClosesAfterScript would not be 0.
    device.backend.Call([&] { owner.DestroyWindow(); });
    EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Game Over!", nullptr, MB_OK), IDOK);
    EXPECT_TRUE(device.backend.ScriptDone());
    EXPECT_EQ(device.backend.ClosesAfterScript(), 0);
    EXPECT_EQ(alerts.size(), 1u);
}

// Said as the box opens, before it is answered: its lines as sentences, a
// caption other than the owner's own name, and the key that answers it.
TEST_F(MessageBoxTest, ScreenReaderHearsTheBoxAndThatItWaitsForOk) {
    // Lines become sentences: a full stop is added where a line has no end mark, "Game Over!"
    // keeps its own, an empty line is skipped and a space at the end dropped. A null caption given
    // straight to MessageBoxW is spoken as "Error", whereas CWnd's MessageBox fills in the
    // application's name.
    struct Case {
        LPCWSTR caption;
        LPCWSTR text;
        const char* said;
    } cases[] = {
        {L"Zelvane 21", L"Game Over!", "Game Over! Press Enter for OK."},
        {nullptr, L"High Score: 80", "Error. High Score: 80. Press Enter for OK."},
        {L"Stockage", L"Scores perdus ?\nLes réglages aussi",
         "Stockage. Scores perdus ? Les réglages aussi. Press Enter for OK."},
        {L"Zelvane 21", L"Zelvane 21\r\nVersion 1.4.5 WM2003\n\n(C) 2026 ",
         "Zelvane 21. Version 1.4.5 WM2003. (C) 2026. Press Enter for OK."},
        {L"Zelvane 21", L"", "Press Enter for OK."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // What was said adds up over the cases, so each one counts from here rather than from
        // zero.
        const size_t before = device.backend.Said().size();
        device.backend.Call([&] {
            // A failed ASSERT leaves only this lambda, before back() is read; the Enter queued
            // below still answers the box, so the loop goes on.
            ASSERT_EQ(device.backend.Said().size(), before + 1) << "said once, as it opened";
            EXPECT_EQ(device.backend.Said().back(), c.said);
        });
        device.backend.Key(VK_RETURN);
        MessageBoxW(owner.m_hWnd, c.text, c.caption, MB_OK);
        EXPECT_EQ(device.backend.Said().size(), before + 1) << "nothing more once answered";
    }
}

// The system's own words come in the user's language, from the system's
// module: the default caption and what the screen reader is told.
TEST_F(MessageBoxTest, TheSystemsWordsAreInTheUsersLanguage) {
    // Set before the strings are fetched and the box is opened, as both are to use this language.
    Plat().languages = {"es_MX"};
    const std::wstring caption = PlatSystemString(IDS_SYSTEM_ERROR);
    const std::wstring press = PlatSystemString(IDS_SYSTEM_PRESS_ENTER);
    // Without this the test would pass with the English words too, since the expected text comes
    // from the same strings as the spoken one.
    EXPECT_NE(press, L"Press Enter for OK.");
    EXPECT_FALSE(caption.empty());
    device.backend.Call([&] {
        const std::string said = device.backend.Said().back();
        const std::wstring expected = caption + L". Game Over! " + press;
        EXPECT_EQ(said, PlatToUtf8(expected.c_str(), expected.size()));
    });
    device.backend.Key(VK_RETURN);
    MessageBoxW(owner.m_hWnd, L"Game Over!", nullptr, MB_OK);
}

// A Yes/No box answers only by one of its buttons: Enter presses the focused
// one (the default as it opens), Tab and the arrows move the focus, a tap
// answers by the button tapped; Escape, the close button and IDCANCEL leave
// it up, for it has no Cancel.
TEST_F(MessageBoxTest, YesNoAnswersByTheButtonChosen) {
    HeadlessBackend& script = device.backend;
    // Returns a function that queues the keys when its case is run. The list is captured by value
    // because the parameter is gone by then.
    auto keys = [&](std::vector<UINT> vks) {
        return [&script, vks] {
            for (UINT vk : vks)
                script.Key(vk);
        };
    };
    // The button's place is looked up within the step, as the box opens only later; the flag is
    // copied into both lambdas because the parameter does not last that long.
    auto tap = [&](bool no) {
        return [&script, this, no] {
            script.Call([this, no] { Tap(Centre(no ? alerts.back().no : alerts.back().ok)); });
        };
    };
    auto stillUp = [&] { script.Call([this] { EXPECT_TRUE(BoxIsUp()); }); };
    struct Case {
        const char* name;
        UINT type;
        std::function<void()> answer;
        int result;
    };
    // Tab goes round but the arrows stop at the ends: two Tabs from Yes come back to Yes, while
    // two Rights stay on No. Were Right to go round, that case would give IDYES.
    const Case cases[] = {
        {"Enter", MB_YESNO, keys({VK_RETURN}), IDYES},
        {"Enter on MB_DEFBUTTON2", MB_YESNO | MB_DEFBUTTON2, keys({VK_RETURN}), IDNO},
        {"Tab, Enter", MB_YESNO, keys({VK_TAB, VK_RETURN}), IDNO},
        {"Tab twice comes back to Yes", MB_YESNO, keys({VK_TAB, VK_TAB, VK_RETURN}), IDYES},
        {"Right stops at No", MB_YESNO, keys({VK_RIGHT, VK_RIGHT, VK_RETURN}), IDNO},
        {"Left from No", MB_YESNO | MB_DEFBUTTON2, keys({VK_LEFT, VK_RETURN}), IDYES},
        {"a tap on No", MB_YESNO, tap(true), IDNO},
        {"a tap on Yes while No has the focus", MB_YESNO | MB_DEFBUTTON2, tap(false), IDYES},
        {"the command IDNO", MB_YESNO,
         [&] { script.Call([] { PostMessageW(GetActiveWindow(), WM_COMMAND, IDNO, 0); }); }, IDNO},
        {"Escape, close and IDCANCEL do not cancel", MB_YESNO | MB_DEFBUTTON2,
         [&] {
             // Three attempts to cancel come before the check that the box is up. The Enter after
             // them then has to give IDNO, which also shows that the focus stayed on the default
             // button.
             script.Key(VK_ESCAPE);
             script.Close();
             script.Call([] { PostMessageW(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
             stillUp();
             script.Key(VK_RETURN);
         },
         IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.answer();
        EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Reset the statistics?", nullptr, c.type), c.result);
        EXPECT_TRUE(script.ScriptDone());
        EXPECT_EQ(script.ClosesAfterScript(), 0) << "answered by this step, not at the end";
        EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
    }
}

TEST_F(MessageBoxTest, ScreenReaderHearsWhichKeyAnswersYesNo) {
    const std::pair<UINT, const char*> cases[] = {
        {MB_YESNO, "Reset the statistics? Press Enter for Yes, or Tab to No."},
        {MB_YESNO | MB_DEFBUTTON2, "Reset the statistics? Press Enter for No, or Tab to Yes."},
    };
    for (const auto& [type, said] : cases) {
        SCOPED_TRACE(said);
        // The name is captured as a copy of its own because a structured binding cannot be
        // captured directly in C++17.
        device.backend.Call([&, said = said] { EXPECT_EQ(device.backend.Said().back(), said); });
        device.backend.Key(VK_RETURN);
        // The caption equals the owner's title and so is not spoken, which leaves the text and the
        // keys.
        MessageBoxW(owner.m_hWnd, L"Reset the statistics?", L"Zelvane 21", type);
    }
}

class MessageBoxLayoutTest : public BoxFixture, public ::testing::TestWithParam<int> {
protected:
    MessageBoxLayoutTest() : BoxFixture(GetParam()) {}
    void SetUp() override { Open(); }

    struct Shown {
        RECT rect;
        int lines; // bands of rows with black text in them, above the button
    };
    // Opens a box, measures it in a step while it is on the screen, and answers it. The step
    // writes to the local shown by reference, which holds because it runs before MessageBoxW
    // returns.
    Shown Show(LPCWSTR text) {
        Shown shown{};
        device.backend.Call([&] {
            shown.rect = ActiveRect();
            // The scan ends at the top of the button, so that the button's label is not counted as
            // a line of text.
            shown.lines = InkBands(shown.rect, alerts.back().ok.top);
        });
        device.backend.Key(VK_RETURN);
        MessageBoxW(owner.m_hWnd, text, L"Zelvane 21", MB_OK);
        return shown;
    }
    // Scans row by row and counts where rows with ink begin: rows of no, yes, yes, no, yes give 2.
    // Two lines are told apart only if at least one row without ink lies between them.
    int InkBands(const RECT& box, int bottom) const {
        const int inset = Scale(2); // inside the frame
        int bands = 0;
        bool previous = false;
        for (int y = box.top + inset; y < bottom; ++y) {
            bool ink = false;
            for (int x = box.left + inset; x < box.right - inset && !ink; ++x) {
                const COLORREF c = device.backend.Pixel(x, y);
                // All three channels must be dark, so white, a mid grey such as 128, 128, 128 and
                // any strong single colour are not ink.
                ink = GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
            }
            // Adds 1 on the first row of a band and 0 on its further rows.
            bands += ink && !previous;
            previous = ink;
        }
        return bands;
    }
    int Scale(int v) const { return device.plat.device.Scale(v); }
    // Measured in the font a fresh screen DC has selected, so comparing box heights with it relies
    // on the box writing its text in that font.
    int LineHeight() const {
        HDC hdc = GetDC(nullptr);
        SIZE size{0, 0};
        GetTextExtentPoint32W(hdc, L"", 0, &size);
        ReleaseDC(nullptr, hdc);
        return size.cy;
    }
};

TEST_P(MessageBoxLayoutTest, TextsAreLaidOutInLinesWithinTheWorkArea) {
    const Shown one = Show(L"Game Over!");
    const Shown three = Show(L"Zelvane 21\nVersion 1.4.5 WM2003\nA blackjack solitaire");
    const Shown wrapped =
        Show(L"Place each card on one of the five piles without taking a pile over twenty-one; "
             L"a pile of five cards, or one that makes exactly twenty-one, scores and is cleared.");

    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(three.lines, 3);
    // Margins and button are the same in both boxes, so two more lines of text must account for
    // the whole difference in height.
    EXPECT_EQ((three.rect.bottom - three.rect.top) - (one.rect.bottom - one.rect.top),
              2 * LineHeight());
    EXPECT_GE(wrapped.lines, 3) << "a long text wraps at the box's width";
    for (const Shown& s : {one, three, wrapped}) {
        EXPECT_GE(s.rect.left, work.left + Scale(8));
        EXPECT_LE(s.rect.right, work.right - Scale(8));
        EXPECT_GE(s.rect.top, work.top);
        EXPECT_LE(s.rect.bottom, work.bottom);
        EXPECT_NEAR(Centre(s.rect).x, Centre(work).x, 1);
    }
    // The work area less the space kept free on both sides. With a work area 240 wide and Scale(8)
    // giving 8, that is 224, and the wrapped box must be wider than 168.
    const int widest = work.right - work.left - 2 * Scale(8);
    EXPECT_GT(wrapped.rect.right - wrapped.rect.left, widest * 3 / 4)
        << "filled close to the widest the work area allows before wrapping";
}

// Yes and No are OK's size, side by side at OK's height, centred in the box,
// within it (the box widened for them if need be) and the work area; the focused one is drawn blue,
// the other grey.
TEST_P(MessageBoxLayoutTest, YesAndNoSitSideBySideWhereOkWould) {
    RECT okBox{}, ok{}, yesNoBox{}, yes{}, no{};
    COLORREF yesFace = 0, noFace = 0;
    // An OK box with the same text is measured first, as the yardstick for the size and place of
    // Yes and No.
    device.backend.Call([&] { okBox = ActiveRect(), ok = alerts.back().ok; });
    device.backend.Key(VK_RETURN);
    MessageBoxW(owner.m_hWnd, L"Reset the statistics?", L"Zelvane 21", MB_OK);
    device.backend.Call([&] {
        yesNoBox = ActiveRect(), yes = alerts.back().ok, no = alerts.back().no;
        // A little in from the corner lies the button's face, past its frame and away from the
        // label. It is read in the step because the pixels are gone once the box closes.
        yesFace = device.backend.Pixel(yes.left + Scale(3), yes.top + Scale(3));
        noFace = device.backend.Pixel(no.left + Scale(3), no.top + Scale(3));
    });
    device.backend.Key(VK_RETURN);
    EXPECT_EQ(MessageBoxW(owner.m_hWnd, L"Reset the statistics?", L"Zelvane 21", MB_YESNO), IDYES);

    EXPECT_EQ(yesNoBox.top, okBox.top) << "as tall as OK's box around the same text";
    EXPECT_EQ(yesNoBox.bottom, okBox.bottom);
    // The width may grow to make room for two buttons, but unlike the height it need not be equal.
    EXPECT_GE(yesNoBox.right - yesNoBox.left, okBox.right - okBox.left);
    EXPECT_NEAR(Centre(yesNoBox).x, Centre(work).x, 1);
    for (const RECT& b : {yes, no}) {
        EXPECT_EQ(b.right - b.left, ok.right - ok.left);
        EXPECT_EQ(b.top, ok.top);
        EXPECT_EQ(b.bottom, ok.bottom);
        EXPECT_GE(b.left, yesNoBox.left + Scale(12)) << "the text's side space";
        EXPECT_LE(b.right, yesNoBox.right - Scale(12));
    }
    EXPECT_EQ(no.left - yes.right, Scale(8)) << "Yes on the left, No on its right";
    // It is the pair as a whole that is centred: the middle between the left edge of Yes and the
    // right edge of No, give or take the half pixel lost in division.
    EXPECT_NEAR((yes.left + no.right) / 2, Centre(yesNoBox).x, 1);
    EXPECT_GE(yesNoBox.left, work.left);
    EXPECT_LE(yesNoBox.right, work.right);
    EXPECT_EQ(yesFace, PLAT_NAV_BLUE);
    EXPECT_EQ(noFace, PLAT_FACE_GREY);
}

// Each layout test runs once at each density. The suffix, such as 96dpi, becomes part of the
// test's name, for which gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Densities, MessageBoxLayoutTest, ::testing::Values(96, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

} // namespace
