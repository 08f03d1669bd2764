// GDI on the headless device: objects and handles, selection and counting,
// shapes, copies and clipping probed pixel by pixel, and text placement.
#include "platform/gdi/Gdi.h"
#include "platform/Win32.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Handles.h"
#include "platform/core/Platform.h"
#include "tests/platform/GdiRecords.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const COLORREF GREEN = RGB(0, 128, 0);
const COLORREF DARK_GREEN = RGB(0, 104, 0);
const COLORREF YELLOW = RGB(255, 255, 0);
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF RED = RGB(255, 0, 0);
const COLORREF PAPER = RGB(10, 20, 30);
// A raster operation GDI does not carry out (SRCAND).
const DWORD UNSUPPORTED_ROP = 0x008800C6;

// Remembers what each presentation said had changed.
class RecordingBackend : public HeadlessBackend {
public:
    void Present(SDL_Surface* screen, const RECT& dirty) override {
        presented.push_back(dirty);
        HeadlessBackend::Present(screen, dirty);
    }
    std::vector<RECT> presented;
};

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { Start(96); }
    void TearDown() override {
        EXPECT_EQ(PlatGdiCounts().Total(), m_start.Total()) << "GDI objects were left behind";
    }

    void Start(int dpi, bool landscape = false) {
        plat.reset();
        plat.emplace(DeviceOptions{dpi, landscape, 1}, backend);
        m_start = PlatGdiCounts();
    }

    RecordingBackend backend;
    std::optional<PlatformContext> plat;

private:
    GdiCounts m_start;
};

void Fill(HDC hdc, const RECT& rc, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

// A memory context drawing on a bitmap of its own, painted with one colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF paper = PAPER) : width(width), height(height) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        previous = SelectObject(dc, bitmap);
        Fill(dc, RECT{0, 0, width, height}, paper);
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    const int width, height;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

// A screen context as the window manager makes one; by default over the
// whole screen, as GetDC(NULL) gives.
class ScreenDC {
public:
    explicit ScreenDC(const Region& clip, POINT origin = POINT{0, 0})
        : dc(PlatCreateScreenDC(nullptr, origin, clip)) {}
    ScreenDC() : ScreenDC(Region(Plat().device.ScreenRect())) {}
    ~ScreenDC() { PlatDestroyScreenDC(dc); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC dc;
};

struct Probe {
    const char* where;
    int x, y;
    COLORREF expected;
};

void ExpectProbes(HDC hdc, const std::vector<Probe>& probes, const std::string& context) {
    for (const Probe& p : probes)
        EXPECT_EQ(GetPixel(hdc, p.x, p.y), p.expected)
            << context << ": " << p.where << " at (" << p.x << ", " << p.y << ")";
}

// The pixels of a canvas that differ from `paper`: their bounds and number.
struct Changes {
    RECT bounds{0, 0, 0, 0};
    int count = 0;
};

Changes ChangesOf(const Canvas& c, COLORREF paper = PAPER) {
    Changes out;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (c.At(x, y) == paper)
                continue;
            if (out.count++ == 0)
                out.bounds = RECT{x, y, x + 1, y + 1};
            out.bounds.left = std::min<LONG>(out.bounds.left, x);
            out.bounds.top = std::min<LONG>(out.bounds.top, y);
            out.bounds.right = std::max<LONG>(out.bounds.right, x + 1);
            out.bounds.bottom = std::max<LONG>(out.bounds.bottom, y + 1);
        }
    return out;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

SIZE Extent(HDC hdc, const std::wstring& text) {
    SIZE size{0, 0};
    EXPECT_TRUE(GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size));
    return size;
}

HFONT MakeFont(LONG height, LONG weight = FW_NORMAL) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    return CreateFontIndirectW(&lf);
}

// --- Objects, handles and counting ----------------------------------------------

TEST_F(GdiTest, SelectObjectReturnsWhatItReplaced) {
    Canvas canvas(8, 8);
    HDC dc = CreateCompatibleDC(canvas.dc);
    HBRUSH brush = CreateSolidBrush(RED);
    HPEN pen = CreatePen(PS_SOLID, 2, RED);
    HFONT font = MakeFont(-15);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);

    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, font), PlatDefaultFont());
    HGDIOBJ stockBitmap = SelectObject(dc, bitmap);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(stockBitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);

    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_EQ(SelectObject(dc, bitmap), bitmap) << "reselecting the same bitmap";
    EXPECT_EQ(SelectObject(dc, stockBitmap), bitmap);

    DeleteDC(dc);
    for (HGDIOBJ obj : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font), HGDIOBJ(bitmap)})
        EXPECT_TRUE(DeleteObject(obj));
}

TEST_F(GdiTest, SelectObjectRefusesWhatCannotBeSelected) {
    Canvas canvas(4, 4);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    HDC other = CreateCompatibleDC(nullptr);
    HBRUSH deleted = CreateSolidBrush(RED);
    DeleteObject(deleted);
    {
        ScreenDC screen;
        EXPECT_EQ(SelectObject(screen.dc, bitmap), nullptr) << "a bitmap into a screen context";
    }
    EXPECT_EQ(SelectObject(other, canvas.bitmap), nullptr) << "a bitmap held by another context";
    EXPECT_EQ(SelectObject(canvas.dc, deleted), nullptr) << "a deleted brush";
    EXPECT_EQ(SelectObject(canvas.dc, reinterpret_cast<HGDIOBJ>(other)), nullptr)
        << "a device context as an object";
    EXPECT_EQ(SelectObject(nullptr, bitmap), nullptr) << "no context";
    EXPECT_EQ(SelectObject(canvas.dc, nullptr), nullptr) << "no object";
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), PAPER) << "the canvas kept its bitmap";
    DeleteDC(other);
    DeleteObject(bitmap);
}

