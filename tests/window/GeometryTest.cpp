// The board's geometry on the densities the handheld came in: where piles,
// cards, the hand card and the label land, which pile a tap chooses, and when
// the screen's density is read. Expected pixels are worked out by hand from
// the 96-DPI layout, rounding halves away from zero.
#include "window/Geometry.h"

#include "platform/Win32.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Device.h"
#include "platform/core/Platform.h"
#include "tests/window/ScreenDensity.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

const int DENSITIES[] = {96, 128, 131, 144, 192};

// A handheld of one density and orientation, current while it lives.
struct Handheld {
    Handheld(int dpi, bool landscape) : plat(DeviceOptions{dpi, landscape, 1}, backend) {}
    HeadlessBackend backend;
    PlatformContext plat;
};

std::vector<int> Edges(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}
std::vector<int> Of(const Place& p) {
    return {p.x, p.y, p.cx, p.cy};
}

struct Expected {
    int dpi;
    bool landscape;
    std::vector<int> values;
};

// The density globals belong to the whole process, so every test starts with them unread.
class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override { ForgetScreenDensity(); }
    void TearDown() override { ForgetScreenDensity(); }

    // A new handheld whose density the game has read, as at its start.
    void Open(int dpi, bool landscape) {
        device.reset();
        ForgetScreenDensity();
        device.emplace(dpi, landscape);
        InitDpiScaling();
    }

    // Measures one shape on a fresh handheld for each case.
    void ExpectAt(const char* what, const std::function<std::vector<int>()>& measure,
                  const std::vector<Expected>& cases) {
        for (const Expected& c : cases) {
            Open(c.dpi, c.landscape);
            EXPECT_EQ(measure(), c.values)
                << what << " at " << c.dpi << " DPI" << (c.landscape ? ", landscape" : "");
        }
    }

    std::optional<Handheld> device;
};

TEST_F(GeometryTest, PilesAndTheirCards) {
    ExpectAt("pile outline 0", [] { return Edges(PileOutlineRect(0)); },
             {{96, false, {7, 20, 52, 130}},
              {128, false, {9, 27, 69, 173}},
              {192, false, {14, 40, 104, 260}}});
    ExpectAt("pile outline 4", [] { return Edges(PileOutlineRect(4)); },
             {{96, false, {187, 20, 232, 130}},
              {144, false, {281, 30, 348, 195}},
              {192, true, {374, 40, 464, 260}}});
    // At 131 DPI a card's scaled origin plus its scaled width passes the area's scaled edge.
    ExpectAt("pile area 1", [] { return Edges(PileAreaRect(1)); },
             {{96, false, {60, 25, 89, 126}}, {131, false, {82, 34, 121, 172}}});
    ExpectAt("pile area 4", [] { return Edges(PileAreaRect(4)); },
             {{96, false, {195, 25, 224, 126}}, {192, false, {390, 50, 448, 252}}});
    ExpectAt("card slot 0,0", [] { return Of(CardSlotRect(0, 0)); },
             {{96, false, {15, 25, 29, 41}}, {128, false, {20, 33, 39, 55}}});
    ExpectAt("card slot 1,0", [] { return Of(CardSlotRect(1, 0)); },
             {{131, false, {82, 34, 40, 56}}});
    ExpectAt("card slot 1,2", [] { return Of(CardSlotRect(1, 2)); },
             {{131, false, {82, 67, 40, 56}}, {144, true, {90, 74, 44, 62}}});
    ExpectAt("card slot 4,3", [] { return Of(CardSlotRect(4, 3)); },
             {{96, false, {195, 61, 29, 41}}, {192, false, {390, 122, 58, 82}}});
}

