// The window layer by message sequence: each step's messages, to which
// window, in which order and how each came (sent, posted, or sent by default
// processing), compared with a table that says what Win32 does. Where the
// platform keeps to less than Win32 sends, the Win32 message is an optional
// entry if adding it would be harmless, and a comment names the difference
// otherwise.
#include "tests/platform/user/MessageSequence.h"
#include "tests/platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// gtest builds this fixture anew for every TEST_F, so no test inherits windows' clocks or work
// areas from another. The member order matters: work is initialized by asking device for its work
// area, so device has to be declared, and thus constructed, before it.
class MessageSequenceTest : public ::testing::Test {
protected:
    HeadlessPlatform device{96};
    Recorder rec;
    // CreatingAWindow expects a window made on this rectangle to sit at (0, 26) and measure 240 by
    // 268, so a change to the device's work area has to be followed by the literal sizes and
    // positions used there.
    RECT work = device.plat.device.WorkArea();

    // What the steps before the one under test sent is of no interest.
    static void Settle() {
        // The queue has to run before the log is cleared. The other way round, a paint still
        // pending from the setup would be logged afterwards and counted against the step under
        // test.
        RunUntilIdle();
        Recorder::Log().clear();
    }
    // Reading empties the log, so each call gives just what came since the last one. Tests rely on
    // this to compare what a call sent at once and what the queue brought later as two separate
    // sequences.
    static std::vector<Recorded> Received() {
        std::vector<Recorded> got = Recorder::Log();
        Recorder::Log().clear();
        return got;
    }
};

// --- The checker itself ---------------------------------------------------------

TEST(MessageSequenceCheck, AcceptsWhatTheTableAllowsAndNothingElse) {
    // These handles belong to no window. The checker gets them through the log and the cast, where
    // it is enough that they differ from each other.
    HWND a = reinterpret_cast<HWND>(0x10), b = reinterpret_cast<HWND>(0x14);
    Cast cast;
    cast.self = a;
    cast.child = b;
    // The two flags at the end of each row are "sent" and "by default processing", in that order:
    // true, false fits SEQ_SENT; true, true fits SEQ_SENT | SEQ_DEFWINPROC; false, false fits
    // SEQ_POSTED.
    const std::vector<Recorded> got = {{a, WM_CREATE, 0, 0, true, false},
                                       {b, WM_SIZE, 0, MAKELPARAM(5, 6), true, true},
                                       {b, WM_PAINT, 0, 0, false, false}};
    // These three entries match the three rows above one for one. An entry that gives no role
    // means Role::Self, so create fits window a while the other two have to name Role::Child to
    // fit b.
    const Expected create = {WM_CREATE, SEQ_SENT},
                   size = {WM_SIZE, SEQ_SENT | SEQ_DEFWINPROC, Role::Child},
                   paint = {WM_PAINT, SEQ_POSTED, Role::Child};
    struct Case {
        const char* name;
        std::vector<Expected> expected;
        bool matches;
    };
    // Every row is tried against the same log, and a row that must fail differs from the matching
    // table in one respect, so that no second difference can hide a check that is missing. For
    // lParam, MAKELPARAM(5, 6) is 0x00060005 and MAKELPARAM(6, 5) is 0x00050006: the same two
    // halves swapped must not pass.
    const Case cases[] = {
        {"the same sequence", {create, size, paint}, true},
        {"optional entries sent",
         {{WM_CREATE, SEQ_SENT | SEQ_OPTIONAL},
          {WM_SIZE, SEQ_SENT | SEQ_DEFWINPROC | SEQ_OPTIONAL, Role::Child},
          {WM_PAINT, SEQ_POSTED | SEQ_OPTIONAL, Role::Child}},
         true},
        {"optional entries not sent",
         {{WM_NULL, SEQ_POSTED | SEQ_OPTIONAL},
          create,
          {WM_MOVE, SEQ_SENT | SEQ_OPTIONAL},
          size,
          {WM_MOVE, SEQ_SENT | SEQ_OPTIONAL, Role::Child},
          paint},
         true},
        {"an optional entry that came another way is one not sent",
         {{WM_CREATE, SEQ_POSTED | SEQ_OPTIONAL}, create, size, paint},
         true},
        {"lParam checked and equal",
         {create,
          {WM_SIZE, SEQ_SENT | SEQ_DEFWINPROC | SEQ_LPARAM, Role::Child, 0, MAKELPARAM(5, 6)},
          paint},
         true},
        {"lParam checked and different",
         {create,
          {WM_SIZE, SEQ_SENT | SEQ_DEFWINPROC | SEQ_LPARAM, Role::Child, 0, MAKELPARAM(6, 5)},
          paint},
         false},
        {"wParam checked and different",
         {create, {WM_SIZE, SEQ_SENT | SEQ_DEFWINPROC | SEQ_WPARAM, Role::Child, 1}, paint},
         false},
        {"sent where the table says posted", {{WM_CREATE, SEQ_POSTED}, size, paint}, false},
        {"posted where the table says sent",
         {create, size, {WM_PAINT, SEQ_SENT, Role::Child}},
         false},
        {"sent by the caller where the table says by default processing",
         {{WM_CREATE, SEQ_SENT | SEQ_DEFWINPROC}, size, paint},
         false},
        {"sent by default processing where the table says by the caller",
         {create, {WM_SIZE, SEQ_SENT, Role::Child}, paint},
         false},
        {"a message to another window",
         {create, {WM_SIZE, SEQ_SENT | SEQ_DEFWINPROC}, paint},
         false},
        {"a message missing", {create, size, paint, {WM_MOVE, SEQ_SENT, Role::Child}}, false},
        {"a message more than expected", {create, size}, false},
        {"the order swapped", {size, create, paint}, false},
        {"nothing expected", {}, false},
    };
    // AssertionResult converts to bool only explicitly, and EXPECT_EQ needs a plain bool to
    // compare with the table's, hence the cast.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(MatchesSequence(got, cast, c.expected)), c.matches) << c.name;
    // With an empty log there is no message to compare the entry with, so optional entries left
    // over at the end of a table have to be skipped as well.
    EXPECT_TRUE(MatchesSequence({}, cast, {{WM_NULL, SEQ_POSTED | SEQ_OPTIONAL}}));
}