TEST_F(GdiTest, CountsReturnToTheStartAndSelectedObjectsCannotBeDeleted) {
    const GdiCounts before = PlatGdiCounts();
    Canvas canvas(4, 4);
    HBRUSH brush = CreateSolidBrush(RED);
    HPEN pen = CreatePen(PS_SOLID, 1, RED);
    HFONT font = MakeFont(-12);
    const GdiCounts during = PlatGdiCounts();
    EXPECT_EQ(during.dcs, before.dcs + 1);
    EXPECT_EQ(during.bitmaps, before.bitmaps + 1);
    EXPECT_EQ(during.brushes, before.brushes + 1);
    EXPECT_EQ(during.pens, before.pens + 1);
    EXPECT_EQ(during.fonts, before.fonts + 1);

    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldFont = SelectObject(canvas.dc, font);
    for (HGDIOBJ obj : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font), HGDIOBJ(canvas.bitmap)})
        EXPECT_FALSE(DeleteObject(obj)) << "deleting an object that is still selected";
    EXPECT_EQ(PlatGdiCounts().Total(), during.Total());
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(canvas.At(3, 3), RED) << "the brush survived the failed deletion";

    SelectObject(canvas.dc, oldBrush);
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldFont);
    for (HGDIOBJ obj : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font)}) {
        EXPECT_TRUE(DeleteObject(obj));
        EXPECT_FALSE(DeleteObject(obj)) << "a handle already deleted";
    }
    EXPECT_EQ(PlatGdiCounts().Total(), before.Total() + 2) << "the canvas's context and bitmap";
}

TEST_F(GdiTest, DeletingAContextReleasesItsSelection) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HBRUSH brush = CreateSolidBrush(RED);
    SelectObject(dc, bitmap);
    SelectObject(dc, brush);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc)) << "a context already deleted";
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetTextColor(dc, RED), CLR_INVALID);

    HDC next = CreateCompatibleDC(nullptr);
    EXPECT_NE(SelectObject(next, bitmap), nullptr) << "the bitmap is free for another context";
    DeleteDC(next);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiTest, StockObjectsAreNotCountedAndSurviveDeletion) {
    const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH,      DKGRAY_BRUSH,
                         BLACK_BRUSH, NULL_BRUSH,   WHITE_PEN,       BLACK_PEN,
                         NULL_PEN,    SYSTEM_FONT,  DEFAULT_GUI_FONT};
    const GdiCounts before = PlatGdiCounts();
    for (int index : stock) {
        HGDIOBJ obj = GetStockObject(index);
        ASSERT_NE(obj, nullptr) << "stock object " << index;
        EXPECT_TRUE(DeleteObject(obj)) << "stock object " << index;
        EXPECT_EQ(GetStockObject(index), obj) << "stock object " << index;
    }
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), PlatDefaultFont());
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), PlatDefaultFont());
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(PlatGdiCounts().Total(), before.Total());

    Canvas canvas(2, 1);
    SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
    PatBlt(canvas.dc, 0, 0, 2, 1, PATCOPY);
    EXPECT_EQ(canvas.At(1, 0), RGB(128, 128, 128));
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
}

TEST_F(GdiTest, HandlesOfAnEarlierPlatformAreForeign) {
    HBRUSH brush = CreateSolidBrush(RED);
    HDC dc = CreateCompatibleDC(nullptr);
    Start(96);
    Canvas canvas(2, 2);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SelectObject(canvas.dc, brush), nullptr);
    const RECT rc{0, 0, 2, 2};
    EXPECT_EQ(FillRect(canvas.dc, &rc, brush), 0);
}

// The handle's value with its instance part left out.
std::uint32_t WithoutInstance(const void* handle) {
    PlatHandleParts parts = PlatDecodeHandle(PlatHandleValue(handle));
    parts.instance = 0;
    return PlatEncodeHandle(parts);
}

TEST_F(GdiTest, TheSameObjectsGetTheSameHandlesButForTheInstance) {
    auto make = [] {
        HBRUSH brush = CreateSolidBrush(RED);
        HPEN pen = CreatePen(PS_SOLID, 1, RED);
        DeleteObject(brush);
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
        return std::vector<const void*>{brush, pen, dc, bitmap, GetStockObject(BLACK_PEN)};
    };
    auto release = [](const std::vector<const void*>& made) {
        DeleteObject(const_cast<void*>(made[1]));
        DeleteDC(static_cast<HDC>(const_cast<void*>(made[2])));
        DeleteObject(const_cast<void*>(made[3]));
    };
    std::vector<const void*> earlier = make();
    release(earlier);
    Start(96);
    std::vector<const void*> now = make();
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_NE(now[i], earlier[i]) << i;
        EXPECT_EQ(WithoutInstance(now[i]), WithoutInstance(earlier[i])) << i;
    }
    release(now);
}

TEST_F(GdiTest, AContextIsNoObjectAndAnObjectNoContextNorWindow) {
    Canvas canvas(2, 2);
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    // The first context and the first stock object differ in their kind only.
    ASSERT_EQ(PlatDecodeHandle(PlatHandleValue(canvas.dc)).index,
              PlatDecodeHandle(PlatHandleValue(white)).index);
    auto* whiteAsDC = static_cast<HDC>(white);
    EXPECT_FALSE(DeleteDC(whiteAsDC));
    EXPECT_EQ(SetBkColor(whiteAsDC, RED), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(whiteAsDC, LOGPIXELSX), 0);
    EXPECT_EQ(SelectObject(canvas.dc, canvas.dc), nullptr);
    EXPECT_FALSE(DeleteObject(canvas.dc));
    EXPECT_FALSE(IsWindow(static_cast<HWND>(white)));
    EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSX), 96) << "the context itself still works";
}

