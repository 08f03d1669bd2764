// The command bar and its menus, on the test resources (data/commandbar.rc):
// where the bar and a menu lie at each density and orientation, what each tap
// sends to the owner, the highlight under the stylus, the pixels of the bar's
// buttons, resources that are missing or broken, and that nothing is left
// behind: no GDI objects, no disabled owner, no tap leaking to the owner.
// Then the keys: those the items show beside them and how they are named,
// and the keyboard in a pop-up and on a menu-bar button that opens none.
#include "tests/platform/HeadlessPlatform.h"
#include "tests/platform/MenuRows.h"

#include "platform/afx/AfxCommandBar.h"
#include "platform/gdi/Gdi.h"
#include "platform/loader/ResourceFormats.h"
#include "platform/user/CommandBar.h"
#include "platform/user/Input.h"
#include "platform/user/ShellColours.h"
#include "platform/user/WindowInternal.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// commandbar.rc
const UINT MENUBAR = 2000;
const UINT TOOLBAR = 2010, TOOLBAR_HIRES = 2011;
// New's id is sent both by the File menu's first item and by the plus on the toolbar, and Help's
// both by Options' item 3 and by the ring. A test that expects one of these must choose its tap to
// know where the command came from.
const UINT ID_FILE_NEW = 57600, ID_FILE_EXIT = 32789, ID_HELP = 57670, ID_DEAL = 32820;
// The command ids of the two buttons that drop a menu down. The tests use them to ask for a
// button's text, and no tap on those buttons is expected to send them.
const UINT ID_FILE_MENU = 32802, ID_OPTIONS_MENU = 32805;
// The bar's buttons: File, Options, Deal, then the toolbar's two.
const int FILE_BUTTON = 0, OPTIONS_BUTTON = 1, DEAL_BUTTON = 2, NEW_BUTTON = 3, HELP_BUTTON = 4;

const COLORREF BAR_GREY = RGB(214, 211, 206);
const COLORREF BAR_EDGE = RGB(128, 128, 128);
const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF RED = RGB(255, 0, 0);
const COLORREF BLUE = RGB(0, 0, 255);

// Halves are rounded down: left 10 and right 21 give 15. Right and bottom lie just outside a RECT,
// so the centre of one that is not empty is inside it.
POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

// A recording owner over the work area and a command bar for it, which Make
// creates with the test menu bar and the toolbar for the screen's density.
class BarFixture {
public:
    // The owner's window needs the platform and its work area, so the platform is built first, by
    // the order of the members below. The bar is still only an object here: its window comes with
    // Create, which some tests call themselves to load the resources in another order.
    explicit BarFixture(int dpi = 96, bool landscape = false) : device(dpi, landscape) {
        RECT work = device.plat.device.WorkArea();
        owner = rec.Create(nullptr, work);
        SetWindowTextW(owner, L"Owner");
        bar = std::make_unique<CCeCommandBar>();
    }

    // Stops at the first step that fails, so the tests assert on it before they ask for buttons.
    // At 96 DPI it loads resource 2010, at 192 and above 2011.
    bool Make() {
        return bar->Create(CWnd::FromHandle(owner)) && bar->InsertMenuBar(MENUBAR) &&
               bar->LoadToolBar(device.plat.device.Dpi() >= 192 ? TOOLBAR_HIRES : TOOLBAR);
    }

    // A button's rectangle on the screen.
    RECT Button(int index) const {
        // TB_GETITEMRECT goes by the button's index and answers in the bar's own coordinates. They
        // are shifted by the bar's origin because the stylus input and the pixels read back are in
        // screen coordinates.
        RECT r{};
        SendMessageW(bar->m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&r));
        POINT o{0, 0};
        ClientToScreen(bar->m_hWnd, &o);
        return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
    }
    // Null while no menu is open. It is asked afresh at each use, as every opening may give
    // another window.
    HWND Menu() const { return PlatCommandBarMenu(bar->m_hWnd); }
    // Goes to the menu that is open now, so a test must open one first and must keep a copy of the
    // rectangle if it needs it after the menu has gone.
    RECT Item(int index) const {
        RECT r{};
        PlatPopupMenuItemRect(Menu(), index, r);
        return r;
    }
    RECT WindowRect(HWND hwnd) const {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }

    // The desktop hands in the stylus's down and its lift one at a time; the
    // headless script's Tap hands in both before either is handled.
    enum class Delivery { OneByOne, Together };
    // With Together the lift is already queued when the down is handled, so a menu that opens on
    // the down finds the lift waiting for it. OneByOne lets the down finish, painting included,
    // before the lift arrives.
    void Tap(POINT p, Delivery delivery = Delivery::OneByOne) {
        PlatInputPointer(PointerAction::Down, p.x, p.y);
        if (delivery == Delivery::OneByOne)
            RunUntilIdle();
        PlatInputPointer(PointerAction::Up, p.x, p.y);
        RunUntilIdle();
    }
    // One event, handled to the end, so that a test can look at the highlight, the capture or the
    // pixels while the stylus is still held.
    void Pointer(PointerAction action, POINT p) {
        PlatInputPointer(action, p.x, p.y);
        RunUntilIdle();
    }
    // Takes screen coordinates. The tests let the message loop run idle before reading, so that
    // the painting they look for has been done.
    COLORREF At(POINT p) const { return device.backend.Pixel(p.x, p.y); }

    // The commands the owner has had, in order.
    std::vector<UINT> Commands() const {
        // The id is in the low word of wParam. The log reaches back to its last clearing, so a
        // test that runs several cases on one bar clears it before each.
        std::vector<UINT> ids;
        for (const Recorded& r : Recorder::Of(WM_COMMAND))
            if (r.hwnd == owner)
                ids.push_back(LOWORD(r.wParam));
        return ids;
    }
    // Counts downs and lifts alike, so one whole tap that got through would make 2. The tests
    // compare it with 0.
    size_t TapsOnOwner() const {
        return Recorder::Of(WM_LBUTTONDOWN).size() + Recorder::Of(WM_LBUTTONUP).size();
    }

    // The order of these members matters: they are built from the top and destroyed from the
    // bottom, so the bar goes first, then the recorder, and the platform they run on last.
    HeadlessPlatform device;
    Recorder rec;
    HWND owner = nullptr;
    std::unique_ptr<CCeCommandBar> bar;
};

