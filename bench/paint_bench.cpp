// The cost of one board frame drawn through GDI on the 192-DPI headless
// device, made the way the game's paint makes it: a screen context over the
// whole screen, the green background, five pile outlines with a pen and a
// brush created for the frame, 21 card pictures copied through a memory
// context, and the seven labels.
//
// With ZELVANE_PAINT_PNG=<folder> it also saves the frame and a sheet of
// sample text at 96 and 192 DPI there, to look at.
#include "platform/Win32.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"
#include "platform/gdi/Gdi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const COLORREF BOARD_GREEN = RGB(0, 128, 0);
const COLORREF OUTLINE_GREEN = RGB(0, 104, 0);
const int CARD_W = 58, CARD_H = 82;
// Five piles of four and one card in hand make the 21 pictures. The constructor and DrawCards both
// count on that total.
const int PILES = 5, CARDS_PER_PILE = 4;

// The board's long-lived pieces: the device, the dialog's background brush
// and the card pictures (the game loads those per paint; here they stay).
class Board {
public:
    // The brush and the bitmaps are made in the body, once m_backend and m_plat exist. The
    // destructor's body deletes them before those members go.
    Board() : m_plat(DeviceOptions{192, false, 1}, m_backend) {
        m_background = CreateSolidBrush(BOARD_GREEN);
        for (int i = 0; i < PILES * CARDS_PER_PILE + 1; ++i)
            m_cards.push_back(MakeCard(i));
    }
    ~Board() {
        for (HBITMAP card : m_cards)
            DeleteObject(card);
        DeleteObject(m_background);
    }
    // The board owns raw GDI handles, so a copy would delete each of them a second time.
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Paints back to front: the fill covers the last frame, and the cards go over the outlines.
    // Nothing is presented here, so the benchmark times drawing alone.
    void DrawFrame() {
        HDC hdc = PlatCreateScreenDC(nullptr, POINT{0, 0}, Region(Plat().device.ScreenRect()));
        const RECT screen = Plat().device.ScreenRect();
        FillRect(hdc, &screen, m_background);
        DrawOutlines(hdc);
        DrawCards(hdc);
        DrawLabels(hdc);
        PlatDestroyScreenDC(hdc);
    }

    // Fills no background first, so repeated calls write the same text over itself.
    void DrawLabelsOnly() {
        HDC hdc = PlatCreateScreenDC(nullptr, POINT{0, 0}, Region(Plat().device.ScreenRect()));
        DrawLabels(hdc);
        PlatDestroyScreenDC(hdc);
    }