TEST_F(GdiTest, BitmapsReportTheirSizeAndKeepTheirPixels) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(argb, nullptr);
    SDL_FillRect(argb, nullptr, SDL_MapRGBA(argb->format, 200, 100, 50, 255));
    HBITMAP bitmap = PlatCreateBitmapFromSurface(argb);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(BitmapSurface(bitmap), nullptr);
    EXPECT_EQ(BitmapSurface(bitmap)->format->format, SDL_PIXELFORMAT_XRGB8888);

    BITMAP bm{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(GetObjectW(bitmap, sizeof bm - 1, &bm), 0) << "too small a buffer";

    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(200, 100, 50));
    DeleteDC(dc);
    DeleteObject(bitmap);

    HBITMAP black = CreateCompatibleBitmap(nullptr, 5, 4);
    dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, black);
    EXPECT_EQ(GetPixel(dc, 4, 3), RGB(0, 0, 0));
    DeleteDC(dc);
    DeleteObject(black);

    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 4), nullptr);
    EXPECT_EQ(PlatCreateBitmapFromSurface(nullptr), nullptr);
    EXPECT_EQ(BitmapSurface(static_cast<HBITMAP>(GetStockObject(WHITE_BRUSH))), nullptr);
}

TEST_F(GdiTest, DeviceCapsDescribeTheScreen) {
    struct Case {
        int dpi;
        bool landscape;
        int width, height;
    } cases[] = {{96, false, 240, 320}, {192, false, 480, 640}, {192, true, 640, 480}};
    for (const Case& c : cases) {
        Start(c.dpi, c.landscape);
        ScreenDC screen;
        const std::string name = std::to_string(c.dpi) + (c.landscape ? " landscape" : "");
        EXPECT_EQ(GetDeviceCaps(screen.dc, LOGPIXELSX), c.dpi) << name;
        EXPECT_EQ(GetDeviceCaps(screen.dc, LOGPIXELSY), c.dpi) << name;
        EXPECT_EQ(GetDeviceCaps(screen.dc, HORZRES), c.width) << name;
        EXPECT_EQ(GetDeviceCaps(screen.dc, VERTRES), c.height) << name;
        EXPECT_EQ(GetDeviceCaps(screen.dc, BITSPIXEL), 32) << name;
        EXPECT_EQ(GetDeviceCaps(screen.dc, 4), 0) << name;
        EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 0) << name;
    }
}

// --- Shapes --------------------------------------------------------------------

// The board's pile outline: a 2-pixel pen centred on the edges x = l, x = r - 1,
// y = t, y = b - 1, over the green fill of [l, r) x [t, b).
TEST_F(GdiTest, RectangleWithATwoPixelPenAtBothDensities) {
    struct Case {
        int dpi;
        int l, t, r, b;
    } cases[] = {{96, 7, 20, 52, 130}, {192, 14, 40, 104, 260}};
    for (const Case& c : cases) {
        Start(c.dpi);
        const int mx = (c.l + c.r) / 2, my = (c.t + c.b) / 2;
        const std::vector<Probe> probes = {
            {"left of the left band", c.l - 2, my, PAPER},
            {"left band, outer", c.l - 1, my, DARK_GREEN},
            {"left band, inner", c.l, my, DARK_GREEN},
            {"fill by the left band", c.l + 1, my, GREEN},
            {"fill in the middle", mx, my, GREEN},
            {"fill by the right band", c.r - 3, my, GREEN},
            {"right band, inner", c.r - 2, my, DARK_GREEN},
            {"right band, outer", c.r - 1, my, DARK_GREEN},
            {"right of the right band", c.r, my, PAPER},
            {"above the top band", mx, c.t - 2, PAPER},
            {"top band, outer", mx, c.t - 1, DARK_GREEN},
            {"top band, inner", mx, c.t, DARK_GREEN},
            {"fill under the top band", mx, c.t + 1, GREEN},
            {"fill over the bottom band", mx, c.b - 3, GREEN},
            {"bottom band, inner", mx, c.b - 2, DARK_GREEN},
            {"bottom band, outer", mx, c.b - 1, DARK_GREEN},
            {"below the bottom band", mx, c.b, PAPER},
            {"top left corner", c.l - 1, c.t - 1, DARK_GREEN},
            {"bottom right corner", c.r - 1, c.b - 1, DARK_GREEN},
            {"beyond the top left corner", c.l - 2, c.t - 2, PAPER},
            {"beyond the bottom right corner", c.r, c.b, PAPER},
        };
        const auto draw = [&](HDC hdc) {
            HBRUSH brush = CreateSolidBrush(GREEN);
            HPEN pen = CreatePen(PS_SOLID, 2, DARK_GREEN);
            HGDIOBJ oldBrush = SelectObject(hdc, brush);
            HGDIOBJ oldPen = SelectObject(hdc, pen);
            EXPECT_TRUE(Rectangle(hdc, c.l, c.t, c.r, c.b));
            SelectObject(hdc, oldBrush);
            SelectObject(hdc, oldPen);
            DeleteObject(pen);
            DeleteObject(brush);
        };
        const std::string dpi = std::to_string(c.dpi) + " DPI";
        {
            Canvas canvas(Plat().device.Width(), Plat().device.Height());
            draw(canvas.dc);
            ExpectProbes(canvas.dc, probes, dpi + ", memory bitmap");
        }
        ScreenDC screen;
        Fill(screen.dc, Plat().device.ScreenRect(), PAPER);
        draw(screen.dc);
        ExpectProbes(screen.dc, probes, dpi + ", screen");
    }
}