// A valid entry has exactly one of SEQ_SENT and SEQ_POSTED, and SEQ_DEFWINPROC only along with
// SEQ_SENT. A table that breaks this has to fail by itself, whatever the log holds, or a slip in a
// table could pass unnoticed.
TEST(MessageSequenceCheck, AnEntryMustSayHowItsMessageComes) {
    HWND a = reinterpret_cast<HWND>(0x10);
    Cast cast;
    cast.self = a;
    const std::vector<Recorded> got = {{a, WM_CREATE, 0, 0, true, false}};
    // In turn: no way given, optional but no way given, both ways at once, default processing said
    // to post, and default processing without saying that it sends. The logged WM_CREATE was sent,
    // so the third would fit if the checker merely looked for the SEQ_SENT bit.
    const unsigned unsaid[] = {0, SEQ_OPTIONAL, SEQ_SENT | SEQ_POSTED, SEQ_POSTED | SEQ_DEFWINPROC,
                               SEQ_DEFWINPROC};
    for (unsigned flags : unsaid) {
        ::testing::AssertionResult result = MatchesSequence(got, cast, {{WM_CREATE, flags}});
        EXPECT_FALSE(result) << "flags " << flags;
        // The failure has to name the entry by index and message, so that a faulty row can be
        // found in a long table.
        EXPECT_NE(std::string(result.message()).find("entry 0 (WM_CREATE)"), std::string::npos)
            << result.message();
    }
}

TEST(MessageSequenceCheck, AFailureShowsBothSequencesSideBySide) {
    HWND a = reinterpret_cast<HWND>(0x10);
    Cast cast;
    cast.self = a;
    // Row 0 agrees with the table. Row 1 differs in both message and way, and row 2 has no entry
    // beside it at all, which checks that the listing goes on to the end of the longer sequence.
    const std::vector<Recorded> got = {{a, WM_CREATE, 0, 0, true, false},
                                       {a, WM_SHOWWINDOW, 1, 0, true, false},
                                       {a, WM_MOVE, 0, 0, true, true}};
    // message() points into the temporary result, which dies at the end of this statement, so the
    // text is copied into a string here.
    std::string text =
        MatchesSequence(got, cast, {{WM_CREATE, SEQ_SENT}, {WM_MOVE, SEQ_POSTED}}).message();
    EXPECT_NE(text.find("expected"), std::string::npos) << text;
    EXPECT_NE(text.find("received"), std::string::npos) << text;
    // Row 1 is where they part: the table's WM_MOVE beside the WM_SHOWWINDOW that came.
    size_t bad = text.find(">>  1  WM_MOVE self posted");
    // This has to stop the test: substr below would throw if it were given npos as its start.
    ASSERT_NE(bad, std::string::npos) << text;
    // The search for WM_SHOWWINDOW is cut off at the end of this row, so it passes only if both
    // sequences stand on the same line and not merely somewhere in the text.
    size_t end = text.find('\n', bad);
    EXPECT_NE(text.substr(bad, end - bad).find("WM_SHOWWINDOW self sent w=0x1"), std::string::npos)
        << text;
    // Searching from the end of row 1 makes sure that the row found is a later one.
    EXPECT_NE(text.find("  2  ", end), std::string::npos) << "the rest is listed too\n" << text;
    EXPECT_NE(text.find("WM_MOVE self sent by DefWindowProc w=0"), std::string::npos) << text;
}

// --- How a message came ------------------------------------------------------------

std::vector<bool>& InSendNotes() {
    // A window procedure and a timer procedure are plain function pointers and can't carry a
    // test's state, so the notes are kept in one static list that the test clears before each
    // case.
    static std::vector<bool> notes;
    return notes;
}