// BarFixture is not a gtest class itself, so that plain tests and the parameterised ones can both
// add it to the base they need.
class CommandBarTest : public ::testing::Test, public BarFixture {};

// --- The bar -------------------------------------------------------------------

struct Screen {
    // Becomes the end of the test's name, where gtest accepts only letters, digits and
    // underscores.
    const char* name;
    int dpi;
    bool landscape;
};

// gtest finds this by the type of its argument and prints the name when a case fails; without it
// the message would show the struct's raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class CommandBarScreenTest : public ::testing::TestWithParam<Screen>, public BarFixture {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam can already be used
    // here.
    CommandBarScreenTest() : BarFixture(GetParam().dpi, GetParam().landscape) {}
};

TEST_P(CommandBarScreenTest, CoversTheStripInTheShellsGreyWithTheToolbarPicturesCentred) {
    ASSERT_TRUE(Make());
    RunUntilIdle();
    const Device& d = device.plat.device;
    RECT strip = d.CommandBarRect();
    EXPECT_TRUE(SameRect(WindowRect(bar->m_hWnd), strip)) << Describe(WindowRect(bar->m_hWnd));
    EXPECT_EQ(GetWindow(bar->m_hWnd, GW_OWNER), owner);
    EXPECT_TRUE(IsWindowVisible(bar->m_hWnd));

    // Two pixels in from the right end is clear of the buttons. The strip's top row is the dark
    // edge, and the grey runs from the second row to the last.
    EXPECT_EQ(At(POINT{strip.right - 2, strip.top}), BAR_EDGE);
    EXPECT_EQ(At(POINT{strip.right - 2, strip.top + 1}), BAR_GREY);
    EXPECT_EQ(At(POINT{strip.right - 2, strip.bottom - 1}), BAR_GREY);

    // File, Options, Deal from the left, then a gap and the toolbar, all the bar's height.
    ASSERT_EQ(SendMessageW(bar->m_hWnd, TB_BUTTONCOUNT, 0, 0), 5);
    EXPECT_EQ(Button(FILE_BUTTON).left, d.Scale(2));
    // Neighbours touch, except that a gap of 6 at 96 DPI stands before the toolbar's first button,
    // index 3.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Button(i).left, Button(i - 1).right + (i == NEW_BUTTON ? d.Scale(6) : 0)) << i;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Button(i).top, strip.top) << i;
        EXPECT_EQ(Button(i).bottom, strip.bottom) << i;
    }

    // The plus's centre is red; the ring's centre is the pictures' silver, shown as the bar's grey.
    int width = d.Scale(16), height = d.Scale(15);
    // Finds a pixel of a picture from the picture's own top left corner. The picture is centred
    // across the button, but down it only in the rows below the edge line, hence the 1 added to
    // the top: with top 100, bottom 126 and height 15 it starts at (101 + 126 - 15) / 2 = 106.
    auto picture = [&](int button, int x, int y) {
        RECT b = Button(button);
        return At(
            POINT{(b.left + b.right - width) / 2 + x, (b.top + 1 + b.bottom - height) / 2 + y});
    };
    // At 96 DPI the picture is 16 x 15, so this is its pixel (7, 7).
    EXPECT_EQ(picture(NEW_BUTTON, width / 2 - 1, height / 2), RED);
    EXPECT_EQ(picture(HELP_BUTTON, width / 2 - 1, height / 2), BAR_GREY);
    EXPECT_EQ(picture(HELP_BUTTON, d.Scale(3), height / 2), BLUE);
    // One column left of the picture, still on the button: a picture drawn too wide or too far
    // left would show here.
    EXPECT_EQ(picture(HELP_BUTTON, -1, 0), BAR_GREY) << "beside the picture";
}