TEST_F(GdiTest, RectangleWithOtherPensAndBrushes) {
    struct Case {
        const char* name;
        int penStyle, penWidth;
        bool hollow;
        std::vector<Probe> probes;
    } cases[] = {
        {"1-pixel pen",
         PS_SOLID,
         1,
         false,
         {{"left edge", 2, 4, RED},
          {"inside", 3, 4, GREEN},
          {"right edge", 7, 4, RED},
          {"bottom edge", 4, 8, RED},
          {"outside", 1, 4, PAPER},
          {"below", 4, 9, PAPER}}},
        {"width 0 counts as 1",
         PS_SOLID,
         0,
         false,
         {{"left edge", 2, 4, RED}, {"inside", 3, 4, GREEN}, {"outside", 1, 4, PAPER}}},
        {"3-pixel pen",
         PS_SOLID,
         3,
         false,
         {{"outer", 1, 4, RED},
          {"edge", 2, 4, RED},
          {"inner", 3, 4, RED},
          {"inside", 4, 4, GREEN},
          {"beyond", 0, 4, PAPER},
          {"right outer", 8, 4, RED},
          {"right beyond", 9, 4, PAPER}}},
        {"null pen: the fill stops one short",
         PS_NULL,
         1,
         false,
         {{"left edge", 2, 4, GREEN},
          {"last column", 6, 4, GREEN},
          {"right edge", 7, 4, PAPER},
          {"last row", 4, 7, GREEN},
          {"bottom edge", 4, 8, PAPER}}},
        {"null brush: outline only",
         PS_SOLID,
         1,
         true,
         {{"left edge", 2, 4, RED}, {"inside", 4, 4, PAPER}, {"right edge", 7, 4, RED}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(12, 12);
        HPEN pen = CreatePen(c.penStyle, c.penWidth, RED);
        HBRUSH brush = CreateSolidBrush(GREEN);
        HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
        HGDIOBJ oldBrush =
            SelectObject(canvas.dc, c.hollow ? GetStockObject(NULL_BRUSH) : HGDIOBJ(brush));
        Rectangle(canvas.dc, 2, 2, 8, 9);
        ExpectProbes(canvas.dc, c.probes, c.name);
        SelectObject(canvas.dc, oldPen);
        SelectObject(canvas.dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

TEST_F(GdiTest, LinesLeaveOutTheirEndPoint) {
    struct Case {
        const char* name;
        int style, width;
        POINT from, to;
        std::vector<Probe> probes;
    } cases[] = {
        {"rightwards",
         PS_SOLID,
         1,
         {2, 5},
         {8, 5},
         {{"start", 2, 5, RED}, {"last", 7, 5, RED}, {"end", 8, 5, PAPER}, {"above", 4, 4, PAPER}}},
        {"leftwards",
         PS_SOLID,
         1,
         {8, 5},
         {2, 5},
         {{"start", 8, 5, RED}, {"last", 3, 5, RED}, {"end", 2, 5, PAPER}}},
        {"downwards, 2 pixels wide",
         PS_SOLID,
         2,
         {5, 1},
         {5, 9},
         {{"left band", 4, 1, RED},
          {"right band", 5, 8, RED},
          {"beside", 6, 4, PAPER},
          {"end", 5, 9, PAPER}}},
        {"diagonal",
         PS_SOLID,
         1,
         {1, 1},
         {6, 6},
         {{"start", 1, 1, RED},
          {"middle", 3, 3, RED},
          {"last", 5, 5, RED},
          {"end", 6, 6, PAPER},
          {"off the line", 3, 4, PAPER}}},
        {"null pen", PS_NULL, 1, {2, 5}, {8, 5}, {{"on the line", 4, 5, PAPER}}},
        {"dashed: 18 on, 6 off",
         PS_DASH,
         1,
         {0, 5},
         {30, 5},
         {{"first dash", 0, 5, RED},
          {"end of the dash", 17, 5, RED},
          {"gap", 18, 5, PAPER},
          {"gap end", 23, 5, PAPER},
          {"second dash", 24, 5, RED}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(32, 12);
        HPEN pen = CreatePen(c.style, c.width, RED);
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        POINT previous{-1, -1};
        MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
        EXPECT_TRUE(LineTo(canvas.dc, c.to.x, c.to.y)) << c.name;
        MoveToEx(canvas.dc, 0, 0, &previous);
        EXPECT_EQ(previous.x, c.to.x) << c.name << ": the line moved the current position";
        EXPECT_EQ(previous.y, c.to.y) << c.name << ": the line moved the current position";
        ExpectProbes(canvas.dc, c.probes, c.name);
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
    }
    EXPECT_EQ(CreatePen(PS_DASH + 1, 1, RED), nullptr) << "a style the handheld lacks";
}

TEST_F(GdiTest, PatBltAndFillRect) {
    Canvas canvas(10, 4);
    HBRUSH brush = CreateSolidBrush(BLUE);
    HGDIOBJ old = SelectObject(canvas.dc, brush);
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 2, 4, BLACKNESS));
    EXPECT_TRUE(PatBlt(canvas.dc, 2, 0, 2, 4, WHITENESS));
    EXPECT_TRUE(PatBlt(canvas.dc, 6, 4, -2, -4, PATCOPY)) << "negative extents";
    const RECT rc{6, 0, 8, 4};
    EXPECT_NE(FillRect(canvas.dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(PatBlt(canvas.dc, 8, 0, 2, 4, UNSUPPORTED_ROP));
    EXPECT_EQ(FillRect(canvas.dc, &rc, reinterpret_cast<HBRUSH>(canvas.bitmap)), 0)
        << "a bitmap as a brush";
    ExpectProbes(canvas.dc,
                 {{"blackness", 1, 3, RGB(0, 0, 0)},
                  {"whiteness", 2, 0, RGB(255, 255, 255)},
                  {"pattern", 4, 2, BLUE},
                  {"pattern", 5, 3, BLUE},
                  {"fill rect", 7, 3, RGB(0, 0, 0)},
                  {"unsupported operation", 8, 0, PAPER}},
                 "PatBlt");
    SelectObject(canvas.dc, old);
    DeleteObject(brush);
}

TEST_F(GdiTest, PixelsOutsideTheTargetAreInvalid) {
    Canvas canvas(4, 3);
    EXPECT_EQ(SetPixel(canvas.dc, 3, 2, BLUE), BLUE);
    EXPECT_EQ(canvas.At(3, 2), BLUE);
    for (POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, 3}, POINT{0, -1}}) {
        EXPECT_EQ(SetPixel(canvas.dc, p.x, p.y, BLUE), CLR_INVALID) << p.x << ", " << p.y;
        EXPECT_EQ(GetPixel(canvas.dc, p.x, p.y), CLR_INVALID) << p.x << ", " << p.y;
    }
    EXPECT_EQ(ChangesOf(canvas).count, 1);

    ScreenDC screen(Region(RECT{10, 10, 20, 20}), POINT{5, 5});
    EXPECT_EQ(SetPixel(screen.dc, 5, 5, BLUE), BLUE) << "client (5, 5) is screen (10, 10)";
    EXPECT_EQ(GetPixel(screen.dc, 5, 5), BLUE);
    EXPECT_EQ(SetPixel(screen.dc, 4, 5, BLUE), CLR_INVALID) << "outside the clip";
    EXPECT_EQ(GetPixel(screen.dc, 4, 5), CLR_INVALID) << "outside the clip";
}

// --- Copies ----------------------------------------------------------------------

COLORREF SourceColor(int x, int y) {
    return RGB(100 + x, 50 + y, 7);
}

TEST_F(GdiTest, BitBltCopiesOneToOneAndClips) {
    const int SW = 4, SH = 3, DW = 7, DH = 6;
    Canvas source(SW, SH);
    for (int y = 0; y < SH; ++y)
        for (int x = 0; x < SW; ++x)
            SetPixel(source.dc, x, y, SourceColor(x, y));

    struct Case {
        const char* name;
        int x, y, w, h, srcX, srcY;
    } cases[] = {
        {"whole picture", 1, 1, SW, SH, 0, 0},
        {"part of it", 2, 2, 2, 2, 1, 1},
        {"source partly past its right and bottom", 0, 0, 4, 3, 2, 1},
        {"source partly before its left and top", 3, 2, 4, 3, -1, -2},
        {"destination partly past the bitmap", 5, 4, SW, SH, 0, 0},
        {"destination partly before the bitmap", -2, -1, SW, SH, 0, 0},
        {"larger than the source", 0, 0, 20, 20, 0, 0},
    };
    for (const Case& c : cases) {
        Canvas dest(DW, DH);
        EXPECT_TRUE(BitBlt(dest.dc, c.x, c.y, c.w, c.h, source.dc, c.srcX, c.srcY, SRCCOPY))
            << c.name;
        for (int y = 0; y < DH; ++y)
            for (int x = 0; x < DW; ++x) {
                const int sx = x - c.x + c.srcX, sy = y - c.y + c.srcY;
                const bool copied = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h &&
                                    sx >= 0 && sx < SW && sy >= 0 && sy < SH;
                ASSERT_EQ(dest.At(x, y), copied ? SourceColor(sx, sy) : PAPER)
                    << c.name << " at (" << x << ", " << y << ")";
            }
    }
}

TEST_F(GdiTest, BitBltToAndFromTheScreen) {
    Canvas card(6, 4, YELLOW);
    {
        ScreenDC clear;
        Fill(clear.dc, Plat().device.ScreenRect(), PAPER);
    }
    // The destination clip covers only the card's left half.
    ScreenDC screen(Region(RECT{40, 0, 43, 100}), POINT{30, 10});
    EXPECT_TRUE(BitBlt(screen.dc, 10, 5, 6, 4, card.dc, 0, 0, SRCCOPY));
    ScreenDC whole;
    ExpectProbes(whole.dc,
                 {{"copied", 40, 15, YELLOW},
                  {"copied", 42, 18, YELLOW},
                  {"clipped away", 43, 15, PAPER},
                  {"above", 40, 14, PAPER},
                  {"below", 40, 19, PAPER}},
                 "to the screen");

    Canvas back(4, 4);
    EXPECT_TRUE(BitBlt(back.dc, 0, 0, 4, 4, whole.dc, 39, 14, SRCCOPY));
    ExpectProbes(back.dc,
                 {{"screen paper", 0, 0, PAPER},
                  {"screen card", 1, 1, YELLOW},
                  {"screen card", 3, 3, YELLOW}},
                 "from the screen");

    // Within one surface, overlapping: the copy reads the pixels as they were.
    EXPECT_TRUE(BitBlt(whole.dc, 41, 16, 4, 4, whole.dc, 40, 15, SRCCOPY));
    ExpectProbes(whole.dc, {{"shifted card", 43, 18, YELLOW}, {"shifted paper", 44, 18, PAPER}},
                 "overlapping");

    EXPECT_FALSE(BitBlt(back.dc, 0, 0, 4, 4, card.dc, 0, 0, UNSUPPORTED_ROP));
    EXPECT_FALSE(BitBlt(back.dc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY)) << "no source";
    EXPECT_TRUE(BitBlt(back.dc, 0, 0, 1, 1, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(back.At(0, 0), RGB(255, 255, 255));
}

// --- Screen contexts ---------------------------------------------------------------

TEST_F(GdiTest, AScreenContextTouchesOnlyItsClip) {
    const RECT a{20, 30, 60, 50}, b{100, 200, 130, 260};
    Region clip(a);
    clip.Add(b);
    const POINT origin{10, 20};
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
    } cases[] = {
        {"FillRect",
         [](HDC hdc) {
             Fill(hdc, RECT{-50, -50, 500, 500}, RED);
         }},
        {"Rectangle",
         [](HDC hdc) {
             HPEN pen = CreatePen(PS_SOLID, 2, RED);
             HGDIOBJ old = SelectObject(hdc, pen);
             Rectangle(hdc, -10, -10, 400, 400);
             SelectObject(hdc, old);
             DeleteObject(pen);
         }},
        {"PatBlt", [](HDC hdc) { PatBlt(hdc, -10, -10, 400, 400, BLACKNESS); }},
        {"BitBlt",
         [](HDC hdc) {
             Canvas big(300, 300, RED);
             BitBlt(hdc, -10, -10, 300, 300, big.dc, 0, 0, SRCCOPY);
         }},
        {"LineTo",
         [](HDC hdc) {
             HPEN pen = CreatePen(PS_SOLID, 30, RED);
             HGDIOBJ old = SelectObject(hdc, pen);
             MoveToEx(hdc, 0, 20, nullptr);
             LineTo(hdc, 200, 20);
             MoveToEx(hdc, 105, 0, nullptr);
             LineTo(hdc, 105, 300);
             SelectObject(hdc, old);
             DeleteObject(pen);
         }},
        {"DrawTextW",
         [](HDC hdc) {
             SetBkColor(hdc, RED);
             for (int y = -20; y < 300; y += 8) {
                 RECT rc{-20, y, 300, y + 20};
                 DrawTextW(hdc, L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", -1, &rc, DT_NOCLIP);
             }
         }},
    };
    const SDL_Surface* screen = Plat().device.Screen();
    for (const Case& c : cases) {
        {
            ScreenDC clear;
            Fill(clear.dc, Plat().device.ScreenRect(), PAPER);
        }
        Plat().Present();
        backend.presented.clear();
        HDC hdc = PlatCreateScreenDC(nullptr, origin, clip);
        EXPECT_EQ(WindowOfDC(hdc), nullptr);
        c.draw(hdc);
        PlatDestroyScreenDC(hdc);
        Plat().Present();

        int inside = 0;
        ScreenDC whole;
        for (int y = 0; y < screen->h; ++y)
            for (int x = 0; x < screen->w; ++x) {
                const bool changed = GetPixel(whole.dc, x, y) != PAPER;
                if (clip.Contains(x, y))
                    inside += changed;
                else
                    ASSERT_FALSE(changed) << c.name << " at (" << x << ", " << y << ")";
            }
        EXPECT_GT(inside, 0) << c.name << " drew nothing";
        ASSERT_EQ(backend.presented.size(), 1u) << c.name;
        EXPECT_TRUE(Inside(backend.presented[0], clip.Bounds()))
            << c.name << ": presented more than it could have drawn";
    }
}

TEST_F(GdiTest, AScreenContextThatDrewNothingPresentsNothing) {
    Plat().Present();
    const int presents = backend.Presents();
    HDC hdc = PlatCreateScreenDC(nullptr, POINT{0, 0}, Region(RECT{0, 0, 50, 50}));
    Fill(hdc, RECT{60, 60, 70, 70}, RED);
    PlatDestroyScreenDC(hdc);
    Plat().Present();
    EXPECT_EQ(backend.Presents(), presents);

    hdc = PlatCreateScreenDC(nullptr, POINT{0, 0}, Region());
    EXPECT_FALSE(DeleteDC(hdc)) << "a screen context is ended by its painting, not by DeleteDC";
    PlatDestroyScreenDC(hdc);
}

// --- Text --------------------------------------------------------------------------

class TextTest : public GdiTest {
protected:
    // Draws on a fresh green canvas; returns what changed.
    Changes Draw(const std::wstring& text, RECT rc, UINT format, int bkMode = TRANSPARENT) {
        m_canvas.emplace(240, 80, GREEN);
        SetTextColor(m_canvas->dc, YELLOW);
        SetBkColor(m_canvas->dc, BLUE);
        SetBkMode(m_canvas->dc, bkMode);
        m_height = DrawTextW(m_canvas->dc, text.c_str(), -1, &rc, format);
        return ChangesOf(*m_canvas, GREEN);
    }
    void TearDown() override {
        m_canvas.reset();
        GdiTest::TearDown();
    }
    std::optional<Canvas> m_canvas;
    int m_height = 0;
};

TEST_F(TextTest, TextLandsInsideItsRectInTheTextColour) {
    const RECT rc{20, 10, 220, 40};
    Changes changes = Draw(L"Natural Blackjack! +35", rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ASSERT_GT(changes.count, 50);
    EXPECT_TRUE(Inside(changes.bounds, rc));
    int strongest = 0;
    for (int y = 0; y < m_canvas->height; ++y)
        for (int x = 0; x < m_canvas->width; ++x) {
            COLORREF c = m_canvas->At(x, y);
            // Between the board green (0, 128, 0) and yellow (255, 255, 0), nothing else.
            ASSERT_EQ(GetBValue(c), 0) << x << ", " << y;
            ASSERT_GE(GetGValue(c), 128) << x << ", " << y;
            strongest = std::max<int>(strongest, GetRValue(c));
        }
    EXPECT_GE(strongest, 230) << "some pixels are (nearly) fully covered";
}

TEST_F(TextTest, AlignmentPlacesTheLine) {
    const RECT rc{10, 10, 230, 70};
    Canvas probe(1, 1);
    const SIZE size = Extent(probe.dc, L"0");
    struct Case {
        const char* name;
        UINT format;
        int centreX, centreY; // where the drawn pixels centre, within 2 pixels
    } cases[] = {
        {"left top", DT_LEFT | DT_TOP | DT_SINGLELINE, 10 + size.cx / 2, 10 + size.cy / 2},
        {"centre", DT_CENTER | DT_VCENTER | DT_SINGLELINE, 120, 40},
        {"right bottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 230 - size.cx / 2, 70 - size.cy / 2},
    };
    for (const Case& c : cases) {
        Changes changes = Draw(L"0", rc, c.format);
        ASSERT_GT(changes.count, 0) << c.name;
        const int cx = (changes.bounds.left + changes.bounds.right) / 2;
        const int cy = (changes.bounds.top + changes.bounds.bottom) / 2;
        EXPECT_NEAR(cx, c.centreX, 2) << c.name;
        EXPECT_NEAR(cy, c.centreY, 3) << c.name;
    }
    Draw(L"0", rc, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    EXPECT_EQ(m_height, rc.bottom - rc.top) << "with DT_BOTTOM: the offset of the text's bottom";
}

TEST_F(TextTest, OpaqueTextFillsItsLineWithTheBackgroundColour) {
    const RECT rc{30, 20, 230, 60};
    Changes changes = Draw(L"Next Card", rc, DT_LEFT | DT_SINGLELINE, OPAQUE);
    const SIZE size = Extent(m_canvas->dc, L"Next Card");
    EXPECT_EQ(changes.count, size.cx * size.cy) << "exactly the line's box changed";
    EXPECT_EQ(changes.bounds.left, rc.left);
    EXPECT_EQ(changes.bounds.top, rc.top);
    EXPECT_EQ(changes.bounds.right, rc.left + size.cx);
    EXPECT_EQ(changes.bounds.bottom, rc.top + size.cy);
    EXPECT_EQ(m_canvas->At(rc.left, rc.top), BLUE) << "the cell's top left holds no ink";
}

TEST_F(TextTest, TextIsClippedToItsRectUnlessNoClip) {
    const RECT rc{10, 10, 40, 30};
    Changes clipped = Draw(L"Natural Blackjack! +35", rc, DT_LEFT | DT_SINGLELINE);
    EXPECT_GT(clipped.count, 0);
    EXPECT_TRUE(Inside(clipped.bounds, rc));
    Changes free = Draw(L"Natural Blackjack! +35", rc, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(free.bounds.right, rc.right + 50);
}

TEST_F(TextTest, CalcRectMeasuresWithoutDrawing) {
    Canvas probe(1, 1);
    const SIZE line = Extent(probe.dc, L"Next Card");
    struct Case {
        const char* name;
        std::wstring text;
        UINT format;
        int width; // of the rect given
        int lines; // 0: more than one, count not pinned
    } cases[] = {
        {"one line", L"Next Card", DT_SINGLELINE, 200, 1},
        {"line breaks", L"0\n1\r\n2", DT_LEFT, 200, 3},
        {"line breaks ignored on a single line", L"0\n1\n2", DT_SINGLELINE, 200, 1},
        {"word breaks", L"Natural Blackjack! +35", DT_WORDBREAK, 60, 0},
        {"a word wider than the rect stays whole", L"Blackjack!", DT_WORDBREAK, 10, 1},
    };
    for (const Case& c : cases) {
        RECT rc{5, 7, 5 + c.width, 8};
        Changes changes = Draw(c.text, rc, c.format | DT_CALCRECT);
        EXPECT_EQ(changes.count, 0) << c.name;
        RECT measured{5, 7, 5 + c.width, 8};
        DrawTextW(m_canvas->dc, c.text.c_str(), -1, &measured, c.format | DT_CALCRECT);
        EXPECT_EQ(measured.bottom - measured.top, m_height) << c.name;
        EXPECT_EQ(m_height % line.cy, 0) << c.name;
        if (c.lines > 0) {
            EXPECT_EQ(m_height, c.lines * line.cy) << c.name;
        } else {
            EXPECT_GT(m_height, line.cy) << c.name;
            EXPECT_LE(measured.right - measured.left, c.width) << c.name;
        }
        EXPECT_GT(measured.right - measured.left, 0) << c.name;
    }
    RECT rc{0, 0, 200, 0};
    DrawTextW(probe.dc, L"Next Card", -1, &rc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(rc.right, line.cx);
    DrawTextW(probe.dc, L"Next Card and more", 9, &rc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(rc.right, line.cx) << "a count of characters";
}

TEST_F(TextTest, WordBreaksDrawEachLineInsideTheRect) {
    const RECT rc{10, 5, 70, 75};
    Changes changes = Draw(L"Natural Blackjack! +35", rc, DT_CENTER | DT_WORDBREAK);
    EXPECT_TRUE(Inside(changes.bounds, rc));
    EXPECT_GT(changes.bounds.bottom - changes.bounds.top, 2 * Extent(m_canvas->dc, L"N").cy);
}

TEST_F(TextTest, PrefixesUnderlineUnlessNoPrefix) {
    Canvas probe(1, 1);
    const auto width = [&](const wchar_t* text, UINT format) {
        RECT rc{0, 0, 200, 0};
        DrawTextW(probe.dc, text, -1, &rc, format | DT_SINGLELINE | DT_CALCRECT);
        return rc.right;
    };
    EXPECT_EQ(width(L"&File", 0), Extent(probe.dc, L"File").cx);
    EXPECT_EQ(width(L"A&&B", 0), Extent(probe.dc, L"A&B").cx);
    EXPECT_EQ(width(L"A&&B", DT_NOPREFIX), Extent(probe.dc, L"A&&B").cx);

    const RECT rc{10, 10, 200, 40};
    const int plain = Draw(L"File", rc, DT_SINGLELINE).count;
    const int marked = Draw(L"&File", rc, DT_SINGLELINE).count;
    EXPECT_GT(marked, plain) << "the F is underlined";
}

// How much black a text in this font puts on white.
long Ink(HFONT font) {
    Canvas canvas(200, 40, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(canvas.dc, font);
    RECT rc{0, 0, 200, 40};
    DrawTextW(canvas.dc, L"Next Card", -1, &rc, DT_SINGLELINE);
    SelectObject(canvas.dc, old);
    long ink = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            ink += 255 - GetRValue(canvas.At(x, y));
    return ink;
}

TEST_F(GdiTest, FontSizesFollowTheDensity) {
    struct Case {
        int dpi;
        int pixels; // the dialog font's character height
    } cases[] = {{96, 11}, {192, 21}};
    for (const Case& c : cases) {
        Start(c.dpi);
        Canvas canvas(1, 1);
        const std::string name = std::to_string(c.dpi) + " DPI";
        const SIZE dialog = Extent(canvas.dc, L"Next Card");
        EXPECT_GT(dialog.cy, c.pixels) << name << ": the cell is taller than the characters";
        EXPECT_LT(dialog.cy, 2 * c.pixels) << name;

        HFONT same = MakeFont(-c.pixels);
        HFONT bold = MakeFont(-c.pixels, FW_BOLD);
        HFONT cell = MakeFont(2 * c.pixels);
        HGDIOBJ old = SelectObject(canvas.dc, same);
        EXPECT_EQ(Extent(canvas.dc, L"Next Card").cx, dialog.cx) << name;
        EXPECT_EQ(Extent(canvas.dc, L"Next Card").cy, dialog.cy) << name;
        SelectObject(canvas.dc, cell);
        EXPECT_NEAR(Extent(canvas.dc, L"Next Card").cy, 2 * c.pixels, 1) << name << ", cell";
        SelectObject(canvas.dc, old);
        EXPECT_GT(Ink(bold), Ink(same) * 5 / 4) << name << ", bold";

        LOGFONTW lf{};
        EXPECT_EQ(GetObjectW(bold, sizeof lf, &lf), static_cast<int>(sizeof lf));
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
        EXPECT_EQ(lf.lfHeight, -c.pixels);
        for (HFONT f : {same, bold, cell})
            DeleteObject(f);
    }
}

TEST_F(TextTest, BadArgumentsDrawNothing) {
    Canvas canvas(4, 4);
    RECT rc{0, 0, 4, 4};
    SIZE size{};
    EXPECT_EQ(DrawTextW(canvas.dc, nullptr, -1, &rc, 0), 0);
    EXPECT_EQ(DrawTextW(canvas.dc, L"x", -1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextW(nullptr, L"x", -1, &rc, 0), 0);
    EXPECT_EQ(DrawTextW(canvas.dc, L"x", -2, &rc, 0), 0);
    EXPECT_EQ(DrawTextW(canvas.dc, L"", -1, &rc, DT_CALCRECT), 0);
    EXPECT_EQ(rc.right, 0);
    EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc, L"x", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"x", 1, &size));
    EXPECT_TRUE(GetTextExtentPoint32W(canvas.dc, L"", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    EXPECT_EQ(SetBkMode(canvas.dc, 7), 0);
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    EXPECT_EQ(ChangesOf(canvas).count, 0);
}

// Text that is left out says why on standard error in a debug build, once
// for each cause however often it recurs; a release build stays silent. The
// result is what it always was.
TEST_F(GdiTest, TextLeftOutIsToldOnceForEachCauseInADebugBuild) {
    struct Case {
        const char* name;
        std::wstring text;
        std::string told;
    } cases[] = {
        {"only NULs", std::wstring(2, L'\0'),
         "text not drawn: a line of 2 characters: it is nothing but NULs\n"},
        {"nothing with a width", L"\u200B",
         "text not drawn: \"\u200B\": SDL_ttf could not render it"},
    };
    for (const Case& c : cases) {
        Canvas canvas(40, 20);
        RECT rc{0, 0, 40, 20};
        testing::internal::CaptureStderr();
        const int first = DrawTextW(canvas.dc, c.text.data(), static_cast<int>(c.text.size()), &rc,
                                    DT_SINGLELINE);
        const int again = DrawTextW(canvas.dc, c.text.data(), static_cast<int>(c.text.size()), &rc,
                                    DT_SINGLELINE);
        const std::string told = testing::internal::GetCapturedStderr();
#ifdef NDEBUG
        EXPECT_EQ(told, "") << c.name;
#else
        EXPECT_EQ(told.substr(0, c.told.size()), c.told) << c.name;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << c.name << ": " << told;
#endif
        EXPECT_EQ(first, Extent(canvas.dc, L"").cy) << c.name << ": a line's height, as before";
        EXPECT_EQ(again, first) << c.name;
        EXPECT_EQ(canvas.At(20, 10), PAPER) << c.name;
    }
}

} // namespace