TEST_F(GeometryTest, HandCardBesideThePilesOnlyOnAWideScreen) {
    ExpectAt("hand card", [] { return Of(HandCardRect()); },
             {{96, false, {105, 200, 29, 41}},
              {96, true, {265, 40, 29, 41}},
              {128, true, {353, 53, 39, 55}},
              {131, true, {362, 55, 40, 56}},
              {144, false, {158, 300, 44, 62}},
              {192, false, {210, 400, 58, 82}},
              {192, true, {530, 80, 58, 82}}});
    ExpectAt("hand area", [] { return Edges(HandAreaRect()); },
             {{96, false, {105, 200, 134, 241}},
              {96, true, {265, 40, 294, 81}},
              {128, false, {140, 267, 179, 321}},
              {131, true, {362, 55, 401, 111}},
              {192, true, {530, 80, 588, 162}}});
}

// The label follows the client size it is given, not the screen; square counts as wide.
TEST_F(GeometryTest, LabelFollowsTheClientShape) {
    ExpectAt("label, tall client", [] { return Of(NextCardLabelRect(240, 268)); },
             {{96, false, {92, 180, 60, 20}}, {96, true, {92, 180, 60, 20}}});
    ExpectAt("label, square client", [] { return Of(NextCardLabelRect(300, 300)); },
             {{96, false, {250, 20, 60, 20}}, {131, false, {341, 27, 82, 27}}});
    ExpectAt("label, wide client", [] { return Of(NextCardLabelRect(320, 188)); },
             {{96, false, {250, 20, 60, 20}}, {192, true, {500, 40, 120, 40}}});
    ExpectAt("label, tall client", [] { return Of(NextCardLabelRect(480, 536)); },
             {{131, false, {126, 246, 82, 27}}, {192, false, {184, 360, 120, 40}}});
}

TEST_F(GeometryTest, ScalingRoundsHalvesAwayFromZero) {
    Open(144, false);
    EXPECT_EQ(ScaleX(1), 2);
    EXPECT_EQ(ScaleX(-1), -2);
    EXPECT_EQ(ScaleX(3), 5);
    EXPECT_EQ(ScaleX(-3), -5);
    EXPECT_EQ(ScaleX(0), 0);

    // lround rounds halves away from zero too; v * dpi / 96 is exact at every half.
    for (int dpi : DENSITIES) {
        Open(dpi, false);
        for (int v = -1000; v <= 1000; ++v) {
            long want = std::lround(v * dpi / 96.0);
            ASSERT_EQ(ScaleX(v), want) << "ScaleX(" << v << ") at " << dpi << " DPI";
            ASSERT_EQ(ScaleY(v), want) << "ScaleY(" << v << ") at " << dpi << " DPI";
        }
    }
}

TEST_F(GeometryTest, EachAxisScalesByItsOwnDensity) {
    g_nDpiX = 192;
    g_nDpiY = 96;
    EXPECT_EQ(ScaleX(10), 20);
    EXPECT_EQ(ScaleY(10), 10);
    EXPECT_TRUE(IsHighDpi()) << "only the across density decides";

    g_nDpiX = 96;
    g_nDpiY = 192;
    EXPECT_EQ(ScaleX(10), 10);
    EXPECT_EQ(ScaleY(10), 20);
    EXPECT_FALSE(IsHighDpi());
}

// Kept from the handheld: its 32-bit arithmetic wraps far beyond any screen.
// The sanitizer build shows this is done without overflowing.
TEST_F(GeometryTest, ValuesFarOffScreenWrapAsOnTheHandheld) {
    Open(192, false);
    EXPECT_EQ(ScaleX(INT_MAX), -1);
    EXPECT_EQ(ScaleX(INT_MIN), 0);
    EXPECT_EQ(ScaleY(INT_MIN + 1), 1);
}

TEST_F(GeometryTest, OnlyDoubleDensityIsHighDpi) {
    for (int dpi : {96, 128, 131, 144, 191, 193, 288, 192}) {
        Open(dpi, false);
        EXPECT_EQ(IsHighDpi(), dpi == 192) << dpi << " DPI";
    }
}

