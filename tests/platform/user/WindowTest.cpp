// Windows and their messages: the tree, coordinates, taps routed to the
// window under the stylus, keys and help, rotation, the close button and
// the host hiding the program.
#include "tests/platform/HeadlessPlatform.h"
#include "tests/platform/user/MessageSequence.h"

#include "platform/core/Handles.h"
#include "platform/user/Input.h"
#include "platform/user/WindowInternal.h"

#include <gtest/gtest.h>

namespace {

// Drives windows through the Win32 calls and the PlatInput functions, then checks what arrived at
// which window. In most tests a Recorder creates the windows and its shared log, cleared just
// before the action under test, tells the messages; the log is read either filtered by message or
// matched against an expected sequence whose roles a Cast maps to real windows. Input that is
// posted needs RunUntilIdle before the check, while messages that are sent are checked without it.
// Handles are also taken apart into slot and instance, to show that a stale one never reaches a
// newer window.
std::uint32_t SlotOf(HWND hwnd) {
    return PlatDecodeHandle(PlatHandleValue(hwnd)).index;
}

// The handle's value with its instance part left out.
std::uint32_t WithoutInstance(HWND hwnd) {
    PlatHandleParts parts = PlatDecodeHandle(PlatHandleValue(hwnd));
    parts.instance = 0;
    return PlatEncodeHandle(parts);
}

class WindowTest : public ::testing::Test {
protected:
    HeadlessPlatform device{96};
    Recorder rec;
    RECT work = device.plat.device.WorkArea();
};

TEST_F(WindowTest, ChildrenLiveInTheirParentsClientCoordinates) {
    HWND top = rec.Create(nullptr, work);
    // The rectangle is left, top, right, bottom in the parent's client area: 60 - 10 gives the
    // client width of 50 and 50 - 20 the height of 30 checked below.
    HWND child = rec.Create(top, RECT{10, 20, 60, 50}, WS_VISIBLE, 7);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);

    RECT rc;
    GetClientRect(child, &rc);
    EXPECT_EQ(rc.right, 50);
    EXPECT_EQ(rc.bottom, 30);
    GetWindowRect(child, &rc);
    EXPECT_EQ(rc.left, work.left + 10);
    EXPECT_EQ(rc.top, work.top + 20);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, work.left + 10);
    EXPECT_EQ(p.y, work.top + 20);

    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(child)) << "children go with their parent";
    EXPECT_EQ(SendMessageW(child, WM_USER, 0, 0), 0) << "a stale handle is refused";
}