    // Presents what has been drawn before asking the backend for the picture; false means that it
    // could not be saved.
    bool Save(const std::string& path) {
        Plat().Present();
        return m_backend.SaveFrame(path);
    }

private:
    // Draws a white card with a border and a 14 by 14 square, red for odd i and black for even.
    // The caller owns the bitmap and must delete it.
    static HBITMAP MakeCard(int i) {
        HBITMAP card = CreateCompatibleBitmap(nullptr, CARD_W, CARD_H);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, card);
        PatBlt(dc, 0, 0, CARD_W, CARD_H, WHITENESS);
        // With the null brush, Rectangle draws only the border and leaves the white inside as it
        // is.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 0, 0, CARD_W, CARD_H);
        HBRUSH suit = CreateSolidBrush(i % 2 ? RGB(200, 0, 0) : RGB(0, 0, 0));
        SelectObject(dc, suit);
        PatBlt(dc, 6, 6, 14, 14, PATCOPY);
        // Both old objects go back before the deletes: a brush must not be deleted while selected,
        // and the card must be free for DrawCards to select into another context.
        SelectObject(dc, oldBrush);
        SelectObject(dc, old);
        DeleteObject(suit);
        DeleteDC(dc);
        return card;
    }

    static void DrawOutlines(HDC hdc) {
        HBRUSH brush = CreateSolidBrush(BOARD_GREEN);
        HPEN pen = CreatePen(PS_SOLID, 2, OUTLINE_GREEN);
        HGDIOBJ oldBrush = SelectObject(hdc, brush);
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        // Each outline is 90 wide and starts where the last one ends: 14 to 104 for k = 0, 374 to
        // 464 for k = 4.
        for (int k = 0; k < PILES; ++k)
            Rectangle(hdc, 14 + 90 * k, 40, 104 + 90 * k, 260);
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
        DeleteObject(brush);
    }

    void DrawCards(HDC hdc) {
        HDC mem = CreateCompatibleDC(hdc);
        // Selected here only to get hold of the context's first bitmap, which is put back before
        // the context is deleted.
        HGDIOBJ old = SelectObject(mem, m_cards[0]);
        size_t next = 0;
        for (int k = 0; k < PILES; ++k)
            for (int j = 0; j < CARDS_PER_PILE; ++j) {
                SelectObject(mem, m_cards[next++]);
                // Cards in a pile step down by 24, so each leaves a 24-pixel strip of the one
                // beneath in view. The last, k = 4 and j = 3, lands at (390, 122).
                BitBlt(hdc, 30 + 90 * k, 50 + 24 * j, CARD_W, CARD_H, mem, 0, 0, SRCCOPY);
            }
        // The loops have moved next on to 20, the one card left, drawn as the hand.
        SelectObject(mem, m_cards[next]);
        BitBlt(hdc, 210, 400, CARD_W, CARD_H, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }

    static void DrawLabels(HDC hdc) {
        // The background mode is not changed from GDI's opaque default, so the cells behind the
        // letters are filled with this colour and must match the board.
        SetBkColor(hdc, BOARD_GREEN);
        SetTextColor(hdc, RGB(255, 255, 255));
        for (int k = 0; k < PILES; ++k) {
            // Same left and right edges as the pile's outline, starting 6 pixels below its bottom
            // at 260.
            RECT total{14 + 90 * k, 266, 104 + 90 * k, 290};
            DrawTextW(hdc, L"0", -1, &total, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        }
        RECT next{40, 404, 204, 430};
        DrawTextW(hdc, L"Next Card", -1, &next, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
        SetTextColor(hdc, RGB(255, 255, 0));
        RECT message{14, 500, 464, 530};
        DrawTextW(hdc, L"Natural Blackjack! +35", -1, &message, DT_CENTER | DT_WORDBREAK);
    }

    // Declared before m_plat, which is built with it, so that it is constructed first and
    // destroyed last.
    HeadlessBackend m_backend;
    PlatformContext m_plat;
    HBRUSH m_background = nullptr;
    std::vector<HBITMAP> m_cards;
};

void BM_BoardFrame(benchmark::State& state) {
    // Built outside the timed loop, so making the cards is not part of the figure.
    Board board;
    for (auto _ : state)
        board.DrawFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

// The labels' share of a frame.
void BM_BoardLabels(benchmark::State& state) {
    Board board;
    for (auto _ : state)
        board.DrawLabelsOnly();
}
BENCHMARK(BM_BoardLabels)->Unit(benchmark::kMicrosecond);

// Sample text on the dialog's green and on white, in the default font,
// bold, a smaller and a larger font, and a word-wrapped paragraph.
void DrawTextSheet(int dpi, const std::string& path) {
    HeadlessBackend backend;
    PlatformContext plat(DeviceOptions{dpi, false, 1}, backend);
    // Whole-number layout scale: 1 at 96 DPI, 2 at 192, and never below 1.
    const int s = dpi / 96 > 0 ? dpi / 96 : 1;
    HDC hdc = PlatCreateScreenDC(nullptr, POINT{0, 0}, Region(plat.device.ScreenRect()));
    HBRUSH green = CreateSolidBrush(BOARD_GREEN);
    RECT top{0, 0, plat.device.Width(), plat.device.Height() / 2};
    RECT bottom{0, top.bottom, plat.device.Width(), plat.device.Height()};
    FillRect(hdc, &top, green);
    FillRect(hdc, &bottom, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(hdc, TRANSPARENT);

    const wchar_t* lines[] = {
        L"Natural Blackjack! +35",  L"Next Card",          L"Score: 1250", L"Cards Left: 52",
        L"Cannot place card here!", L"0 1 2 3 4 5 6 7 8 9"};
    // Draws the sample lines downwards from y and returns the y below the last, so that the next
    // block can follow. A null font keeps the one already selected.
    const auto column = [&](int y, COLORREF color, HFONT font) {
        HGDIOBJ old = font ? SelectObject(hdc, font) : nullptr;
        SetTextColor(hdc, color);
        for (const wchar_t* text : lines) {
            RECT rc{6 * s, y, plat.device.Width() - 6 * s, y + 20 * s};
            // DrawTextW returns the height of the text, which sets where the next line starts.
            y += DrawTextW(hdc, text, -1, &rc, DT_LEFT);
        }
        if (old)
            SelectObject(hdc, old);
        return y;
    };
    LOGFONTW lf{};
    // Eight points in device pixels, rounded: 804 / 72 gives -11 at 96 DPI, 1572 / 72 gives -21 at
    // 192. A negative height asks for character height rather than cell height.
    lf.lfHeight = -(8 * dpi + 36) / 72;
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&lf);
    int y = column(4 * s, RGB(255, 255, 255), nullptr);
    y = column(y + 4 * s, RGB(255, 255, 0), bold);
    y = column(bottom.top + 4 * s, RGB(0, 0, 0), nullptr);
    // Only half the screen wide, to make the paragraph wrap.
    RECT para{6 * s, y + 4 * s, plat.device.Width() / 2, plat.device.Height()};
    SetTextColor(hdc, RGB(0, 0, 128));
    // Without DT_NOPREFIX the ampersand is not drawn but underlines the H.
    DrawTextW(hdc, L"The quick brown fox jumps over the lazy dog. 0123456789 &Help", -1, &para,
              DT_WORDBREAK);
    PlatDestroyScreenDC(hdc);
    DeleteObject(bold);
    DeleteObject(green);
    plat.Present();
    if (!backend.SaveFrame(path))
        std::fprintf(stderr, "could not save %s\n", path.c_str());
}

void SavePictures(const std::string& folder) {
    {
        // The inner scope ends this board and its platform before the text sheets open platforms
        // of their own.
        Board board;
        board.DrawFrame();
        if (!board.Save(folder + "/frame-192.png"))
            std::fprintf(stderr, "could not save the frame in %s\n", folder.c_str());
    }
    DrawTextSheet(96, folder + "/text-96.png");
    DrawTextSheet(192, folder + "/text-192.png");
}

} // namespace

int main(int argc, char** argv) {
    // The pictures are made before the benchmarks, which run whether or not the saving worked.
    if (const char* folder = std::getenv("ZELVANE_PAINT_PNG"))
        SavePictures(folder);
    // Initialize takes its own flags out of argv, so whatever is left is reported as unrecognized
    // and ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