TEST_F(GeometryTest, NothingHasASizeBeforeTheDensityIsRead) {
    Handheld handheld(192, true);
    EXPECT_EQ(ScaleX(100), 0);
    EXPECT_EQ(ScaleY(-100), 0);
    EXPECT_EQ(Edges(PileOutlineRect(2)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Edges(PileAreaRect(2)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Of(CardSlotRect(4, 3)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Of(HandCardRect()), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Edges(HandAreaRect()), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Of(NextCardLabelRect(480, 536)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(IsHighDpi());
    EXPECT_FALSE(IsInTapRow(0));
    EXPECT_EQ(PileFromTapX(0), -1);
}

TEST_F(GeometryTest, DensityIsReadOnce) {
    Open(192, false);
    device.reset();
    device.emplace(96, false);
    InitDpiScaling();
    EXPECT_EQ(g_nDpiX, 192) << "a later device does not change what was read";
    EXPECT_EQ(g_nDpiY, 192);
    EXPECT_EQ(ScaleX(10), 20);

    // A screen that reported nothing across is read again, both ways.
    g_nDpiX = 0;
    g_nDpiY = 7;
    InitDpiScaling();
    EXPECT_EQ(g_nDpiX, 96);
    EXPECT_EQ(g_nDpiY, 96);
}

struct TapCase {
    int dpi;
    int bandEnds[5]; // the first x right of each pile's band
    int rowEnd;      // the first y below the tap row
};

TEST_F(GeometryTest, TapsChooseThePileOfTheirBand) {
    const TapCase cases[] = {
        {96, {52, 97, 142, 187, 232}, 120},    {128, {69, 129, 189, 249, 309}, 160},
        {131, {71, 132, 194, 255, 317}, 164},  {144, {78, 146, 213, 281, 348}, 180},
        {192, {104, 194, 284, 374, 464}, 240},
    };
    for (const TapCase& c : cases) {
        Open(c.dpi, false);
        for (int x = -3; x <= c.bandEnds[4] + 3; ++x) {
            int want = -1;
            for (int k = 4; k >= 0 && x >= 0; --k) {
                if (x < c.bandEnds[k])
                    want = k;
            }
            ASSERT_EQ(PileFromTapX(x), want) << "x " << x << " at " << c.dpi << " DPI";
        }
        for (int y = -3; y <= c.rowEnd + 3; ++y)
            ASSERT_EQ(IsInTapRow(y), y < c.rowEnd) << "y " << y << " at " << c.dpi << " DPI";
    }
}

TEST_F(GeometryTest, HandFollowsTheScreenAsItTurns) {
    Open(96, false);
    EXPECT_FALSE(IsLandscapeScreen());
    EXPECT_EQ(Of(HandCardRect()), (std::vector<int>{105, 200, 29, 41}));

    Plat().device.Rotate();
    EXPECT_TRUE(IsLandscapeScreen());
    EXPECT_EQ(Of(HandCardRect()), (std::vector<int>{265, 40, 29, 41}));
    EXPECT_EQ(Edges(HandAreaRect()), (std::vector<int>{265, 40, 294, 81}));

    Plat().device.Rotate();
    EXPECT_FALSE(IsLandscapeScreen());
    EXPECT_EQ(Edges(HandAreaRect()), (std::vector<int>{105, 200, 134, 241}));
}

// A square screen is no wider than it is high, so the hand card keeps its portrait place.
TEST_F(GeometryTest, SquareScreenCountsAsPortrait) {
    HeadlessBackend backend;
    PlatformContext plat(DeviceOptions{96, true, 1, true}, backend);
    InitDpiScaling();
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_FALSE(IsLandscapeScreen());
    EXPECT_EQ(Of(HandCardRect()), (std::vector<int>{105, 200, 29, 41}));
    EXPECT_EQ(Edges(HandAreaRect()), (std::vector<int>{105, 200, 134, 241}));
}

} // namespace