TEST_F(WindowTest, ADestroyedWindowsHandleIsRefusedOnceItsSlotHoldsAnother) {
    HWND gone = rec.Create(nullptr, work);
    DestroyWindow(gone);
    HWND reused = nullptr;
    // Nothing is assumed about when a freed slot is used again: windows are made until one lands
    // in the old slot, the others are destroyed at once, and the bound of 1000 ends the search if
    // none does.
    for (int i = 0; i < 1000 && !reused; ++i) {
        HWND made = rec.Create(nullptr, RECT{0, 0, 10, 10}, 0);
        if (SlotOf(made) == SlotOf(gone))
            reused = made;
        else
            DestroyWindow(made);
    }
    ASSERT_NE(reused, nullptr) << "the slot was never reused";
    ASSERT_NE(reused, gone);
    // Marks the new window so that a call through the stale handle would show: reading would
    // return 42 instead of 0, and writing would replace 42 with 7. The style of 0 leaves it
    // hidden, so a misdirected ShowWindow would show as well.
    SetWindowLongPtrW(reused, GWLP_USERDATA, 42);
    SetWindowTextW(reused, L"new");
    Recorder::Log().clear();

    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(SendMessageW(gone, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetWindowLongPtrW(gone, GWLP_USERDATA), 0);
    EXPECT_EQ(SetWindowLongPtrW(gone, GWLP_USERDATA, 7), 0);
    EXPECT_FALSE(SetWindowTextW(gone, L"old"));
    wchar_t text[8];
    EXPECT_EQ(GetWindowTextW(gone, text, 8), 0);
    EXPECT_FALSE(ShowWindow(gone, SW_SHOW));
    RECT rc;
    EXPECT_FALSE(GetWindowRect(gone, &rc));
    EXPECT_FALSE(DestroyWindow(gone));

    EXPECT_TRUE(Recorder::Log().empty()) << "nothing reached the window in the slot";
    EXPECT_TRUE(IsWindow(reused));
    EXPECT_EQ(GetWindowLongPtrW(reused, GWLP_USERDATA), 42);
    EXPECT_EQ(GetWindowTextW(reused, text, 8), 3);
    EXPECT_FALSE(IsWindowVisible(reused));
}

// A top-level window with two children, the first of them destroyed again.
std::vector<HWND> MakeWindows() {
    Recorder rec;
    HWND top = rec.Create(nullptr, RECT{0, 0, 100, 100});
    HWND first = rec.Create(top, RECT{0, 0, 10, 10}, WS_VISIBLE, 1);
    HWND second = rec.Create(top, RECT{10, 0, 20, 10}, WS_VISIBLE, 2);
    // Destroyed before the third window is made, so the handles compared between two platforms
    // include one created after a slot was given back. The dead handle is returned too.
    DestroyWindow(first);
    HWND third = rec.Create(top, RECT{20, 0, 30, 10}, WS_VISIBLE, 3);
    return {top, first, second, third};
}

TEST(WindowInstanceTest, TheSameWindowsGetTheSameHandlesButForTheInstance) {
    std::vector<HWND> earlier;
    {
        HeadlessPlatform platform;
        earlier = MakeWindows();
    }
    HeadlessPlatform platform;
    std::vector<HWND> now = MakeWindows();
    ASSERT_EQ(now.size(), earlier.size());
    for (size_t i = 0; i < now.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(now[i], earlier[i]);
        // Slots and the remaining parts must repeat exactly, including for index 1, which is
        // already destroyed in both runs and is compared by value only.
        EXPECT_EQ(WithoutInstance(now[i]), WithoutInstance(earlier[i]));
        EXPECT_FALSE(IsWindow(earlier[i])) << "a window of the earlier instance";
    }
    EXPECT_EQ(GetDlgCtrlID(now[2]), 2);
    // Index 2 is the second child, whose id is 2 in both runs; through the earlier handle the
    // answer is 0, although a window with the same slot is alive now.
    EXPECT_EQ(GetDlgCtrlID(earlier[2]), 0);
    EXPECT_EQ(SendMessageW(earlier[0], WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(WindowTest, DestroyingSendsDestroyThenNcDestroy) {
    HWND top = rec.Create(nullptr, work);
    HWND child = rec.Create(top, RECT{0, 0, 10, 10});
    Recorder::Log().clear();
    DestroyWindow(top);
    // Other messages sent during destruction are skipped, and the window is kept beside each
    // message because the order differs: WM_DESTROY goes from parent to child, WM_NCDESTROY from
    // child to parent.
    std::vector<std::pair<HWND, UINT>> seen;
    for (const Recorded& r : Recorder::Log())
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY)
            seen.emplace_back(r.hwnd, r.message);
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<HWND, UINT>>{
            {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
}

TEST_F(WindowTest, TapsReachTheWindowUnderThePointInClientCoordinates) {
    HWND top = rec.Create(nullptr, work);
    HWND child = rec.Create(top, RECT{100, 100, 150, 130});
    RunUntilIdle();
    Recorder::Log().clear();

    // The child starts at (100, 100) in its parent, so a tap at (120, 110) reaches it as (20, 10).
    // The third tap, at (5, 6), misses the child and keeps its numbers, as the top window fills
    // the work area. It is never released, hence a single WM_LBUTTONUP.
    PlatInputPointer(PointerAction::Down, work.left + 120, work.top + 110);
    PlatInputPointer(PointerAction::Up, work.left + 120, work.top + 110);
    PlatInputPointer(PointerAction::Down, work.left + 5, work.top + 6);
    RunUntilIdle();

    auto downs = Recorder::Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].hwnd, child);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 20);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 10);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(downs[1].hwnd, top);
    EXPECT_EQ(GET_X_LPARAM(downs[1].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(downs[1].lParam), 6);
    ASSERT_EQ(Recorder::Of(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(Recorder::Of(WM_LBUTTONUP)[0].hwnd, child);
}

TEST_F(WindowTest, TransparentChildLetsTapsThroughToItsParent) {
    HWND top = rec.Create(nullptr, work);
    Recorder::Transparent() = rec.Create(top, RECT{0, 0, 100, 100});
    PlatInputPointer(PointerAction::Down, work.left + 50, work.top + 50);
    RunUntilIdle();
    auto downs = Recorder::Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, top);
}

TEST_F(WindowTest, DisabledWindowUnderAModalOneTakesNoTaps) {
    HWND owner = rec.Create(nullptr, work);
    HWND box = rec.Create(nullptr, RECT{40, 100, 200, 180});
    EnableWindow(owner, FALSE);
    PlatInputPointer(PointerAction::Down, work.left + 5, work.top + 5); // only the owner
    // The box is a top-level window, so its rectangle is in screen coordinates and the tap takes
    // no work area offset: (50, 110) is 10 pixels in from its corner at (40, 100).
    PlatInputPointer(PointerAction::Down, 50, 110);                     // the box
    RunUntilIdle();
    auto downs = Recorder::Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, box);
    EXPECT_EQ(GetActiveWindow(), box);
}

// Win32 moves a window through WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED,
// and the default processing of the second sends WM_MOVE and WM_SIZE. The
// platform defines neither and sends WM_SIZE itself (WM_MOVE too when the
// window moved): kept, as the game answers WM_SIZE alone and gets the same.
TEST_F(WindowTest, RotationResizesFullScreenWindowsToTheNewWorkArea) {
    Cast cast;
    cast.self = rec.Create(nullptr, work);
    RunUntilIdle();
    Recorder::Log().clear();
    // No messages are pumped between the turn and the check, so WM_SIZE has to be sent before this
    // call returns. The new client size is 320 by 188, since 240 - 2 * 26 is 188.
    PlatInputRotate();
    RECT newWork = device.plat.device.WorkArea();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
    EXPECT_EQ(newWork.right - newWork.left, 320);
    EXPECT_EQ(newWork.bottom - newWork.top, 240 - 2 * 26);
    EXPECT_TRUE(MatchesSequence(Recorder::Log(), cast,
                                {{WM_SIZE, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self,
                                  SIZE_RESTORED, MAKELPARAM(320, 240 - 2 * 26)}}))
        << "the same place, the new size";
}

// Win32 follows F1's key-down with the undocumented WM_KEYF1, whose default
// processing sends WM_HELP; the platform sends it from the key-down's default
// processing, so the same WM_HELP comes, one message sooner.
TEST_F(WindowTest, F1AsksTheFocusForHelpAndItsDefaultProcessingAsksTheParent) {
    // Defined here because the message is undocumented. It is marked optional below, so the
    // sequence fits with or without it.
    const UINT WM_KEYF1 = 0x004d;
    Cast cast;
    cast.self = rec.Create(nullptr, work);
    cast.child = rec.Create(cast.self, RECT{0, 0, 10, 10});
    SetFocus(cast.child);
    RunUntilIdle();
    Recorder::Log().clear();
    PlatInputKey(VK_F1, true);
    RunUntilIdle();
    EXPECT_TRUE(MatchesSequence(Recorder::Log(), cast,
                                {{WM_KEYDOWN, SEQ_POSTED | SEQ_WPARAM, Role::Child, VK_F1},
                                 {WM_KEYF1, SEQ_POSTED | SEQ_OPTIONAL, Role::Child},
                                 {WM_HELP, SEQ_SENT | SEQ_DEFWINPROC, Role::Child},
                                 {WM_HELP, SEQ_SENT | SEQ_DEFWINPROC, Role::Self}}));
}

// Win32's close box sends WM_CLOSE from the default processing of
// WM_SYSCOMMAND (SC_CLOSE). The host's close box is no part of the device,
// which has none: it asks the program to close as the device's shell does,
// by posting WM_CLOSE, and the window's default processing destroys it.
TEST_F(WindowTest, CloseButtonActsAsTheCaptionsOk) {
    Cast cast;
    cast.self = rec.Create(nullptr, work);
    RunUntilIdle();
    Recorder::Log().clear();
    PlatInputClose();
    RunUntilIdle();
    EXPECT_TRUE(MatchesSequence(Recorder::Log(), cast,
                                {{WM_CLOSE, SEQ_POSTED},
                                 {WM_DESTROY, SEQ_SENT | SEQ_DEFWINPROC},
                                 {WM_NCDESTROY, SEQ_SENT | SEQ_DEFWINPROC}}))
        << "a window without the ok button gets WM_CLOSE";
    EXPECT_FALSE(IsWindow(cast.self));

    // The same close request takes another path for a window with WS_EX_CAPTIONOKBTN: it arrives
    // as WM_COMMAND with IDOK in the low word.
    HWND dialog = CreateWindowExW(WS_EX_CAPTIONOKBTN, L"Recorder", L"Dialog", WS_VISIBLE, work.left,
                                  work.top, work.right - work.left, work.bottom - work.top, nullptr,
                                  nullptr, nullptr, nullptr);
    Recorder::Log().clear();
    PlatInputClose();
    RunUntilIdle();
    auto commands = Recorder::Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, dialog);
    EXPECT_EQ(LOWORD(commands[0].wParam), IDOK);
}

TEST_F(WindowTest, HidingSendsEveryTopLevelWindowActivateAppBeforeItReturns) {
    HWND first = rec.Create(nullptr, work);
    HWND child = rec.Create(first, RECT{0, 0, 10, 10});
    HWND second = rec.Create(nullptr, RECT{10, 10, 50, 50});
    Recorder::Log().clear();
    PlatInputHidden();
    // The child has a role of its own but no entry in the expected sequence, which names just the
    // two top-level windows, in the order they were created.
    const Cast cast{first, nullptr, child, second};
    EXPECT_TRUE(MatchesSequence(Recorder::Log(), cast,
                                {{WM_ACTIVATEAPP, SEQ_SENT | SEQ_WPARAM, Role::Self, FALSE},
                                 {WM_ACTIVATEAPP, SEQ_SENT | SEQ_WPARAM, Role::Sibling, FALSE}}));
}

TEST_F(WindowTest, AQuitRequestEndsModalLoopsToo) {
    HWND owner = rec.Create(nullptr, work);
    // Handed to the backend beforehand because MessageBoxW does not return until its own loop
    // ends; the quit has to come from inside that loop.
    device.backend.Call([] { PlatInputQuit(); });
    EXPECT_EQ(MessageBoxW(owner, L"Game Over!", L"Zelvane 21", MB_OK), IDOK);
    // The quit is passed on to the outer loop, after what was already posted.
    MSG msg;
    int posted = 0;
    // GetMessageW returns 0 for WM_QUIT, which ends the loop with that message still in msg. The
    // limit of 100 keeps a lost quit from hanging the test.
    while (GetMessageW(&msg, nullptr, 0, 0) && posted < 100)
        ++posted;
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(device.backend.ClosesAfterScript(), 0) << "no close was needed";
}

TEST_F(WindowTest, TappingTheCaptionsOkSendsIdOk) {
    HWND dialog = CreateWindowExW(WS_EX_CAPTIONOKBTN, L"Recorder", L"Zelvane 21", WS_VISIBLE,
                                  work.left, work.top, work.right - work.left,
                                  work.bottom - work.top, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(device.backend.Title(), "Zelvane 21");
    Recorder::Log().clear();
    RECT ok = PlatShellOkButton();
    // Aims at the middle of the button in screen coordinates; the press and the release both fall
    // inside it.
    PlatInputPointer(PointerAction::Down, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    PlatInputPointer(PointerAction::Up, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    RunUntilIdle();
    auto commands = Recorder::Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, dialog);
    EXPECT_EQ(LOWORD(commands[0].wParam), IDOK);
    EXPECT_TRUE(Recorder::Of(WM_LBUTTONDOWN).empty()) << "the bar keeps its own taps";
}

} // namespace
