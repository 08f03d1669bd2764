// The desktop window's arithmetic: the zoom and centring for a window's size,
// window pixels back to device pixels through the margin, where a first
// window opens, and the density, orientation and zoom chosen at start for
// displays from a netbook's to a large monitor's.
#include "platform/backends/sdl/WindowFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace window_fit;

namespace {

TEST(WindowFitTest, ScreenTakesTheLargestZoomThatFitsCentred) {
    struct Case {
        const char* name;
        Size window;
        int zoom, x, y;
    } cases[] = {
        {"exactly zoom 1", {240, 320}, 1, 0, 0},
        {"one pixel short of zoom 2", {479, 640}, 1, 119, 160},
        {"zoom 2 with room below", {480, 700}, 2, 0, 30},
        {"wide window: height decides", {1000, 700}, 2, 260, 30},
        {"odd margin rounds left", {481, 640}, 2, 0, 0},
        {"smaller than zoom 1: top left shown", {100, 100}, 1, 0, 0},
        {"beyond zoom 8", {5000, 5000}, 8, 1540, 1220},
    };
    for (const Case& c : cases) {
        Placement p = PlaceScreen(Size{240, 320}, c.window);
        EXPECT_EQ(p.zoom, c.zoom) << c.name;
        EXPECT_EQ(p.x, c.x) << c.name;
        EXPECT_EQ(p.y, c.y) << c.name;
    }
}

TEST(WindowFitTest, WindowPixelsMapThroughTheOffsetAndZoom) {
    // Zoom 2, the picture's top left at (10, 30): 480 x 640 window pixels.
    const Placement p{2, 10, 30};
    const Size screen{240, 320};
    struct Case {
        int windowX, deviceX;
    } cases[] = {{10, 0}, {11, 0}, {12, 1}, {9, -1}, {8, -1}, {7, -2}, {489, 239}, {490, 240}};
    for (const Case& c : cases)
        EXPECT_EQ(DeviceCoord(c.windowX, p.x, p.zoom), c.deviceX) << "window x " << c.windowX;

    EXPECT_TRUE(OnScreen(p, screen, 10, 30));
    EXPECT_TRUE(OnScreen(p, screen, 489, 669));
    EXPECT_FALSE(OnScreen(p, screen, 9, 100)) << "left margin";
    EXPECT_FALSE(OnScreen(p, screen, 100, 29)) << "top margin";
    EXPECT_FALSE(OnScreen(p, screen, 490, 100)) << "right margin";
    EXPECT_FALSE(OnScreen(p, screen, 100, 670)) << "bottom margin";
}

TEST(WindowFitTest, FirstWindowIsCentredWithItsFrameInsideTheUsableArea) {
    struct Case {
        const char* name;
        Area usable;
        Size window;
        int x, y;
    } cases[] = {
        {"room all round", {0, 0, 1280, 1024}, {480, 640}, 396, 172},
        {"under a top panel", {0, 27, 1024, 573}, {640, 480}, 188, 53},
        {"second display", {1280, 0, 1920, 1080}, {480, 640}, 1996, 200},
        {"taller than the area", {0, 27, 1024, 573}, {480, 640}, 268, 27},
    };
    for (const Case& c : cases) {
        Area a = CentredWindow(c.usable, c.window);
        EXPECT_EQ(a.x, c.x) << c.name;
        EXPECT_EQ(a.y, c.y) << c.name;
        EXPECT_GE(a.x, c.usable.x) << c.name;
        EXPECT_GE(a.y, c.usable.y) << c.name;
    }
}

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

TEST(WindowFitTest, StartChoosesWhatFitsAndKeepsWhatWasGiven) {
    struct Case {
        const char* name;
        Area usable;
        DeviceOptions given;
        int dpi;
        bool landscape;
        int zoom, loweredFrom;
    } cases[] = {
        {"1280x1024: 192 DPI upright", {0, 0, 1280, 1024}, {}, 192, false, 1, 0},
        {"1920x1080: 192 DPI upright", {0, 0, 1920, 1080}, {}, 192, false, 1, 0},
        {"3840x2160: 192 DPI at zoom 2", {0, 0, 3840, 2160}, {}, 192, false, 2, 0},
        {"1024x768: 192 DPI upright", {0, 0, 1024, 768}, {}, 192, false, 1, 0},
        {"1024x600: 192 DPI on its side", {0, 0, 1024, 600}, {}, 192, true, 1, 0},
        {"800x480: 96 DPI upright", {0, 0, 800, 480}, {}, 96, false, 1, 0},
        {"320x240: nothing fits, the smallest", {0, 0, 320, 240}, {}, 96, false, 1, 0},
        {"96 DPI given on 1280x1024", {0, 0, 1280, 1024}, Given(96, 0, 0), 96, false, 2, 0},
        {"portrait given on 1024x600", {0, 0, 1024, 600}, Given(0, PORTRAIT, 0), 96, false, 1, 0},
        {"landscape given on 1024x600", {0, 0, 1024, 600}, Given(0, LANDSCAPE, 0), 192, true, 1, 0},
        {"192 DPI given on 800x480", {0, 0, 800, 480}, Given(192, 0, 0), 192, false, 1, 0},
        {"zoom 3 that fits is kept", {0, 0, 1280, 1024}, Given(96, 0, 3), 96, false, 3, 0},
        {"zoom 3 lowered on 1024x600", {0, 0, 1024, 600}, Given(96, 0, 3), 96, false, 1, 3},
        {"zoom 8 lowered on 1280x1024", {0, 0, 1280, 1024}, Given(0, 0, 8), 192, false, 1, 8},
        {"zoom 2 given on a small screen", {0, 0, 1024, 600}, Given(0, 0, 2), 192, true, 1, 2},
    };
    for (const Case& c : cases) {
        StartFit fit = ChooseStart(c.given, c.usable);
        EXPECT_EQ(fit.dpi, c.dpi) << c.name;
        EXPECT_EQ(fit.landscape, c.landscape) << c.name;
        EXPECT_EQ(fit.zoom, c.zoom) << c.name;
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
