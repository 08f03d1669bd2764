// The fit of the device screen to its room: the rule's picture for rooms
// from a small phone's to a large monitor's, room pixels back to device
// pixels at fractional scales, a window kept inside its display, and the
// density, orientation and first window chosen at start.
#include "platform/backends/sdl/WindowFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace window_fit;

namespace {

// Checks the fitting rules against tables of named, worked cases and one sweep over many room
// sizes. The first three tests take a screen and a room, get a picture or its placement, and turn
// room pixels back into device pixels through that placement. The later ones set a framed window
// inside a display, then let the start choice settle density, orientation and window together. The
// last test reads an argument list for the flags that tell a given option from a default, which
// the start choice depends on.
const Borders NO_BORDERS{0, 0, 0, 0};

// The share of the room's limiting side the picture fills, in per cent.
double FilledPercent(Size picture, Size room) {
    // The larger share belongs to the side that stops the picture from growing; the other may be
    // much emptier. 480 x 640 in 600 x 711 gives 80 and 90.01 per cent, so the answer is 90.01.
    // Neither side of the room may be zero.
    return 100.0 * std::max(static_cast<double>(picture.w) / room.w,
                            static_cast<double>(picture.h) / room.h);
}

// A whole zoom is kept while it reaches 90 per cent of the largest picture. In 600 x 711 the
// height limits, and 640 of 711 is 90.01 per cent, so zoom 2 stays. One row more makes it 89.9,
// and the picture becomes 534 x 712, 89/40 of the screen on both sides.
TEST(WindowFitTest, ScreenTakesAWholeZoomNearlyAsLargeAsAnyElseTheLargestFractionalScale) {
    struct Case {
        const char* name;
        Size screen, room;
        // Left-over room is halved and rounded down: 711 - 640 leaves 71 rows, so y is 35.
        int x, y, w, h;
    } cases[] = {
        {"exactly zoom 1", {240, 320}, {240, 320}, 0, 0, 240, 320},
        {"zoom 2 with room below", {240, 320}, {480, 700}, 0, 30, 480, 640},
        {"zoom 2 at 90 % of the largest: whole", {240, 320}, {600, 711}, 60, 35, 480, 640},
        {"zoom 2 below 90 % of it: fractional", {240, 320}, {600, 712}, 33, 0, 534, 712},
        {"one pixel short of zoom 2: 79/40", {240, 320}, {479, 640}, 2, 4, 474, 632},
        {"wide room: height decides", {240, 320}, {1000, 700}, 260, 30, 480, 640},
        {"192 DPI in 1280 x 800", {480, 640}, {1280, 800}, 340, 0, 600, 800},
        {"smaller than the screen: shrunk", {480, 640}, {1016, 560}, 298, 0, 420, 560},
        {"sides with no common block: as large as it gets",
         {250, 333},
         {400, 700},
         0,
         84,
         400,
         532},
        {"beyond zoom 8 the whole zoom goes on", {240, 320}, {5000, 5000}, 700, 100, 3600, 4800},
        {"an empty room shows nothing", {240, 320}, {0, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A fractional picture is not simply the largest of the right shape. In 479 x 640, 477 x
        // 636 would fit too, but needs 159 picture pixels for 80 device pixels; 474 x 632 makes do
        // with 79 for 40. Sides of 250 and 333 share no factor, so there the scale 400 / 250 = 1.6
        // gives 532.8 rows, cut to 532.
        Placement p = PlaceScreen(c.screen, c.room);
        EXPECT_EQ(p, (Placement{c.x, c.y, c.w, c.h}))
            << c.name << ": got " << p.x << "," << p.y << " " << p.w << "x" << p.h;
        // Holds the table itself to the rule: a row whose expected picture sticks out of its room
        // fails here even if the placement matches it.
        EXPECT_LE(p.x + p.w, c.room.w) << c.name;
        EXPECT_LE(p.y + p.h, c.room.h) << c.name;
    }
}

TEST(WindowFitTest, EveryRoomIsFilledToNinetyPerCentAndAFractionalPictureIsMadeOfBlocks) {
    const Size screens[] = {{240, 320}, {320, 240}, {480, 640}, {640, 480}, {360, 480}};
    for (Size screen : screens) {
        // Starting at half the screen's side brings in rooms where the picture has to shrink. The
        // steps 37 and 53 share no factor with the screens' sides, so the rooms are mostly uneven
        // sizes.
        for (int w = screen.w / 2; w <= 4000; w += 37) {
            for (int h = screen.h / 2; h <= 4000; h += 53) {
                Size room{w, h};
                Size picture = FitPicture(screen, room);
                std::string name = std::to_string(screen.w) + "x" + std::to_string(screen.h) +
                                   " in " + std::to_string(w) + "x" + std::to_string(h);
                ASSERT_LE(picture.w, w) << name;
                ASSERT_LE(picture.h, h) << name;
                // Binds fractional pictures as well: keeping to blocks may cost a few pixels, but
                // never so many that the picture falls under the share a whole zoom must reach.
                ASSERT_GE(FilledPercent(picture, room), WHOLE_ZOOM_PERCENT) << name;
                // d device pixels are n picture pixels on both sides: the shape is kept exactly.
                ASSERT_EQ(static_cast<long long>(picture.w) * screen.h,
                          static_cast<long long>(picture.h) * screen.w)
                    << name;
            }
        }
    }
}

// Rounding must go down for negative numbers too. In the 624 x 900 room the picture starts at x 0,
// and the room pixel before it gives -240 / 624. Plain integer division cuts that to 0, a real
// column, while the margin has to come out negative.
TEST(WindowFitTest, EveryRoomPixelOfADevicePixelMapsBackToIt) {
    // Scales 1.3, 1.95, 2.6 and 0.875 of a 96- and a 192-DPI screen, centred in a margin.
    struct Case {
        Size screen, room;
        int w;
    } cases[] = {
        {{240, 320}, {352, 416}, 312},
        {{240, 320}, {500, 624}, 468},
        {{240, 320}, {624, 900}, 624},
        {{480, 640}, {1016, 560}, 420},
    };
    for (const Case& c : cases) {
        Placement p = PlaceScreen(c.screen, c.room);
        // Pins the scale first, 312 / 240 being 1.3. The loop below would pass at another width
        // too, but would then test another scale.
        ASSERT_EQ(p.w, c.w);
        std::string name = std::to_string(c.screen.w) + " shown " + std::to_string(p.w) + " wide";
        // Room pixel r of the picture lies in device pixel floor(r * screen / picture): a
        // pile's every pixel, corners and centre among them, lands on that pile.
        for (int r = 0; r < p.w; ++r) {
            int device = DeviceCoord(p.x + r, p.x, p.w, c.screen.w);
            // These two bounds state the rounding down without dividing. For r = 2 at 312 wide, 2
            // * 240 = 480 lies between 1 * 312 and 2 * 312, so the device pixel must be 1.
            ASSERT_LE(device * p.w, r * c.screen.w) << name << ", pixel " << r;
            ASSERT_GT((device + 1) * p.w, r * c.screen.w) << name << ", pixel " << r;
        }
        // Shrunk, some device pixels lie between room pixels; enlarged, none does.
        if (p.w >= c.screen.w) {
            // At 416 rows for 320, the last row gives 415 * 320 / 416 = 319.2, the last device
            // row. At 560 for 640 it gives 559 * 640 / 560 = 638.9, so row 639 is never reached
            // and the check would fail.
            EXPECT_EQ(DeviceCoord(p.y + p.h - 1, p.y, p.h, c.screen.h), c.screen.h - 1) << name;
        }
        // The margin reaches nothing.
        EXPECT_LT(DeviceCoord(p.x - 1, p.x, p.w, c.screen.w), 0) << name;
        EXPECT_FALSE(OnScreen(p, p.x - 1, p.y)) << name;
        EXPECT_FALSE(OnScreen(p, p.x, p.y + p.h)) << name;
        EXPECT_FALSE(OnScreen(p, p.x + p.w, p.y)) << name;
        // The far edges are exclusive: the last pixel inside is one short of x + w and y + h.
        EXPECT_TRUE(OnScreen(p, p.x + p.w - 1, p.y + p.h - 1)) << name;
    }
}

// Position and size are those of the window without its frame. A centre of 640, 512 puts 480 x 640
// at 400, 192. With the centre at 1200 the left edge would be 960, but the right border allows at
// most 1280 - 5 - 480 = 795.
TEST(WindowFitTest, AWindowKeepsItsCentreWithItsFrameInsideTheUsableArea) {
    const Borders b{30, 5, 5, 5};
    struct Case {
        const char* name;
        Area usable;
        Size window;
        int cx, cy;
        int x, y;
    } cases[] = {
        {"room all round: centre kept", {0, 0, 1280, 1024}, {480, 640}, 640, 512, 400, 192},
        {"pushed off the right edge", {0, 0, 1280, 1024}, {480, 640}, 1200, 512, 795, 192},
        {"pushed above the top panel", {0, 27, 1280, 997}, {480, 640}, 640, 100, 400, 57},
        {"second display", {1280, 0, 1920, 1080}, {480, 640}, 2240, 540, 2000, 220},
        {"taller than the area: top left kept in",
         {0, 27, 1024, 573},
         {480, 640},
         512,
         300,
         272,
         57},
    };
    for (const Case& c : cases) {
        Area a = KeepInside(c.usable, b, c.window, c.cx, c.cy);
        EXPECT_EQ(a, (Area{c.x, c.y, c.window.w, c.window.h}))
            << c.name << ": got " << a.x << "," << a.y;
        // Only left and top are asked of every row. A 640-high window cannot fit an area 573 high,
        // so there the bottom gives way and the top stays at 27 + 30 = 57.
        EXPECT_GE(a.x - b.left, c.usable.x) << c.name;
        EXPECT_GE(a.y - b.top, c.usable.y) << c.name;
    }
}

// A zero leaves that option unsaid. The flags matter because a given value can equal the default:
// portrait asked for must hold on a wide display, where portrait by default may be turned.
DeviceOptions Given(int dpi, int orientation, int zoom) {
    DeviceOptions o;
    if (dpi) {
        o.dpi = dpi;
        o.dpiGiven = true;
    }
    if (orientation) {
        o.landscape = orientation > 0;
        o.orientationGiven = true;
    }
    o.zoom = zoom;
    return o;
}

const int PORTRAIT = -1, LANDSCAPE = 1;

// A desktop's display with a window manager's borders, and a page's viewport.
Display Desktop(int w, int h) {
    // The borders come off the room before anything is fitted: a size too large for 1024 x 600 is
    // held to 1016 x 560.
    return Display{{0, 0, w, h}, TYPICAL_BORDERS, COMFORT_PERCENT};
}
Display Page(int w, int h) {
    return Display{{0, 0, w, h}, NO_BORDERS, 100};
}

// Without a given orientation, 1024 x 600 turns the device, since 640 rows do not fit upright
// while 640 x 480 does on its side. 192 DPI is kept even when shrunk to 375 x 500, but gives way
// to 96 where it would shrink to about half.
TEST(WindowFitTest, StartChoosesTheSharpestDeviceThatFitsAndKeepsWhatWasGiven) {
    struct Case {
        const char* name;
        Display display;
        DeviceOptions given;
        // Zero by zero means no size was asked for. A size asked for need not have the screen's
        // shape, and each side is held to the room on its own.
        Size asked;
        int dpi;
        bool landscape;
        Size window;
        // The zoom that was given, if it could not be kept, else 0. Zoom 3 at 96 DPI needs 960
        // rows and zoom 2 needs 640; with 560 available the window drops to zoom 1 and this reads
        // 3.
        int loweredFrom;
    } cases[] = {
        {"1024x600: 192 DPI on its side", Desktop(1024, 600), {}, {}, 192, true, {640, 480}, 0},
        {"1024x600 upright: shrunk, all of it visible",
         Desktop(1024, 600),
         Given(0, PORTRAIT, 0),
         {},
         192,
         false,
         {375, 500},
         0},
        {"1366x768: 192 DPI at zoom 1", Desktop(1366, 768), {}, {}, 192, false, {480, 640}, 0},
        {"1920x1080: 192 DPI at 1.45", Desktop(1920, 1080), {}, {}, 192, false, {696, 928}, 0},
        {"2560x1440: 192 DPI at zoom 2", Desktop(2560, 1440), {}, {}, 192, false, {960, 1280}, 0},
        {"3840x2160: 192 DPI at zoom 3", Desktop(3840, 2160), {}, {}, 192, false, {1440, 1920}, 0},
        {"800x480: 192 DPI on its side, shrunk",
         Desktop(800, 480),
         {},
         {},
         192,
         true,
         {528, 396},
         0},
        {"320x240 upright: 96 DPI, for 192 would halve",
         Desktop(320, 240),
         Given(0, PORTRAIT, 0),
         {},
         96,
         false,
         {135, 180},
         0},
        {"phone 412x915 @2.625",
         Page(1081, 2401),
         Given(0, PORTRAIT, 0),
         {},
         192,
         false,
         {1080, 1440},
         0},
        {"the phone on its side, address bar shown",
         Page(2401, 934),
         Given(0, LANDSCAPE, 0),
         {},
         192,
         true,
         {1240, 930},
         0},
        {"a page the 96-DPI screen fills at zoom 1",
         Page(250, 330),
         Given(0, PORTRAIT, 0),
         {},
         96,
         false,
         {240, 320},
         0},
        {"96 DPI given on 1280x1024: zoom 3 fits, over 90 %",
         Desktop(1280, 1024),
         Given(96, 0, 0),
         {},
         96,
         false,
         {720, 960},
         0},
        {"192 DPI on 1280x1024: 1.375", Desktop(1280, 1024), {}, {}, 192, false, {660, 880}, 0},
        {"zoom 3 that fits is kept",
         Desktop(1280, 1024),
         Given(96, 0, 3),
         {},
         96,
         false,
         {720, 960},
         0},
        {"zoom 3 lowered on 1024x600",
         Desktop(1024, 600),
         Given(96, 0, 3),
         {},
         96,
         false,
         {240, 320},
         3},
        {"zoom 8 lowered on 1280x1024",
         Desktop(1280, 1024),
         Given(0, 0, 8),
         {},
         192,
         false,
         {480, 640},
         8},
        {"zoom 1 that does not fit: shrunk",
         Desktop(1024, 600),
         Given(192, PORTRAIT, 1),
         {},
         192,
         false,
         {420, 560},
         1},
        {"a size asked for is kept",
         Desktop(1920, 1080),
         {},
         {700, 900},
         192,
         false,
         {700, 900},
         0},
        {"a size from a larger screen is held to this one",
         Desktop(1024, 600),
         {},
         {1500, 1200},
         192,
         true,
         {1016, 560},
         0},
        {"a zoom given wins over a size",
         Desktop(1920, 1080),
         Given(0, 0, 1),
         {700, 900},
         192,
         false,
         {480, 640},
         0},
    };
    for (const Case& c : cases) {
        StartFit fit = ChooseStart(c.given, c.asked, c.display);
        EXPECT_EQ(fit.dpi, c.dpi) << c.name;
        EXPECT_EQ(fit.landscape, c.landscape) << c.name;
        EXPECT_EQ(fit.window, c.window)
            << c.name << ": got " << fit.window.w << "x" << fit.window.h;
        EXPECT_EQ(fit.loweredFrom, c.loweredFrom) << c.name;
    }
}

TEST(WindowFitTest, CommandLineTellsWhatTheUserGave) {
    struct Case {
        std::vector<std::string> args;
        bool dpiGiven, orientationGiven;
    } cases[] = {
        {{}, false, false},
        {{"--dpi=192"}, true, false},
        {{"--portrait"}, false, true},
        {{"--zoom=2", "--landscape", "--dpi", "96"}, true, true},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("zelvane21")};
        // Taken by reference because argv keeps pointers into these strings; a copy would be gone
        // before the parser reads them.
        for (const std::string& a : c.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        DeviceOptions o;
        std::string error;
        std::string line = ::testing::PrintToString(c.args);
        ASSERT_TRUE(ParseDeviceOptions(static_cast<int>(argv.size()), argv.data(), o, error))
            << line;
        EXPECT_EQ(o.dpiGiven, c.dpiGiven) << line;
        EXPECT_EQ(o.orientationGiven, c.orientationGiven) << line;
    }
}

} // namespace