// Notes PlatInSendMessage on WM_USER, and on WM_APP before and after it sends itself WM_USER.
LRESULT NoteInSend(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP || msg == WM_USER)
        InSendNotes().push_back(PlatInSendMessage());
    if (msg == WM_APP) {
        // SendMessageW returns only after the nested WM_USER has been through this same procedure.
        // The nested note therefore lands between the two of WM_APP, which gives three notes in a
        // fixed order.
        SendMessageW(hwnd, WM_USER, 0, 0);
        InSendNotes().push_back(PlatInSendMessage());
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A timer's procedure is called when its message is taken from the queue and not through a send,
// so the expected note is false.
void NoteInSendFromTimer(HWND, UINT, UINT_PTR, DWORD) {
    InSendNotes().push_back(PlatInSendMessage());
}

TEST_F(MessageSequenceTest, PlatInSendMessageTellsASentMessageFromOneTakenFromTheQueue) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &NoteInSend;
    wc.lpszClassName = L"NoteInSend";
    // Without the class the window could not be created and every case would fail for the wrong
    // reason, so the test stops here.
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, L"NoteInSend", L"", WS_VISIBLE, 0, 26, 240, 268, nullptr,
                                nullptr, nullptr, nullptr);
    RunUntilIdle();
    struct Case {
        const char* name;
        // The steps get the platform because the timer case has to move its clock. The other two
        // need just the window, which they capture.
        std::function<void(HeadlessPlatform&)> step;
        std::vector<bool> notes; // WM_APP's before and after, WM_USER's between
    };
    const Case cases[] = {
        {"sent",
         [hwnd](HeadlessPlatform&) { SendMessageW(hwnd, WM_APP, 0, 0); },
         {true, true, true}},
        {"posted: what it sends meanwhile is sent, and it is told posted again after",
         [hwnd](HeadlessPlatform&) {
             // The posted WM_APP waits until the queue runs. It then notes false for itself, true
             // inside the WM_USER it sends, and false once that send has returned: the nested send
             // must not leave its mark on the outer message.
             PostMessageW(hwnd, WM_APP, 0, 0);
             RunUntilIdle();
         },
         {false, true, false}},
        {"a timer's procedure",
         [](HeadlessPlatform& device) {
             // With no window the id passed in is not used. SetTimer returns the id it chose, and
             // KillTimer needs that one, or the timer would go on adding notes.
             UINT_PTR id = SetTimer(nullptr, 0, 10, &NoteInSendFromTimer);
             device.Pass(10);
             KillTimer(nullptr, id);
         },
         {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InSendNotes().clear();
        c.step(device);
        EXPECT_EQ(InSendNotes(), c.notes);
        // Checked after every case, so a mark that a send or a timer call failed to take back
        // would show here.
        EXPECT_FALSE(PlatInSendMessage()) << "outside any procedure";
    }
    DestroyWindow(hwnd);
}

// What default processing sends is marked so, whether the message it
// processes was sent or taken from the queue.
TEST_F(MessageSequenceTest, PaintsAndACloseComeAsWin32DeliversThem) {
    struct Case {
        const char* name;
        std::function<void(HWND)> step;
        std::vector<Expected> got;
    };
    // The first two rows have the same erase, marked as default processing, although one paint
    // came from the queue and the other was sent. The mark belongs to the message that default
    // processing sends, not to the one it is handling.
    const Case cases[] = {
        {"the queue's paint: BeginPaint in its default processing erases",
         [](HWND w) {
             // The last argument, TRUE, asks for the background to be erased; without it
             // BeginPaint would have no reason to send WM_ERASEBKGND.
             InvalidateRect(w, nullptr, TRUE);
             RunUntilIdle();
         },
         {{WM_PAINT, SEQ_POSTED}, {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC}}},
        {"UpdateWindow sends the paint",
         [](HWND w) {
             InvalidateRect(w, nullptr, TRUE);
             // The queue is not run here: the paint has to have arrived by the time UpdateWindow
             // returns.
             UpdateWindow(w);
         },
         {{WM_PAINT, SEQ_SENT}, {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC}}},
        {"a close posted: its default processing destroys the window",
         [](HWND w) {
             // The posted WM_CLOSE goes to default processing, which calls DestroyWindow. Both
             // destruction messages are thus sent from inside it and carry its mark, unlike those
             // of a direct DestroyWindow call in DestroyingAWindow.
             PostMessageW(w, WM_CLOSE, 0, 0);
             RunUntilIdle();
         },
         {{WM_CLOSE, SEQ_POSTED},
          {WM_DESTROY, SEQ_SENT | SEQ_DEFWINPROC},
          {WM_NCDESTROY, SEQ_SENT | SEQ_DEFWINPROC}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cast cast;
        // Each case gets a window of its own, since the close case destroys the one it is given.
        cast.self = rec.Create(nullptr, work);
        Settle();
        c.step(cast.self);
        EXPECT_TRUE(MatchesSequence(Received(), cast, c.got));
        // The result is not checked, because after the close case the window is already gone.
        DestroyWindow(cast.self);
        Settle();
    }
}

// --- Creation ------------------------------------------------------------------

// CreateWindowEx sends WM_CREATE, then WM_SIZE and WM_MOVE itself, as Win32
// does for a child or a popup. Win32 sends a top-level window that is neither
// (WS_OVERLAPPED, as these are) its WM_SIZE and WM_MOVE from its first
// ShowWindow instead, after WM_SHOWWINDOW, and none while it stays hidden;
// kept, as every window here then has its size before anything draws it, and
// gets the same WM_SIZE once. Win32 sends WM_NCCREATE, WM_NCCALCSIZE,
// WM_PARENTNOTIFY and, for a visible window, WM_WINDOWPOSCHANGING/CHANGED and
// activation besides, which the platform does not define. A visible window
// paints once the queue runs, erasing in the paint (see showing and hiding).
TEST_F(MessageSequenceTest, CreatingAWindow) {
    // Both parents serve all the cases below. Settling once here keeps their own creation messages
    // and first paint out of the first case.
    HWND shownParent = rec.Create(nullptr, work);
    HWND hiddenParent = rec.Create(nullptr, work, 0);
    Settle();
    // The low word is the width or x, the high word the height or y. The child's rectangle {10,
    // 20, 60, 50} gives a size of 60 - 10 = 50 by 50 - 20 = 30 and a position of (10, 20).
    const LPARAM childSize = MAKELPARAM(50, 30), childPos = MAKELPARAM(10, 20);
    const LPARAM topSize = MAKELPARAM(240, 268), topPos = MAKELPARAM(0, 26);
    struct Case {
        const char* name;
        HWND parent;
        DWORD style;
        // What came before CreateWindowEx returned and what the queue brought afterwards are kept
        // apart, so a paint sent during creation would fail the first list even if the messages
        // were otherwise right.
        std::vector<Expected> created, painted;
    };
    // WS_VISIBLE decides whether WM_SHOWWINDOW may come, but a paint also needs every parent to be
    // visible: the visible child of the hidden parent gets the same creation messages as the one
    // before it and then paints nothing.
    const Case cases[] = {
        {"a visible top-level window",
         nullptr,
         WS_VISIBLE,
         {{WM_CREATE, SEQ_SENT},
          {WM_SIZE, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self, SIZE_RESTORED, topSize},
          {WM_MOVE, SEQ_SENT | SEQ_LPARAM, Role::Self, 0, topPos},
          {WM_SHOWWINDOW, SEQ_SENT | SEQ_OPTIONAL | SEQ_WPARAM, Role::Self, TRUE}},
         {{WM_PAINT, SEQ_POSTED}, {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC}}},
        {"a hidden top-level window",
         nullptr,
         0,
         {{WM_CREATE, SEQ_SENT},
          {WM_SIZE, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self, SIZE_RESTORED, topSize},
          {WM_MOVE, SEQ_SENT | SEQ_LPARAM, Role::Self, 0, topPos}},
         {}},
        {"a visible child",
         shownParent,
         WS_VISIBLE,
         {{WM_CREATE, SEQ_SENT},
          {WM_SIZE, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self, SIZE_RESTORED, childSize},
          {WM_MOVE, SEQ_SENT | SEQ_LPARAM, Role::Self, 0, childPos},
          {WM_SHOWWINDOW, SEQ_SENT | SEQ_OPTIONAL | SEQ_WPARAM, Role::Self, TRUE}},
         {{WM_PAINT, SEQ_POSTED}, {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC}}},
        {"a visible child of a hidden parent",
         hiddenParent,
         WS_VISIBLE,
         {{WM_CREATE, SEQ_SENT},
          {WM_SIZE, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self, SIZE_RESTORED, childSize},
          {WM_MOVE, SEQ_SENT | SEQ_LPARAM, Role::Self, 0, childPos},
          {WM_SHOWWINDOW, SEQ_SENT | SEQ_OPTIONAL | SEQ_WPARAM, Role::Self, TRUE}},
         {}},
        {"a hidden child",
         shownParent,
         0,
         {{WM_CREATE, SEQ_SENT},
          {WM_SIZE, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self, SIZE_RESTORED, childSize},
          {WM_MOVE, SEQ_SENT | SEQ_LPARAM, Role::Self, 0, childPos}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A child's rectangle is relative to its parent. The parent stands at (0, 26), yet the
        // child's WM_MOVE must report (10, 20), not (10, 46).
        RECT rc = c.parent ? RECT{10, 20, 60, 50} : work;
        HWND hwnd = rec.Create(c.parent, rc, c.style);
        Cast cast;
        cast.self = hwnd;
        cast.parent = c.parent;
        EXPECT_TRUE(MatchesSequence(Received(), cast, c.created));
        RunUntilIdle();
        EXPECT_TRUE(MatchesSequence(Received(), cast, c.painted));
        // Destroying a visible child makes its parent repaint. Settling afterwards takes that
        // paint out of the log before the next case starts.
        DestroyWindow(hwnd);
        Settle();
    }
}

// CreateWindowEx takes -1 from WM_CREATE as a refusal. The message is logged before it is
// answered, since the log is where the test finds the handle of a window that was never returned
// to it.
LRESULT RefuseCreation(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder::Log().push_back(Recorder::Arrived(hwnd, msg, wParam, lParam));
    return msg == WM_CREATE ? -1 : Recorder::PassOn(hwnd, msg, wParam, lParam);
}

// Win32 ends such a window with WM_NCDESTROY; it may send WM_DESTROY before it.
TEST_F(MessageSequenceTest, AWindowThatRefusesCreationIsDestroyedAtOnce) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &RefuseCreation;
    wc.lpszClassName = L"Refuser";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND made = CreateWindowExW(0, L"Refuser", L"", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                                nullptr, nullptr);
    EXPECT_EQ(made, nullptr);
    std::vector<Recorded> got = Received();
    // front() on an empty vector is undefined, so the test has to stop here if nothing was logged.
    ASSERT_FALSE(got.empty());
    Cast cast;
    // CreateWindowExW returned null, so the handle can be had only from the first message logged.
    cast.self = got.front().hwnd;
    // WM_SIZE, WM_MOVE and WM_SHOWWINDOW must not follow the refusal, although the window was
    // asked for as visible. WM_NCDESTROY is sent without the mark of default processing because
    // creation itself ends the window.
    EXPECT_TRUE(MatchesSequence(got, cast,
                                {{WM_CREATE, SEQ_SENT},
                                 {WM_DESTROY, SEQ_SENT | SEQ_OPTIONAL, Role::Self},
                                 {WM_NCDESTROY, SEQ_SENT}}));
    EXPECT_FALSE(IsWindow(cast.self));
    // A visible window would normally have a paint waiting; running the queue shows that none was
    // left for the dead handle.
    RunUntilIdle();
    EXPECT_TRUE(MatchesSequence(Received(), cast, {}));
}

// --- Destruction ---------------------------------------------------------------

// The platform ends a window's children each in turn, WM_DESTROY to
// WM_NCDESTROY; Win32 sends WM_DESTROY to the whole tree first, then
// WM_NCDESTROY to the children, then to the window. Win32 also ends owned
// windows before their owner's WM_DESTROY; the platform after it. A child
// destroyed alone would get WM_SHOWWINDOW(FALSE) first in Win32, and its
// parent WM_PARENTNOTIFY, which the platform does not define.
TEST_F(MessageSequenceTest, DestroyingAWindow) {
    struct Case {
        const char* name;
        std::function<Cast(Recorder&, RECT)> make; // the window to destroy is `self`
        std::vector<Expected> destroyed, painted;
    };
    // The roles are only labels for handles, so Role::Sibling stands for a grandchild in the first
    // case and for a second child in the next.
    const Case cases[] = {
        {"a window with a child and a grandchild",
         [](Recorder& r, RECT work) {
             Cast c;
             c.self = r.Create(nullptr, work);
             c.child = r.Create(c.self, RECT{0, 0, 100, 100});
             c.sibling = r.Create(c.child, RECT{0, 0, 10, 10}); // the grandchild
             return c;
         },
         {{WM_DESTROY, SEQ_SENT},
          {WM_DESTROY, SEQ_SENT, Role::Child},
          {WM_DESTROY, SEQ_SENT, Role::Sibling},
          {WM_NCDESTROY, SEQ_SENT, Role::Sibling},
          {WM_NCDESTROY, SEQ_SENT, Role::Child},
          {WM_NCDESTROY, SEQ_SENT}},
         {}},
        {"a window with two children",
         [](Recorder& r, RECT work) {
             // The children end in the order they were made, and the first has had its
             // WM_NCDESTROY before the second gets WM_DESTROY. The window's own two messages
             // enclose all four.
             Cast c;
             c.self = r.Create(nullptr, work);
             c.child = r.Create(c.self, RECT{0, 0, 10, 10});
             c.sibling = r.Create(c.self, RECT{20, 0, 30, 10});
             return c;
         },
         {{WM_DESTROY, SEQ_SENT},
          {WM_DESTROY, SEQ_SENT, Role::Child},
          {WM_NCDESTROY, SEQ_SENT, Role::Child},
          {WM_DESTROY, SEQ_SENT, Role::Sibling},
          {WM_NCDESTROY, SEQ_SENT, Role::Sibling},
          {WM_NCDESTROY, SEQ_SENT}},
         {}},
        {"an owner with an owned window",
         [](Recorder& r, RECT work) {
             Cast c;
             c.self = r.Create(nullptr, work);
             // The style has no WS_CHILD, so the window passed as parent becomes the owner.
             // rec.Create, used with a parent, makes a child instead, which is why owned windows
             // are created directly.
             c.owned = CreateWindowExW(0, L"Recorder", L"", WS_VISIBLE, 20, 60, 200, 100, c.self,
                                       nullptr, nullptr, nullptr);
             return c;
         },
         {{WM_DESTROY, SEQ_SENT},
          {WM_DESTROY, SEQ_SENT, Role::Owned},
          {WM_NCDESTROY, SEQ_SENT, Role::Owned},
          {WM_NCDESTROY, SEQ_SENT}},
         {}},
        {"a child alone: its parent repaints where it was",
         [](Recorder& r, RECT work) {
             // The window under test is the child, so the parent outlives it and is the one
             // expected to paint. The optional WM_SHOWWINDOW lets the table hold for Win32 too.
             Cast c;
             c.parent = r.Create(nullptr, work);
             c.self = r.Create(c.parent, RECT{10, 10, 60, 60});
             return c;
         },
         {{WM_SHOWWINDOW, SEQ_SENT | SEQ_OPTIONAL | SEQ_WPARAM, Role::Self, FALSE},
          {WM_DESTROY, SEQ_SENT},
          {WM_NCDESTROY, SEQ_SENT}},
         {{WM_PAINT, SEQ_POSTED, Role::Parent},
          {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC, Role::Parent}}},
        {"an owned window alone: its owner repaints where it was",
         [](Recorder& r, RECT work) {
             Cast c;
             c.owner = r.Create(nullptr, work);
             // Owned by c.owner, not contained in it, but visible and lying over it, so removing
             // it uncovers part of the owner.
             c.self = CreateWindowExW(0, L"Recorder", L"", WS_VISIBLE, 20, 60, 200, 100, c.owner,
                                      nullptr, nullptr, nullptr);
             return c;
         },
         {{WM_DESTROY, SEQ_SENT}, {WM_NCDESTROY, SEQ_SENT}},
         {{WM_PAINT, SEQ_POSTED, Role::Owner},
          {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC, Role::Owner}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cast cast = c.make(rec, work);
        Settle();
        EXPECT_TRUE(DestroyWindow(cast.self));
        // The handles in the cast may be dead by now; they are used here only as values that tell
        // which role a message went to.
        EXPECT_TRUE(MatchesSequence(Received(), cast, c.destroyed));
        RunUntilIdle();
        EXPECT_TRUE(MatchesSequence(Received(), cast, c.painted));
        // Only the last two cases leave a window behind, the parent or the owner that had to
        // survive in order to repaint.
        for (HWND left : {cast.parent, cast.owner})
            DestroyWindow(left);
        Settle();
    }
}

TEST_F(MessageSequenceTest, NothingReachesAWindowOnceItIsDestroyed) {
    Cast cast;
    cast.self = rec.Create(nullptr, work);
    cast.child = rec.Create(cast.self, RECT{0, 0, 50, 50});
    Settle();
    // The child is given one of each thing that could still reach it: a posted message, a running
    // timer and a pending paint. It is then destroyed through its parent, not directly, so the
    // clean-up has to reach down the tree.
    PostMessageW(cast.child, WM_USER, 0, 0);
    SetTimer(cast.child, 1, 50, nullptr);
    InvalidateRect(cast.child, nullptr, TRUE);
    DestroyWindow(cast.self);
    // The log is cleared without running the queue. Settle would run it and so throw away the very
    // messages that must not come.
    Recorder::Log().clear();
    // Four periods of the 50 ms timer, enough for one that survived its window to show itself.
    device.Pass(200);
    EXPECT_TRUE(MatchesSequence(Received(), cast, {}));
    // A dead handle has to be refused from now on as well, for a post and for a new timer alike.
    EXPECT_FALSE(PostMessageW(cast.child, WM_USER, 0, 0));
    EXPECT_EQ(SetTimer(cast.child, 2, 50, nullptr), 0u);
}

// --- Showing and hiding ----------------------------------------------------------

// Win32 also moves the focus and the activation away from a window it hides,
// and erases a window it shows before WM_PAINT (WM_NCPAINT, WM_ERASEBKGND
// sent by ShowWindow itself), and may erase what a hidden or destroyed window
// uncovers before it returns too. The platform erases in the paint that
// follows: WM_ERASEBKGND sent by BeginPaint in WM_PAINT's default processing,
// as Win32 does for what is still to erase when the paint comes.
TEST_F(MessageSequenceTest, ShowingAndHiding) {
    struct Case {
        const char* name;
        DWORD parentStyle, childStyle;
        Role target; // whose ShowWindow: the parent's or the child's
        int command;
        // ShowWindow returns whether the window was visible before, not whether it succeeded, so
        // this is FALSE when a hidden window is shown and also when a hidden one is hidden again.
        BOOL wasVisible;
        std::vector<Expected> shown, painted;
    };
    // A parent paints before its child, so the child's picture ends up on top. WM_SHOWWINDOW
    // follows the window's own state: the child of a hidden parent gets it although nothing
    // appears on the screen.
    const Case cases[] = {
        {"hiding a child: its parent repaints where it was",
         WS_VISIBLE,
         WS_VISIBLE,
         Role::Child,
         SW_HIDE,
         TRUE,
         {{WM_SHOWWINDOW, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Child, FALSE, 0}},
         {{WM_PAINT, SEQ_POSTED, Role::Parent},
          {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC, Role::Parent}}},
        // Win32 would repaint only the child, which covers that part of its parent.
        {"showing a child: the parent repaints under it, then the child",
         WS_VISIBLE,
         0,
         Role::Child,
         SW_SHOW,
         FALSE,
         {{WM_SHOWWINDOW, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Child, TRUE, 0}},
         {{WM_PAINT, SEQ_POSTED, Role::Parent},
          {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC, Role::Parent},
          {WM_PAINT, SEQ_POSTED, Role::Child},
          {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC, Role::Child}}},
        {"showing a child of a hidden parent paints nothing",
         0,
         0,
         Role::Child,
         SW_SHOW,
         FALSE,
         {{WM_SHOWWINDOW, SEQ_SENT | SEQ_WPARAM, Role::Child, TRUE}},
         {}},
        {"showing a parent paints it and its visible children",
         0,
         WS_VISIBLE,
         Role::Parent,
         SW_SHOW,
         FALSE,
         {{WM_SHOWWINDOW, SEQ_SENT | SEQ_WPARAM, Role::Parent, TRUE}},
         {{WM_PAINT, SEQ_POSTED, Role::Parent},
          {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC, Role::Parent},
          {WM_PAINT, SEQ_POSTED, Role::Child},
          {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC, Role::Child}}},
        {"hiding the only top-level window leaves nothing to paint",
         WS_VISIBLE,
         WS_VISIBLE,
         Role::Parent,
         SW_HIDE,
         TRUE,
         {{WM_SHOWWINDOW, SEQ_SENT | SEQ_WPARAM, Role::Parent, FALSE}},
         {}},
        {"showing a visible window sends nothing",
         WS_VISIBLE,
         WS_VISIBLE,
         Role::Child,
         SW_SHOW,
         TRUE,
         {},
         {}},
        {"hiding a hidden window sends nothing",
         WS_VISIBLE,
         0,
         Role::Child,
         SW_HIDE,
         FALSE,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cast cast;
        cast.parent = rec.Create(nullptr, work, c.parentStyle);
        cast.child = rec.Create(cast.parent, RECT{10, 10, 60, 60}, c.childStyle);
        // The paints owed from creation are used up here, so those found after ShowWindow are owed
        // to it alone.
        Settle();
        EXPECT_EQ(ShowWindow(cast.Of(c.target), c.command), c.wasVisible);
        EXPECT_TRUE(MatchesSequence(Received(), cast, c.shown));
        RunUntilIdle();
        EXPECT_TRUE(MatchesSequence(Received(), cast, c.painted));
        // The child goes with its parent, so destroying the parent is enough.
        DestroyWindow(cast.parent);
        Settle();
    }
}

// --- Enabling and disabling ------------------------------------------------------

// Win32 sends WM_CANCELMODE to every window it is asked to disable, even one
// already disabled, and takes the focus from it (SetFocus(NULL), so
// WM_KILLFOCUS before WM_ENABLE). The platform sends only WM_ENABLE, on a
// change, and leaves the focus where it was.
TEST_F(MessageSequenceTest, EnablingAndDisabling) {
    struct Case {
        const char* name;
        DWORD style;
        bool focused;
        // EnableWindow returns the state before the call, TRUE if the window was disabled. The two
        // columns are equal when the call changes the state and differ when it does not: enabling
        // a disabled window is TRUE, TRUE, while enabling an enabled one is TRUE, FALSE.
        BOOL enable, wasDisabled;
        std::vector<Expected> sent;
    };
    const Case cases[] = {
        {"disabling",
         WS_VISIBLE,
         false,
         FALSE,
         FALSE,
         {{WM_ENABLE, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self, FALSE, 0}}},
        {"enabling",
         WS_VISIBLE | WS_DISABLED,
         false,
         TRUE,
         TRUE,
         {{WM_ENABLE, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self, TRUE, 0}}},
        {"disabling the focus",
         WS_VISIBLE,
         true,
         FALSE,
         FALSE,
         {{WM_KILLFOCUS, SEQ_SENT | SEQ_OPTIONAL | SEQ_WPARAM, Role::Self, 0},
          {WM_ENABLE, SEQ_SENT | SEQ_WPARAM, Role::Self, FALSE}}},
        {"disabling a disabled window", WS_VISIBLE | WS_DISABLED, false, FALSE, TRUE, {}},
        {"enabling an enabled window", WS_VISIBLE, false, TRUE, FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cast cast;
        cast.parent = rec.Create(nullptr, work);
        cast.self = rec.Create(cast.parent, RECT{10, 10, 60, 60}, c.style);
        // The focus is set before Settle, so that its WM_SETFOCUS is not taken for something
        // EnableWindow sent.
        if (c.focused)
            SetFocus(cast.self);
        Settle();
        EXPECT_EQ(EnableWindow(cast.self, c.enable), c.wasDisabled);
        EXPECT_TRUE(MatchesSequence(Received(), cast, c.sent));
        // This holds for the rows that send nothing too: the state must be the one asked for,
        // whether or not it had to change.
        EXPECT_EQ(IsWindowEnabled(cast.self), c.enable);
        if (c.focused) {
            EXPECT_EQ(GetFocus(), cast.self) << "the platform leaves the focus on it";
        }
        RunUntilIdle();
        EXPECT_TRUE(MatchesSequence(Received(), cast, {})) << "enabling repaints nothing";
        DestroyWindow(cast.parent);
        Settle();
    }
}

// --- Focus -----------------------------------------------------------------------

// The platform has no activation: GetActiveWindow is the topmost enabled
// visible top-level window, and no window gets WM_ACTIVATE. Win32 would
// activate the owned window's top level before its WM_SETFOCUS, refuse the
// focus to a disabled window, and hand the focus to the parent when the
// window that has it is hidden or destroyed.
TEST_F(MessageSequenceTest, FocusChanges) {
    struct Case {
        const char* name;
        Role before;
        std::function<HWND(const Cast&)> step; // returns what SetFocus returned, if it is called
        // Roles, not handles, because the table is built before the windows of each case exist.
        // "returned" is the window that had the focus before, or none if SetFocus refused.
        Role returned, after;
        std::vector<Expected> sent;
    };
    // Makes the step for a plain SetFocus. The role is captured by value, as the parameter is gone
    // when the step runs, and the handle is looked up only then, from that case's own cast.
    auto focus = [](Role role) { return [role](const Cast& c) { return SetFocus(c.Of(role)); }; };
    const Case cases[] = {
        {"from none to a child",
         Role::None,
         focus(Role::Child),
         Role::None,
         Role::Child,
         {{WM_SETFOCUS, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Child, 0, 0}}},
        {"from a child to its sibling",
         Role::Child,
         focus(Role::Sibling),
         Role::Child,
         Role::Sibling,
         {{WM_KILLFOCUS, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Child, 0, 0},
          {WM_SETFOCUS, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Sibling, 0, 0}}},
        {"to the window that has it",
         Role::Child,
         focus(Role::Child),
         Role::Child,
         Role::Child,
         {}},
        {"to none",
         Role::Child,
         focus(Role::None),
         Role::Child,
         Role::None,
         {{WM_KILLFOCUS, SEQ_SENT | SEQ_WPARAM, Role::Child, 0}}},
        {"to a window that is gone",
         Role::Child,
         [](const Cast&) {
             // This window belongs to the logged class, so its creation and destruction would
             // appear in the log; it is cleared just before the call under test. SetFocus must
             // then return null and leave the focus on the child.
             HWND gone = CreateWindowExW(0, L"Recorder", L"", 0, 0, 0, 1, 1, nullptr, nullptr,
                                         nullptr, nullptr);
             DestroyWindow(gone);
             Recorder::Log().clear();
             return SetFocus(gone);
         },
         Role::None,
         Role::Child,
         {}},
        {"from a child to the parent",
         Role::Child,
         focus(Role::Parent),
         Role::Child,
         Role::Parent,
         {{WM_KILLFOCUS, SEQ_SENT | SEQ_WPARAM, Role::Child, 0},
          {WM_SETFOCUS, SEQ_SENT | SEQ_WPARAM, Role::Parent, 0}}},
        {"into an owned window",
         Role::Child,
         focus(Role::Owned),
         Role::Child,
         Role::Owned,
         {{WM_KILLFOCUS, SEQ_SENT | SEQ_WPARAM, Role::Child, 0},
          {WM_SETFOCUS, SEQ_SENT | SEQ_WPARAM, Role::Owned, 0}}},
        {"to a disabled window",
         Role::Child,
         [](const Cast& c) {
             // Disabling sends WM_ENABLE, which is cleared so that the table lists just the focus
             // messages.
             EnableWindow(c.sibling, FALSE);
             Recorder::Log().clear();
             return SetFocus(c.sibling);
         },
         Role::Child,
         Role::Sibling,
         {{WM_KILLFOCUS, SEQ_SENT | SEQ_WPARAM, Role::Child, 0},
          {WM_SETFOCUS, SEQ_SENT | SEQ_WPARAM, Role::Sibling, 0}}},
        {"hiding the focus keeps it there",
         Role::Child,
         [](const Cast& c) {
             // SetFocus is not called here. The child is returned merely to satisfy the check of
             // "returned"; what the case is about is the GetFocus check afterwards.
             ShowWindow(c.child, SW_HIDE);
             return c.child;
         },
         Role::Child,
         Role::Child,
         {{WM_SHOWWINDOW, SEQ_SENT | SEQ_WPARAM, Role::Child, FALSE}}},
        {"destroying the focus leaves none",
         Role::Child,
         [](const Cast& c) {
             // After this call c.child is a dead handle, returned only as a value to compare. The
             // three optional entries leave room for the order in which Win32 moves the focus to
             // the parent.
             DestroyWindow(c.child);
             return c.child;
         },
         Role::Child,
         Role::None,
         {{WM_SHOWWINDOW, SEQ_SENT | SEQ_OPTIONAL, Role::Child},
          {WM_KILLFOCUS, SEQ_SENT | SEQ_OPTIONAL, Role::Child},
          {WM_SETFOCUS, SEQ_SENT | SEQ_OPTIONAL, Role::Parent},
          {WM_DESTROY, SEQ_SENT, Role::Child},
          {WM_NCDESTROY, SEQ_SENT, Role::Child}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cast cast;
        cast.parent = rec.Create(nullptr, work);
        cast.child = rec.Create(cast.parent, RECT{0, 0, 50, 50});
        cast.sibling = rec.Create(cast.parent, RECT{60, 0, 110, 50});
        cast.owned = CreateWindowExW(0, L"Recorder", L"", WS_VISIBLE, 20, 60, 200, 100, cast.parent,
                                     nullptr, nullptr, nullptr);
        // Sets the starting point for the case, including none, so the focus left by the previous
        // case does not matter.
        SetFocus(cast.Of(c.before));
        Settle();
        // Focus messages name the other window in wParam: the table's entries get it here.
        std::vector<Expected> sent = c.sent;
        // WM_KILLFOCUS names the window that gains the focus and WM_SETFOCUS the one that loses
        // it. Going from child to sibling, the child's WM_KILLFOCUS gets the sibling's handle and
        // the sibling's WM_SETFOCUS the child's. The zeros in the table are placeholders; entries
        // without SEQ_WPARAM are left as they are. The work is done on a copy because the cases
        // are const.
        for (Expected& e : sent) {
            if (e.message == WM_KILLFOCUS && e.flags & SEQ_WPARAM)
                e.wParam = HandleParam(cast.Of(c.after));
            else if (e.message == WM_SETFOCUS && e.flags & SEQ_WPARAM)
                e.wParam = HandleParam(cast.Of(c.before));
        }
        EXPECT_EQ(c.step(cast), cast.Of(c.returned));
        EXPECT_TRUE(MatchesSequence(Received(), cast, sent));
        EXPECT_EQ(GetFocus(), cast.Of(c.after));
        // The owned window was created last and lies above its owner, so it stays the active one
        // even while the focus is in the parent or its children.
        EXPECT_EQ(GetActiveWindow(), cast.owned) << "focus does not activate";
        // This ends the children and the owned window too, so the next case starts with none of
        // them.
        DestroyWindow(cast.parent);
        Settle();
    }
}

// --- Timers ----------------------------------------------------------------------

TEST_F(MessageSequenceTest, ATimerPostsWmTimerWithItsIdEachTimeItFallsDue) {
    struct Case {
        const char* name;
        UINT elapse, period; // asked for, and what the platform keeps to
    };
    // Win32 raises periods under USER_TIMER_MINIMUM to 10 ms too.
    const Case cases[] = {{"100 ms", 100, 100}, {"0 ms, made 10 ms", 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cast cast;
        cast.self = rec.Create(nullptr, work);
        Settle();
        ASSERT_NE(SetTimer(cast.self, 7, c.elapse, nullptr), 0u);
        // The id arrives in wParam. lParam, which would carry a timer procedure, is 0 because none
        // was given.
        const std::vector<Expected> fired = {
            {WM_TIMER, SEQ_POSTED | SEQ_WPARAM | SEQ_LPARAM, Role::Self, 7, 0}};
        // The clock moves only by what is passed in, so the due time can be tested to the
        // millisecond: 99 then 1 for the first case, 9 then 1 for the second. The full period
        // after that shows that the timer repeats without being set again.
        device.Pass(static_cast<int>(c.period) - 1);
        EXPECT_TRUE(MatchesSequence(Received(), cast, {})) << "not yet due";
        device.Pass(1);
        EXPECT_TRUE(MatchesSequence(Received(), cast, fired)) << "due";
        device.Pass(static_cast<int>(c.period));
        EXPECT_TRUE(MatchesSequence(Received(), cast, fired)) << "due again a period later";
        // The timer goes with its window, so it can't fire into the next case.
        DestroyWindow(cast.self);
        Settle();
    }
}

TEST_F(MessageSequenceTest, TimersFireInTheOrderTheyFallDue) {
    Cast cast;
    cast.self = rec.Create(nullptr, work);
    cast.child = rec.Create(cast.self, RECT{0, 0, 50, 50});
    Settle();
    // Set in the order 30, 20, 25 but expected in the order 20, 25, 30, so neither the order of
    // setting nor the ids can give the right answer by chance. Two windows use id 1, which makes
    // two separate timers. All fall due within a single Pass(30), and none twice: the shortest
    // would be due again at 40.
    SetTimer(cast.self, 1, 30, nullptr);
    SetTimer(cast.child, 1, 20, nullptr);
    SetTimer(cast.self, 2, 25, nullptr);
    device.Pass(30);
    EXPECT_TRUE(MatchesSequence(Received(), cast,
                                {{WM_TIMER, SEQ_POSTED | SEQ_WPARAM, Role::Child, 1},
                                 {WM_TIMER, SEQ_POSTED | SEQ_WPARAM, Role::Self, 2},
                                 {WM_TIMER, SEQ_POSTED | SEQ_WPARAM, Role::Self, 1}}));
}

TEST_F(MessageSequenceTest, KillTimerStopsATimerAndSettingItAgainRestartsIt) {
    Cast cast;
    cast.self = rec.Create(nullptr, work);
    Settle();
    const std::vector<Expected> fired = {{WM_TIMER, SEQ_POSTED | SEQ_WPARAM, Role::Self, 3}};

    // Set at 0, the timer would be due at 100. Setting it again at 60 moves that to 160, so
    // nothing may come by 120, and the 40 ms after that bring it exactly to 160. One message, not
    // two, shows that the second call replaced the timer with the same id.
    SetTimer(cast.self, 3, 100, nullptr);
    device.Pass(60);
    SetTimer(cast.self, 3, 100, nullptr);
    device.Pass(60);
    EXPECT_TRUE(MatchesSequence(Received(), cast, {})) << "set again: due 100 ms from then";
    device.Pass(40);
    EXPECT_TRUE(MatchesSequence(Received(), cast, fired));

    // Five periods pass without a message. The second KillTimer then has to report that there was
    // no such timer.
    EXPECT_TRUE(KillTimer(cast.self, 3));
    device.Pass(500);
    EXPECT_TRUE(MatchesSequence(Received(), cast, {})) << "killed";
    EXPECT_FALSE(KillTimer(cast.self, 3)) << "killed twice";
}

// Kept apart from the Recorder's log, so a test can show both that the procedure was called and
// that the window itself got nothing.
std::vector<Recorded>& TimerProcCalls() {
    static std::vector<Recorded> calls;
    return calls;
}

// The last argument is the tick count when it fires.
void RecordTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time) {
    // The id and the tick count take the places of wParam and lParam, so that a call can be
    // checked by the same tables as a message.
    TimerProcCalls().push_back(Recorder::Arrived(hwnd, msg, id, static_cast<LPARAM>(time)));
}

TEST_F(MessageSequenceTest, ATimerWithAProcCallsItInsteadOfTheWindow) {
    // The list is static and outlives each test, so calls from an earlier one have to be removed.
    TimerProcCalls().clear();
    Cast cast;
    cast.self = rec.Create(nullptr, work);
    Settle();
    SetTimer(cast.self, 5, 40, &RecordTimerProc);
    device.Pass(40);
    // The tick count expected is 40 because the platform is new in each test and only Pass(40) has
    // moved its clock. SEQ_POSTED says that the procedure ran for a message taken from the queue,
    // not from inside a send.
    EXPECT_TRUE(
        MatchesSequence(TimerProcCalls(), cast,
                        {{WM_TIMER, SEQ_POSTED | SEQ_WPARAM | SEQ_LPARAM, Role::Self, 5, 40}}));
    EXPECT_TRUE(MatchesSequence(Received(), cast, {})) << "the window's procedure is passed by";
}

TEST_F(MessageSequenceTest, AWindowlessTimerCallsItsProc) {
    TimerProcCalls().clear();
    Cast cast;
    // The id passed is 0 and the platform chooses one. The test has to keep the result: it is what
    // the procedure is given and what KillTimer needs at the end.
    UINT_PTR id = SetTimer(nullptr, 0, 40, &RecordTimerProc);
    ASSERT_NE(id, 0u);
    device.Pass(40);
    // The procedure gets a null window, which the table writes as Role::None; no role in the cast
    // is filled in.
    EXPECT_TRUE(
        MatchesSequence(TimerProcCalls(), cast,
                        {{WM_TIMER, SEQ_POSTED | SEQ_WPARAM | SEQ_LPARAM, Role::None, id, 40}}));
    EXPECT_TRUE(KillTimer(nullptr, id));
}

// --- Subclassing -----------------------------------------------------------------

struct Subclass {
    // One slot for the replaced procedure, static because Proc is a plain function pointer. It can
    // therefore serve only one subclassed window class at a time, and has to be set before a
    // message reaches Proc.
    static WNDPROC& Old() {
        static WNDPROC old = nullptr;
        return old;
    }
    // A list of its own beside the Recorder's log: comparing the two shows which messages the
    // subclass kept and which it passed on.
    static std::vector<Recorded>& Seen() {
        static std::vector<Recorded> seen;
        return seen;
    }
    // Answers WM_USER itself; everything else goes on to the procedure it replaced.
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Logged before it is answered, so WM_USER appears here although it never reaches the
        // class's procedure.
        Seen().push_back(Recorder::Arrived(hwnd, msg, wParam, lParam));
        if (msg == WM_USER)
            return 42;
        // The old procedure is called through CallWindowProcW, since in Win32 the value that
        // GetWindowLongPtr and SetWindowLongPtr give may be a handle that can't be called
        // directly.
        return CallWindowProcW(Old(), hwnd, msg, wParam, lParam);
    }
};

TEST_F(MessageSequenceTest, ASubclassSeesMessagesFirstAndPassesThemOn) {
    Subclass::Seen().clear();
    Cast cast;
    // Created directly to give it a title: the five letters are what WM_GETTEXTLENGTH has to
    // report below.
    cast.self = CreateWindowExW(0, L"Recorder", L"seven", WS_VISIBLE, 0, 26, 240, 268, nullptr,
                                nullptr, nullptr, nullptr);
    cast.sibling = rec.Create(nullptr, RECT{20, 60, 220, 160});
    Settle();
    auto classProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(cast.self, GWLP_WNDPROC));
    ASSERT_NE(classProc, nullptr);
    // Old() is filled from the return value, after the new procedure is already in place. That
    // works because no message is sent in between; the first one Proc sees is the WM_USER below.
    Subclass::Old() = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(cast.self, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass::Proc)));
    EXPECT_EQ(Subclass::Old(), classProc) << "the replaced procedure is returned";
    EXPECT_EQ(GetWindowLongPtrW(cast.self, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&Subclass::Proc));

    EXPECT_EQ(SendMessageW(cast.self, WM_USER, 1, 2), 42) << "answered by the subclass";
    EXPECT_EQ(SendMessageW(cast.self, WM_GETTEXTLENGTH, 0, 0), 5) << "answered by the class";
    // Goes to the second window of the same class, to show that replacing the procedure of one
    // window leaves the class and its other windows alone.
    EXPECT_EQ(SendMessageW(cast.sibling, WM_USER + 1, 0, 0), 0);
    // Posted now but delivered by RunUntilIdle, and ahead of the paint, which comes once no posted
    // messages are left. That is the order both tables expect.
    PostMessageW(cast.self, WM_USER + 2, 3, 4);
    // The paint's erase is sent from inside default processing: it goes round the subclass too.
    InvalidateRect(cast.self, nullptr, TRUE);
    RunUntilIdle();

    EXPECT_TRUE(
        MatchesSequence(Subclass::Seen(), cast,
                        {{WM_USER, SEQ_SENT | SEQ_WPARAM | SEQ_LPARAM, Role::Self, 1, 2},
                         {WM_GETTEXTLENGTH, SEQ_SENT},
                         {WM_USER + 2, SEQ_POSTED | SEQ_WPARAM | SEQ_LPARAM, Role::Self, 3, 4},
                         {WM_PAINT, SEQ_POSTED},
                         {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC}}))
        << "what the subclassed window got";
    // Compared with the subclass's list, WM_USER is missing, because Proc answered it, and the
    // sibling's WM_USER + 1 is added. The passed-on messages keep their parameters and the way
    // they came, so a posted message still counts as posted after CallWindowProcW.
    EXPECT_TRUE(
        MatchesSequence(Received(), cast,
                        {{WM_GETTEXTLENGTH, SEQ_SENT},
                         {WM_USER + 1, SEQ_SENT, Role::Sibling},
                         {WM_USER + 2, SEQ_POSTED | SEQ_WPARAM | SEQ_LPARAM, Role::Self, 3, 4},
                         {WM_PAINT, SEQ_POSTED},
                         {WM_ERASEBKGND, SEQ_SENT | SEQ_DEFWINPROC}}))
        << "what reached the class's procedure: the other window of the class is not subclassed";

    Subclass::Seen().clear();
    // Putting the class's procedure back returns the one that was in force, the subclass's.
    EXPECT_EQ(SetWindowLongPtrW(cast.self, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc)),
              reinterpret_cast<LONG_PTR>(&Subclass::Proc));
    // The same message that gave 42 now gives 0, is absent from the subclass's list and is present
    // in the Recorder's, so the window is back with its class's procedure.
    EXPECT_EQ(SendMessageW(cast.self, WM_USER, 0, 0), 0);
    EXPECT_TRUE(MatchesSequence(Subclass::Seen(), cast, {})) << "taken out again";
    EXPECT_TRUE(MatchesSequence(Received(), cast, {{WM_USER, SEQ_SENT}}));
}

} // namespace