TEST_P(CommandBarScreenTest, MenuOpensJustAboveItsButtonAndAtLeastAsWide) {
    ASSERT_TRUE(Make());
    RECT strip = device.plat.device.CommandBarRect();
    // The second tap on the button, at the end of the loop, shuts the menu. Were it left open, the
    // tap on Options would only close File's menu and open nothing.
    for (int button : {FILE_BUTTON, OPTIONS_BUTTON}) {
        Tap(Centre(Button(button)));
        ASSERT_NE(Menu(), nullptr) << button;
        RECT menu = WindowRect(Menu());
        EXPECT_EQ(menu.bottom, strip.top) << button;
        EXPECT_EQ(menu.left, Button(button).left) << button;
        EXPECT_GE(menu.right - menu.left, Button(button).right - Button(button).left) << button;
        // The menu grows upwards from the bar and must stop short of the navigation bar at the
        // top.
        EXPECT_GE(menu.top, device.plat.device.NavBarRect().bottom) << button;

        // Its rows: text items of 18 to 20 px at 96 DPI, a separator thinner.
        RECT item = Item(0), separator = Item(button == FILE_BUTTON ? 1 : 2);
        // The separator is item 1 in File and item 2 in Options. The limits are scaled with the
        // screen, so the same test holds at both densities.
        EXPECT_GE(item.bottom - item.top, device.plat.device.Scale(18)) << button;
        EXPECT_LE(item.bottom - item.top, device.plat.device.Scale(20)) << button;
        EXPECT_LT(separator.bottom - separator.top, item.bottom - item.top) << button;
        // One pixel in from the row's corner is background, clear of the text.
        EXPECT_EQ(At(POINT{item.left + 1, item.top + 1}), WHITE) << button;
        Tap(Centre(Button(button)));
        EXPECT_EQ(Menu(), nullptr) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CommandBarScreenTest,
                         ::testing::Values(Screen{"Portrait96", 96, false},
                                           Screen{"Portrait192", 192, false},
                                           Screen{"Landscape96", 96, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandBarTest, LabelsComeFromTheStringTableNotTheMenusTitles) {
    ASSERT_TRUE(Make());
    RunUntilIdle();
    const std::pair<UINT, std::wstring> labels[] = {
        {ID_FILE_MENU, L"File"}, {ID_OPTIONS_MENU, L"Options"}, {ID_DEAL, L"Deal"}};
    // TB_GETBUTTONTEXTW goes by command id, not by index, and returns the length without the
    // closing null: 4 for File.
    for (const auto& [command, label] : labels) {
        wchar_t text[32] = L"";
        EXPECT_EQ(
            SendMessageW(bar->m_hWnd, TB_GETBUTTONTEXTW, command, reinterpret_cast<LPARAM>(text)),
            static_cast<LRESULT>(label.size()));
        EXPECT_EQ(std::wstring(text), label);
    }
    // The labels are drawn: dark text on the grey.
    for (int button : {FILE_BUTTON, OPTIONS_BUTTON, DEAL_BUTTON}) {
        RECT b = Button(button);
        // Counts pixels whose red is below 100. Neither the bar's grey, at 214, nor the edge line,
        // at 128, can add to it, so more than 10 means that text was drawn.
        int dark = 0;
        for (int y = b.top + 1; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                dark += GetRValue(At(POINT{x, y})) < 100;
        EXPECT_GT(dark, 10) << button;
    }
}

TEST_F(CommandBarTest, TheOwnerKeepsTheCaptionTheOkAndTheKeys) {
    SetWindowLongW(owner, GWL_EXSTYLE, WS_EX_CAPTIONOKBTN);
    ASSERT_TRUE(Make());
    Tap(Centre(Button(FILE_BUTTON)));
    ASSERT_NE(Menu(), nullptr);
    // Opening the menu must not activate the bar or the menu, or the caption would change and the
    // keys would go elsewhere.
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(device.backend.Title(), "Owner");

    // The menu is still open here, and Enter nevertheless goes to the owner and not to the menu.
    PlatInputKey(VK_RETURN, true);
    RunUntilIdle();
    ASSERT_EQ(Recorder::Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Recorder::Of(WM_KEYDOWN)[0].hwnd, owner);

    // The caption's ok is outside the menu too: the tap closes the menu and does nothing else.
    Tap(Centre(PlatShellOkButton()));
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(Commands().empty());
    // The same tap again, now with no menu to close, reaches the button and sends IDOK. So it was
    // the open menu that took the first one.
    Tap(Centre(PlatShellOkButton()));
    EXPECT_EQ(Commands(), std::vector<UINT>{IDOK});
}

// --- Taps ----------------------------------------------------------------------

enum class Where { Button, Item, WorkArea };
// The index is that of a button on the bar or of an item in the open menu. A tap on the work area
// has no use for it and leaves it 0.
struct Step {
    Where where;
    int index = 0;
};
struct TapCase {
    const char* name;
    std::vector<Step> taps;
    // In the order they are sent, and complete: one command too many fails the case as well.
    std::vector<UINT> commands;
    bool menuOpen; // after the taps
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs each case under both deliveries, since a menu must behave alike whether or not the lift is
// queued before it opens.
class CommandBarTapTest
    : public ::testing::TestWithParam<std::tuple<TapCase, BarFixture::Delivery>>,
      public BarFixture {};

TEST_P(CommandBarTapTest, SendsTheOwnerWhatTheTapsChose) {
    ASSERT_TRUE(Make());
    RunUntilIdle();
    // Leaves out what the owner received while the bar was made, so that the checks below see the
    // taps' messages alone.
    Recorder::Log().clear();
    const auto& [c, delivery] = GetParam();
    // Each target is looked up when its step comes, not beforehand: an item has a place only once
    // an earlier step has opened its menu.
    for (const Step& step : c.taps) {
        if (step.where == Where::Button)
            Tap(Centre(Button(step.index)), delivery);
        else if (step.where == Where::Item)
            Tap(Centre(Item(step.index)), delivery);
        else
            Tap(Centre(device.plat.device.WorkArea()), delivery);
    }
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(Menu() != nullptr, c.menuOpen);
    EXPECT_EQ(TapsOnOwner(), 0u) << "the bar and its menus keep their taps";
    EXPECT_TRUE(IsWindowEnabled(owner));
    // An open menu holds the capture, which is how it gets the taps outside it. If it kept the
    // capture after closing, the next tap would go to the wrong window.
    EXPECT_EQ(GetCapture(), c.menuOpen ? Menu() : nullptr);
}

// While a menu is open, a tap anywhere outside it is spent on closing it. File then Options
// therefore ends with no menu at all, and a third tap would be needed to open Options. Separators
// and greyed items lie inside the menu, so a tap on them leaves it open.
INSTANTIATE_TEST_SUITE_P(
    Taps, CommandBarTapTest,
    ::testing::Combine(
        ::testing::Values(
            TapCase{"FileOpensItsMenu", {{Where::Button, FILE_BUTTON}}, {}, true},
            TapCase{
                "FileNew", {{Where::Button, FILE_BUTTON}, {Where::Item, 0}}, {ID_FILE_NEW}, false},
            TapCase{"FileExit",
                    {{Where::Button, FILE_BUTTON}, {Where::Item, 2}},
                    {ID_FILE_EXIT},
                    false},
            TapCase{"OptionsHelp",
                    {{Where::Button, OPTIONS_BUTTON}, {Where::Item, 3}},
                    {ID_HELP},
                    false},
            TapCase{
                "SeparatorDoesNothing", {{Where::Button, FILE_BUTTON}, {Where::Item, 1}}, {}, true},
            TapCase{"GreyedItemDoesNothing",
                    {{Where::Button, OPTIONS_BUTTON}, {Where::Item, 1}},
                    {},
                    true},
            TapCase{
                "TapOutsideCloses", {{Where::Button, FILE_BUTTON}, {Where::WorkArea}}, {}, false},
            TapCase{"SameButtonAgainCloses",
                    {{Where::Button, FILE_BUTTON}, {Where::Button, FILE_BUTTON}},
                    {},
                    false},
            TapCase{"OtherMenuButtonOnlyCloses",
                    {{Where::Button, FILE_BUTTON}, {Where::Button, OPTIONS_BUTTON}},
                    {},
                    false},
            TapCase{"ToolbarButtonWhileOpenOnlyCloses",
                    {{Where::Button, FILE_BUTTON}, {Where::Button, NEW_BUTTON}},
                    {},
                    false},
            TapCase{"ReopensAfterClosing",
                    {{Where::Button, FILE_BUTTON},
                     {Where::WorkArea},
                     {Where::Button, OPTIONS_BUTTON},
                     {Where::Item, 4}},
                    {32809},
                    false},
            TapCase{"DealSendsItsCommand", {{Where::Button, DEAL_BUTTON}}, {ID_DEAL}, false},
            TapCase{"ToolbarNewAndHelp",
                    {{Where::Button, NEW_BUTTON}, {Where::Button, HELP_BUTTON}},
                    {ID_FILE_NEW, ID_HELP},
                    false}),
        ::testing::Values(BarFixture::Delivery::OneByOne, BarFixture::Delivery::Together)),
    [](const auto& info) {
        // The suffix keeps the two runs of one case apart, as gtest wants each test's name to be
        // unique.
        bool together = std::get<1>(info.param) == BarFixture::Delivery::Together;
        return std::string(std::get<0>(info.param).name) + (together ? "_Together" : "_OneByOne");
    });

TEST_F(CommandBarTest, TheItemUnderTheStylusIsHighlightedUntilItLifts) {
    ASSERT_TRUE(Make());
    Tap(Centre(Button(FILE_BUTTON)));
    // Reads the row's background at its corner; Item is asked again each time, for the menu open
    // at that moment.
    auto shade = [&](int item) {
        RECT r = Item(item);
        return At(POINT{r.left + 1, r.top + 1});
    };
    EXPECT_EQ(shade(0), WHITE);
    Pointer(PointerAction::Down, Centre(Item(0)));
    EXPECT_EQ(shade(0), PLAT_MENU_SELECTION);
    EXPECT_EQ(shade(2), WHITE);
    Pointer(PointerAction::Move, Centre(Item(2)));
    EXPECT_EQ(shade(0), WHITE);
    EXPECT_EQ(shade(2), PLAT_MENU_SELECTION);
    Pointer(PointerAction::Move, Centre(Item(1)));
    EXPECT_EQ(shade(2), WHITE) << "a separator takes no highlight";

    // Lifted off the items: nothing chosen, the menu stays.
    RECT menu = WindowRect(Menu());
    // Just past the menu's right edge. The press began on an item, so lifting here drops the
    // choice and does not count as a tap outside, which would close the menu.
    Pointer(PointerAction::Move, POINT{menu.right + 5, menu.top + 5});
    Pointer(PointerAction::Up, POINT{menu.right + 5, menu.top + 5});
    EXPECT_NE(Menu(), nullptr);
    EXPECT_TRUE(Commands().empty());

    // Pressed on New, lifted on Exit: the single command is Exit's, so the place of the down does
    // not matter.
    Pointer(PointerAction::Down, Centre(Item(0)));
    Pointer(PointerAction::Move, Centre(Item(2)));
    Pointer(PointerAction::Up, Centre(Item(2)));
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_FILE_EXIT}) << "the item where it lifts";
    EXPECT_EQ(Menu(), nullptr);
}

TEST_F(CommandBarTest, SlidingFromTheButtonOntoAnItemChoosesIt) {
    ASSERT_TRUE(Make());
    Pointer(PointerAction::Down, Centre(Button(FILE_BUTTON)));
    ASSERT_NE(Menu(), nullptr) << "the menu opens as the stylus goes down";
    RECT file = Button(FILE_BUTTON);
    EXPECT_EQ(At(POINT{file.left + 1, file.top + 2}), PLAT_MENU_SELECTION)
        << "its button shows it open";
    Pointer(PointerAction::Up, Centre(Button(FILE_BUTTON)));
    EXPECT_NE(Menu(), nullptr) << "lifting on the button leaves it open";

    // The menu is still open from the first part. This tap closes it, so that the next down opens
    // it afresh and the slide is one unbroken hold.
    Tap(Centre(Button(FILE_BUTTON)));
    Pointer(PointerAction::Down, Centre(Button(FILE_BUTTON)));
    Pointer(PointerAction::Move, Centre(Item(0)));
    Pointer(PointerAction::Up, Centre(Item(0)));
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_FILE_NEW});
    EXPECT_EQ(At(POINT{file.left + 1, file.top + 2}), BAR_GREY);
}

TEST_F(CommandBarTest, AToolbarButtonActsOnlyWhenTheStylusLiftsOnIt) {
    ASSERT_TRUE(Make());
    RECT help = Button(HELP_BUTTON);
    // The button's leftmost column at half height, where its frame shows while it is pressed in.
    POINT frame{help.left, Centre(help).y};
    Pointer(PointerAction::Down, Centre(help));
    EXPECT_EQ(At(frame), BAR_EDGE) << "pressed in";
    // Moving off lets the button out, though it still has the capture. That is why the lift over
    // the work area ends the press and does not reach the owner.
    Pointer(PointerAction::Move, Centre(device.plat.device.WorkArea()));
    EXPECT_EQ(At(frame), BAR_GREY) << "out again with the stylus off it";
    Pointer(PointerAction::Up, Centre(device.plat.device.WorkArea()));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(TapsOnOwner(), 0u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CommandBarTest, AnOwnerUnderAModalWindowHasABarThatTakesNoTaps) {
    ASSERT_TRUE(Make());
    // A modal window disables its owner. The bar is a window the owner owns, not its child, so it
    // is not disabled along with it and has to look at the owner's state itself.
    EnableWindow(owner, FALSE);
    Tap(Centre(Button(FILE_BUTTON)));
    Tap(Centre(Button(NEW_BUTTON)));
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(Commands().empty());
}

// An alert that a key brings up while the stylus holds a button or an open
// menu disables the owner under the hold: the press ends there, and what
// the stylus lifts on afterwards sends nothing.
TEST_F(CommandBarTest, AnOwnerDisabledUnderAHeldButtonOrAnOpenMenuGetsNoCommand) {
    ASSERT_TRUE(Make());
    RECT newButton = Button(NEW_BUTTON);
    Pointer(PointerAction::Down, Centre(newButton));
    // The stylus is still down on the button. The press must end now, not at the lift, since by
    // then the owner may be enabled again.
    EnableWindow(owner, FALSE);
    RunUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(At(POINT{newButton.left, Centre(newButton).y}), BAR_GREY) << "no longer pressed in";
    Pointer(PointerAction::Up, Centre(newButton));
    // Enabled again for the second half. The log is not cleared, so the check for no commands at
    // the end covers the held button too.
    EnableWindow(owner, TRUE);

    Tap(Centre(Button(FILE_BUTTON)));
    ASSERT_NE(Menu(), nullptr);
    // Kept now because the menu that can answer for it is about to close. The last tap goes to
    // this spot, where the owner's area lies bare once the menu is gone.
    RECT item = Item(0);
    EnableWindow(owner, FALSE);
    RunUntilIdle();
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    RECT file = Button(FILE_BUTTON);
    EXPECT_EQ(At(POINT{file.left + 1, file.top + 2}), BAR_GREY) << "its button shows it shut";
    Tap(Centre(item));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(TapsOnOwner(), 0u);
}

TEST_F(CommandBarTest, RotationTakesTheBarToTheNewStripAndClosesItsMenu) {
    ASSERT_TRUE(Make());
    Tap(Centre(Button(FILE_BUTTON)));
    ASSERT_NE(Menu(), nullptr);
    PlatInputRotate();
    RunUntilIdle();
    RECT strip = device.plat.device.CommandBarRect();
    // The screen starts in portrait, so the strip's right end moves to the longer side, 320.
    EXPECT_EQ(strip.right, 320);
    EXPECT_TRUE(SameRect(WindowRect(bar->m_hWnd), strip)) << Describe(WindowRect(bar->m_hWnd));
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(At(POINT{strip.right - 2, strip.top + 2}), BAR_GREY);

    // Buttons are looked up again after the turn, so these taps also prove that the bar answers at
    // its new place. The toolbar's Help and the menu's item 3 send the same id, hence two equal
    // commands.
    Tap(Centre(Button(HELP_BUTTON)));
    Tap(Centre(Button(OPTIONS_BUTTON)));
    EXPECT_EQ(WindowRect(Menu()).bottom, strip.top);
    Tap(Centre(Item(3)));
    EXPECT_EQ(Commands(), (std::vector<UINT>{ID_HELP, ID_HELP}));
}

TEST_F(CommandBarTest, AMenuNearTheRightEdgeStaysOnTheScreen) {
    ASSERT_TRUE(Make());
    RECT strip = device.plat.device.CommandBarRect();
    std::vector<MenuItem> items(1);
    items[0].id = 7;
    items[0].text = L"A long item that needs room";
    // A button in the last 20 pixels. Lined up with the button's left side, the menu would run off
    // the screen, so it is pushed back until its right side meets the strip's.
    RECT button{strip.right - 20, strip.top, strip.right, strip.bottom};
    HWND menu = PlatOpenPopupMenu(bar->m_hWnd, items, button, owner);
    ASSERT_NE(menu, nullptr);
    RECT r = WindowRect(menu);
    EXPECT_EQ(r.right, strip.right);
    EXPECT_EQ(r.bottom, strip.top);
    EXPECT_GT(r.right - r.left, 20);
}

// --- Resources and lifetime ----------------------------------------------------------

TEST_F(CommandBarTest, MissingOrBrokenResourcesFailAndLeaveTheBarAsItWas) {
    ASSERT_TRUE(bar->Create(CWnd::FromHandle(owner)));
    ASSERT_TRUE(bar->LoadToolBar(TOOLBAR));
    // Counted after the toolbar is loaded, so its bitmap is part of the baseline. A failed load
    // that kept its own bitmap, or dropped the old one, would change the total.
    GdiCounts before = PlatGdiCounts();
    const struct {
        const char* what;
        UINT menuBar;
        UINT bitmap;
    } menuBars[] = {
        {"no such menu bar", 2099, 0xFFFF},    {"names a missing menu", 2001, 0xFFFF},
        {"pop-up past the end", 2002, 0xFFFF}, {"drops down a plain item", 2003, 0xFFFF},
        {"cut short", 2004, 0xFFFF},           {"missing bitmap", MENUBAR, 2099},
    };
    for (const auto& c : menuBars)
        EXPECT_FALSE(bar->InsertMenuBar(c.menuBar, c.bitmap)) << c.what;
    const struct {
        const char* what;
        UINT toolbar;
    } toolbars[] = {{"no such toolbar", 2099}, {"no bitmap", 2012}, {"too few pictures", 2013}};
    for (const auto& c : toolbars)
        EXPECT_FALSE(bar->LoadToolBar(c.toolbar)) << c.what;
    // The two buttons of the toolbar loaded at the start: no failed call may add any or take them
    // away.
    EXPECT_EQ(SendMessageW(bar->m_hWnd, TB_BUTTONCOUNT, 0, 0), 2);
    EXPECT_EQ(PlatGdiCounts().Total(), before.Total());

    // A bar without a window must refuse both kinds of resource, and Create must refuse a missing
    // owner.
    CCeCommandBar unmade;
    EXPECT_FALSE(unmade.InsertMenuBar(MENUBAR));
    EXPECT_FALSE(unmade.LoadToolBar(TOOLBAR));
    EXPECT_FALSE(unmade.Create(nullptr));
}

TEST_F(CommandBarTest, AMenuBarInsertedAgainReplacesTheFirstAheadOfTheToolbar) {
    ASSERT_TRUE(bar->Create(CWnd::FromHandle(owner)));
    ASSERT_TRUE(bar->LoadToolBar(TOOLBAR));
    ASSERT_TRUE(bar->InsertMenuBar(MENUBAR));
    // Takes the place of the first one's three buttons: 3 + 2 make 5, where adding would give 8.
    // The toolbar was loaded first, yet its New button is still found at index 3, after the menu
    // buttons.
    ASSERT_TRUE(bar->InsertMenuBar(MENUBAR));
    ASSERT_EQ(SendMessageW(bar->m_hWnd, TB_BUTTONCOUNT, 0, 0), 5);
    Tap(Centre(Button(NEW_BUTTON)));
    Tap(Centre(Button(OPTIONS_BUTTON)));
    Tap(Centre(Item(3)));
    EXPECT_EQ(Commands(), (std::vector<UINT>{ID_FILE_NEW, ID_HELP}));
}

// The n-th picture of the bar's button, at (x, y) in it.
COLORREF PictureAt(const BarFixture& f, int button, int width, int height, int x, int y) {
    // The same centring as in the screen test, but with sizes in plain pixels, so it suits the
    // tests that run at 96 DPI.
    RECT b = f.Button(button);
    return f.At(POINT{(b.left + b.right - width) / 2 + x, (b.top + 1 + b.bottom - height) / 2 + y});
}

TEST_F(CommandBarTest, AToolbarSeparatorIsAGapThatDoesNothing) {
    ASSERT_TRUE(bar->Create(CWnd::FromHandle(owner)));
    ASSERT_TRUE(bar->LoadToolBar(2014));
    ASSERT_EQ(SendMessageW(bar->m_hWnd, TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(Button(1).right - Button(1).left, 6);
    // Sends nothing, so the list below holds the one command of the tap on button 2.
    Tap(Centre(Button(1)));
    Tap(Centre(Button(2)));
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_HELP});
    EXPECT_EQ(PictureAt(*this, 2, 16, 15, 3, 7), BLUE) << "the separator takes no picture";
}

TEST_F(CommandBarTest, AMenuBarButtonWithAnImageShowsItsPicture) {
    ASSERT_TRUE(bar->Create(CWnd::FromHandle(owner)));
    // The resource asks for a picture, so it loads only when a bitmap is named with it; the next
    // call gives it the toolbar's.
    EXPECT_FALSE(bar->InsertMenuBar(2005)) << "an image, but no bitmap to take it from";
    ASSERT_TRUE(bar->InsertMenuBar(2005, TOOLBAR));
    RunUntilIdle();
    wchar_t text[8] = L"x";
    EXPECT_EQ(
        SendMessageW(bar->m_hWnd, TB_GETBUTTONTEXTW, ID_FILE_MENU, reinterpret_cast<LPARAM>(text)),
        0);
    // Picture 1 of the square 15 x 15 ones: the ring's left side, not the plus.
    EXPECT_EQ(PictureAt(*this, FILE_BUTTON, 15, 15, 3, 7), BLUE);
    // The middle of the ring, where the silver shows as the bar's grey; the plus would be red
    // here.
    EXPECT_EQ(PictureAt(*this, FILE_BUTTON, 15, 15, 7, 7), BAR_GREY);
    Tap(Centre(Button(FILE_BUTTON)));
    EXPECT_NE(Menu(), nullptr);
}

TEST_F(CommandBarTest, GoesWithItsOwnerAndLeavesNoGdiObjectsBehind) {
    // The owner exists already, so the difference from here on is the bar's alone.
    GdiCounts before = PlatGdiCounts();
    ASSERT_TRUE(Make());
    RunUntilIdle();
    GdiCounts made = PlatGdiCounts();
    EXPECT_EQ(made.bitmaps, before.bitmaps + 1) << "the toolbar's pictures, kept by the bar";
    EXPECT_EQ(made.Total(), before.Total() + 1);

    // A highlight that moves, an item chosen and a toolbar press make the bar and the menu paint
    // in their various states. The total must not have grown afterwards, so whatever the painting
    // creates it must also free.
    Tap(Centre(Button(FILE_BUTTON)));
    Pointer(PointerAction::Down, Centre(Item(0)));
    Pointer(PointerAction::Move, Centre(Item(2)));
    Pointer(PointerAction::Up, Centre(Item(2)));
    Tap(Centre(Button(HELP_BUTTON)));
    EXPECT_EQ(PlatGdiCounts().Total(), made.Total());

    // Kept because the bar's own handle becomes null once its window is destroyed.
    HWND barWindow = bar->m_hWnd;
    Tap(Centre(Button(OPTIONS_BUTTON)));
    HWND menu = Menu();
    // Destroyed with a menu open, the harder case: the owner takes the bar with it, the bar its
    // menu, and the capture and the bitmap are given up on the way.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(barWindow));
    EXPECT_FALSE(IsWindow(menu));
    EXPECT_EQ(bar->m_hWnd, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(PlatGdiCounts().Total(), before.Total());
}

TEST_F(CommandBarTest, DeletingTheBarTakesItsWindowAndLeavesTheOwner) {
    ASSERT_TRUE(Make());
    Tap(Centre(Button(FILE_BUTTON)));
    // Both handles are needed after the object that could give them is deleted.
    HWND barWindow = bar->m_hWnd, menu = Menu();
    bar.reset();
    EXPECT_FALSE(IsWindow(barWindow));
    EXPECT_FALSE(IsWindow(menu));
    EXPECT_TRUE(IsWindow(owner));
    EXPECT_EQ(GetCapture(), nullptr);
}

// --- Keys ------------------------------------------------------------------------

const UINT ACCELERATORS = 2020;

// The system's strings are read once, in the languages of the moment: one
// platform for each language.
TEST(AcceleratorNameTest, KeysAreNamedAsTheMenusShowThemInTheUsersLanguage) {
    // The modifiers are named in the fixed order Ctrl, Shift, Alt. An empty name is the answer for
    // a key that cannot be shown, and the menu then has nothing to put beside the item.
    const struct {
        ACCEL accel;
        const wchar_t* english;
        const wchar_t* german;
    } cases[] = {
        {{FVIRTKEY | FCONTROL, 'N', 1}, L"Ctrl+N", L"Strg+N"},
        {{FVIRTKEY, VK_F2, 1}, L"F2", L"F2"},
        {{FVIRTKEY | FSHIFT, VK_F1 + 11, 1}, L"Shift+F12", L"Umschalt+F12"},
        {{FVIRTKEY | FCONTROL | FSHIFT | FALT, '5', 1},
         L"Ctrl+Shift+Alt+5",
         L"Strg+Umschalt+Alt+5"},
        {{FVIRTKEY | FCONTROL, VK_RETURN, 1}, L"", L""}, // a key without a name here
        {{FCONTROL, 'n', 1}, L"", L""},                  // a character, which no key gives
    };
    for (bool german : {false, true}) {
        // A new platform on each round, with the language set before the first name is asked for,
        // as strings already read would stay in the old language.
        HeadlessPlatform device;
        if (german)
            Plat().languages = {"de_AT"};
        for (const auto& c : cases) {
            const wchar_t* expected = german ? c.german : c.english;
            EXPECT_EQ(PlatAcceleratorName(c.accel), expected) << expected;
        }
    }
}

// A suite of its own, so that the key tests can run on fewer screens than the layout tests while
// sharing their fixture.
class CommandBarKeysTest : public CommandBarScreenTest {};

TEST_P(CommandBarKeysTest, ItemsShowTheFirstKeysOfTheirCommandRightAligned) {
    ASSERT_TRUE(Make());
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCE(ACCELERATORS));
    ASSERT_NE(table, nullptr);
    const COLORREF INK = PLAT_SHELL_TEXT, BACK = PLAT_MENU_BACK;
    // Compares the whole row as it is on the screen with the row these texts and colours should
    // give, so a key name in the wrong place fails as surely as a wrong one.
    auto shows = [this](int item, const std::wstring& text, const std::wstring& keys, COLORREF ink,
                        COLORREF back) {
        const RECT row = Item(item);
        return MenuRowOnScreen(row, [this](int x, int y) {
                   return At(POINT{x, y});
               }) == MenuRowShowing(row, text, keys, ink, back);
    };

    Tap(Centre(Button(FILE_BUTTON)));
    EXPECT_TRUE(shows(0, L"&New", L"", INK, BACK))
        << "no keys before the owner works with its table";
    Tap(Centre(Button(FILE_BUTTON)));

    // WM_NULL matches no accelerator, so the call translates nothing and returns 0. It is made for
    // its side effect: from then on the table is known as the owner's, and a menu opened later
    // shows its keys.
    MSG msg{owner, WM_NULL, 0, 0, 0, POINT{0, 0}};
    EXPECT_EQ(TranslateAcceleratorW(owner, table, &msg), 0);
    Tap(Centre(Button(FILE_BUTTON)));
    EXPECT_TRUE(shows(0, L"&New", L"F2", INK, BACK));
    EXPECT_TRUE(shows(2, L"Exit", L"Ctrl+Q", INK, BACK));
    Pointer(PointerAction::Down, Centre(Item(2)));
    EXPECT_TRUE(shows(2, L"Exit", L"Ctrl+Q", PLAT_MENU_SELECTION_TEXT, PLAT_MENU_SELECTION))
        << "highlighted";
    // Takes the stylus off the menu before it lifts, so that Exit is not chosen. The menu stays
    // open after that, and the tap on File closes it.
    Pointer(PointerAction::Move, POINT{0, 0});
    Pointer(PointerAction::Up, POINT{0, 0});
    Tap(Centre(Button(FILE_BUTTON)));
    EXPECT_EQ(Menu(), nullptr);

    // The class library's help command is F1 beside its item; About has no keys.
    Tap(Centre(Button(OPTIONS_BUTTON)));
    EXPECT_TRUE(shows(3, L"Help", L"F1", INK, BACK));
    EXPECT_TRUE(shows(4, L"About", L"", INK, BACK));
}

INSTANTIATE_TEST_SUITE_P(Screens, CommandBarKeysTest,
                         ::testing::Values(Screen{"Portrait96", 96, false},
                                           Screen{"Portrait192", 192, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandBarTest, KeysWidenAMenuSoItsTextsKeepTheirRoom) {
    ASSERT_TRUE(Make());
    RECT strip = device.plat.device.CommandBarRect();
    // The widest text and the longest keys are in different rows, so the width must come from the
    // two columns together and not from the widest single row.
    std::vector<MenuItem> items(2);
    items[0].id = 7;
    items[0].text = L"Wide enough";
    items[1].id = 8;
    items[1].text = L"Short\tCtrl+Shift+F12";
    // Only 20 wide, so that the texts and not the button decide how wide the menu is.
    RECT button{strip.left, strip.top, strip.left + 20, strip.bottom};
    HWND bare = PlatOpenPopupMenu(bar->m_hWnd, {items[0]}, button, owner);
    ASSERT_NE(bare, nullptr);
    const int bareWidth = WindowRect(bare).right - WindowRect(bare).left;
    DestroyWindow(bare);
    HWND menu = PlatOpenPopupMenu(bar->m_hWnd, items, button, owner);
    ASSERT_NE(menu, nullptr);
    HDC hdc = GetDC(nullptr);
    // The bare menu's width includes 24 of margins, taken off below to leave the text. The gap of
    // 16 and the 8 at the right add 24 again, so the menu grows by just the width of the keys:
    // bare 100 and keys 80 give 100 - 24 + 16 + 80 + 8 = 180.
    const int keys = PlatLabelWidth(hdc, L"Ctrl+Shift+F12");
    ReleaseDC(nullptr, hdc);
    // The widest text, a gap of 16, the keys and 8 on their right.
    EXPECT_EQ(WindowRect(menu).right - WindowRect(menu).left, bareWidth - 24 + 16 + keys + 8);
}

// Keys sent to a pop-up: Up and Down skip what cannot be chosen, round; a
// letter chooses the one item it starts or steps through several.
TEST_F(CommandBarTest, APopupsKeysMoveItsHighlightAndChoose) {
    ASSERT_TRUE(Make());
    auto item = [](UINT id, const wchar_t* text, UINT flags = 0) {
        MenuItem m;
        m.id = id;
        m.text = text;
        m.flags = flags;
        return m;
    };
    // Positions and ids differ: Sort is at index 3 with id 3, but Exit is at index 4 with id 4 and
    // Save at index 0 with id 1. The row with no text is the separator.
    const std::vector<MenuItem> items{
        item(1, L"Save"), item(0, L""),      item(2, L"Grey", MF_GRAYED),
        item(3, L"Sort"), item(4, L"E&xit"), item(5, L"Quit"),
    };
    RECT strip = device.plat.device.CommandBarRect();
    // The highlight is given as an index, the command as an id. Down twice goes to Save at 0, then
    // over the separator at 1 and Grey at 2 to Sort at 3. S three times goes 0, 3, 0, while Q has
    // one match and chooses it at once. With -1 no row is highlighted.
    const struct {
        const char* name;
        std::vector<WPARAM> keys;
        int hot;    // highlighted afterwards, while the pop-up stays
        UINT chose; // or the command chosen, which closes it
    } cases[] = {
        {"Down, the first", {VK_DOWN}, 0, 0},
        {"Up, the last", {VK_UP}, 5, 0},
        {"Down past the separator and the greyed", {VK_DOWN, VK_DOWN}, 3, 0},
        {"Up round", {VK_DOWN, VK_UP}, 5, 0},
        {"Down round", {VK_UP, VK_DOWN}, 0, 0},
        {"Enter with nothing highlighted", {VK_RETURN}, -1, 0},
        {"Enter", {VK_UP, VK_RETURN}, -1, 5},
        {"S twice steps through both", {'S', 'S'}, 3, 0},
        {"S thrice is round", {'S', 'S', 'S'}, 0, 0},
        {"Q, the one it starts", {'Q'}, -1, 5},
        {"X, the mnemonic", {'X'}, -1, 4},
        {"E starts no item with a mnemonic", {'E'}, -1, 0},
        {"G starts only the greyed", {'G'}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder::Log().clear();
        HWND menu = PlatOpenPopupMenu(bar->m_hWnd, items, strip, owner);
        ASSERT_NE(menu, nullptr);
        RunUntilIdle();
        // Sent straight to the pop-up's window, since keys typed while it is open would go to the
        // active window, the owner.
        for (WPARAM vk : c.keys)
            SendMessageW(menu, WM_KEYDOWN, vk, 0);
        RunUntilIdle();
        EXPECT_EQ(Commands(), c.chose ? std::vector<UINT>{c.chose} : std::vector<UINT>{});
        EXPECT_EQ(IsWindow(menu) != FALSE, c.chose == 0);
        // Looks at the rows only while the pop-up is still there, and at every one of them, so a
        // highlight left behind on an earlier row is found too.
        for (int i = 0; c.chose == 0 && i < static_cast<int>(items.size()); ++i) {
            RECT row{};
            PlatPopupMenuItemRect(menu, i, row);
            EXPECT_EQ(At(POINT{row.left + 1, row.top + 1}) == PLAT_MENU_SELECTION, i == c.hot) << i;
        }
        // A case that chose nothing leaves its pop-up open; it must go before the next one opens.
        if (IsWindow(menu))
            DestroyWindow(menu);
    }
}

// The bar taken by the keyboard: a button that opens no pop-up sends its
// command by Enter or its letter, and the pop-up's items skip the greyed.
TEST_F(CommandBarTest, TheKeyboardSendsTheCommandOfAButtonWithoutAPopup) {
    ASSERT_TRUE(Make());
    // The walk starts at File. Right twice passes Options to Deal; Left once goes round to Deal,
    // so the toolbar's buttons are not part of it. In the last case Down opens Options, and Left
    // moves on to File with its menu open, where Enter takes New without another Down.
    const struct {
        const char* name;
        std::vector<UINT> keys;
        UINT command;
    } cases[] = {
        {"Right, Right, Enter", {VK_RIGHT, VK_RIGHT, VK_RETURN}, ID_DEAL},
        {"Left, Down does nothing, Enter", {VK_LEFT, VK_DOWN, VK_RETURN}, ID_DEAL},
        {"D", {'D'}, ID_DEAL},
        {"O, Down, Enter: Help past Sound", {'O', VK_DOWN, VK_RETURN}, ID_HELP},
        {"N, the mnemonic of &New, in File", {VK_DOWN, 'N'}, ID_FILE_NEW},
        {"Right, Down, Left and Enter: New", {VK_RIGHT, VK_DOWN, VK_LEFT, VK_RETURN}, ID_FILE_NEW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder::Log().clear();
        // The script must hold the keys before the call below takes the bar, since the call reads
        // them from it.
        for (UINT vk : c.keys)
            device.backend.Key(vk);
        EXPECT_TRUE(PlatCommandBarKeyMenu(owner, 0));
        RunUntilIdle();
        EXPECT_EQ(Commands(), std::vector<UINT>{c.command});
        // However the command was sent, the bar is let go afterwards: no menu remains and the Deal
        // button is grey again.
        EXPECT_EQ(Menu(), nullptr);
        EXPECT_EQ(At(POINT{Button(DEAL_BUTTON).left + 1, Button(DEAL_BUTTON).top + 2}), BAR_GREY);
    }
    // The second argument is the letter that takes the bar, with 0 for none. Refused here, the
    // call reads no keys, and the same goes for a disabled owner.
    EXPECT_FALSE(PlatCommandBarKeyMenu(owner, L'z')) << "no button starts with it";
    EnableWindow(owner, FALSE);
    EXPECT_FALSE(PlatCommandBarKeyMenu(owner, 0)) << "under a modal window";
    // No scripted key may be left over: the cases above used up just the keys they were given.
    EXPECT_TRUE(device.backend.ScriptDone());
}

} // namespace
