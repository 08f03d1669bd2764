// language_sheet: one PNG for a person to look over the translations. A row
// for English and then for each language of po/LINGUAS, under the language's
// name: the game at 96 DPI upright and then on its side, four frames each:
// the first after New Game, the Options menu open over the message of a
// natural blackjack, the alert of a card refused, and the statistics. The
// sheet is written to ZELVANE_LANGUAGE_SHEET (languages/sheet.png in the
// build tree); the suite runs it, or by hand:
//   ninja -C build language_sheet && build/tests/language_sheet
#include "GameFixture.h"
#include "Languages.h"

#include "engine/GameText.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "window/Statistics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#ifndef ZELVANE_LANGUAGE_SHEET
#error "language_sheet needs ZELVANE_LANGUAGE_SHEET: the PNG it writes"
#endif

namespace game_test {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const int MARGIN = 8;
const int LABEL_HEIGHT = 22;
const int LABEL_PIXELS = 14;
const COLORREF GROUND = RGB(224, 224, 224);

// The language's code and its name in its own words.
std::wstring NameOf(const std::string& language) {
    static const std::map<std::string, std::wstring> names = {
        {"cs", L"Čeština"},    {"de", L"Deutsch"},  {"el", L"Ελληνικά"},
        {"es", L"Español"},    {"fr", L"Français"}, {"it", L"Italiano"},
        {"nl", L"Nederlands"}, {"pl", L"Polski"},   {"pt_BR", L"Português (Brasil)"},
        {"ru", L"Русский"},    {"sv", L"Svenska"},  {"tr", L"Türkçe"},
        {"uk", L"Українська"},
    };
    if (language.empty())
        return L"English (the source)";
    const std::wstring code(language.begin(), language.end());
    auto found = names.find(language);
    return found == names.end() ? code : code + L"  " + found->second;
}

Surface NewSurface(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
    if (surface)
        SDL_FillRect(
            surface.get(), nullptr,
            SDL_MapRGB(surface->format, GetRValue(GROUND), GetGValue(GROUND), GetBValue(GROUND)));
    return surface;
}

void PutPixel(SDL_Surface* surface, int x, int y, COLORREF colour) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    row[x] = SDL_MapRGB(surface->format, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The device screen as it shows now.
Surface Grab(const Handheld& h) {
    const int width = h.plat.device.Width(), height = h.plat.device.Height();
    Surface frame = NewSurface(width, height);
    if (frame)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                PutPixel(frame.get(), x, y, h.backend.Pixel(x, y));
    return frame;
}

// A line of text in the platform's own type, bold and black on the sheet's ground.
Surface Label(const std::wstring& text, int width, int height) {
    Surface label = NewSurface(width, height);
    HDC screen = GetDC(nullptr);
    PlatMemoryDC dc(CreateCompatibleDC(screen));
    PlatGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(nullptr, screen);
    LOGFONTW lf{};
    lf.lfHeight = -LABEL_PIXELS;
    lf.lfWeight = FW_BOLD;
    PlatGdiObject<HFONT> font(CreateFontIndirectW(&lf));
    PlatSelection pictureSelected(dc.get(), bitmap.get());
    PlatSelection fontSelected(dc.get(), font.get());
    if (!label || !pictureSelected || !fontSelected)
        return nullptr;
    RECT rc{0, 0, width, height};
    PlatFillSolid(dc.get(), rc, GROUND);
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), RGB(0, 0, 0));
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &rc,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            PutPixel(label.get(), x, y, GetPixel(dc.get(), x, y));
    return label;
}

// One language's row: its name and its frames, left to right.
struct Row {
    Surface label;
    std::vector<Surface> frames;
};

class LanguageSheet : public GameFixture {
protected:
    // The frames of one way up, played in `language`; the label too while upright.
    void Play(const std::string& language, bool landscape, int labelWidth, Row& row) {
        std::vector<std::string> languages;
        if (!language.empty())
            languages.push_back(language);
        Handheld& h = Open(96, landscape, ZELVANE_TEST_DATA, false, languages);
        auto grab = [&h, &row] { row.frames.push_back(Grab(h)); };
        if (!landscape)
            h.backend.Call([&row, &language, labelWidth] {
                row.label = Label(NameOf(language), labelWidth, LABEL_HEIGHT);
            });
        // A natural on pile 1, then 20 there and a queen it refuses.
        for (int code : {Clubs(1), Clubs(13), Clubs(10), Clubs(11), Clubs(12)})
            deals.Card(code);
        h.NewGame();
        h.backend.Call(grab);
        h.TapPile(0);
        h.TapPile(0);
        h.TapBarButton(1);
        h.backend.Call(grab);
        h.TapClient(0, 0); // outside the menu, which closes it
        for (int tap = 0; tap < 3; ++tap)
            h.TapPile(0);
        h.backend.Call(grab);
        h.Answer();
        h.backend.Call([] {
            ResetGameRecord();
            for (int score : {120, 80, 240, 0, 60, 180, 95, 150})
                RecordFinishedGame(FinishedGame{score, "2026-12-01", {}});
            RecordAbandonedGame();
        });
        h.Statistics();
        h.backend.Call(grab);
        h.backend.Key(VK_ESCAPE);
        h.backend.Close();
        h.Run();
        SetGameTexts({});
        EXPECT_TRUE(deals.Exhausted()) << "the deals were not all played";
        EXPECT_EQ(h.alerts.size(), 1u) << "the refused card's alert";
    }
};

TEST_F(LanguageSheet, ShowsEachLanguage) {
    // Theirs is the program's caption on the alerts, the executable's name.
    theApp.m_pszAppName = L"zelvane21";
    const int rowWidth = MARGIN + 4 * (240 + MARGIN) + 4 * (320 + MARGIN);
    std::vector<Row> rows;
    for (const std::string& language : EnglishAndTranslations()) {
        SCOPED_TRACE(language.empty() ? "English" : language);
        Row& row = rows.emplace_back();
        for (bool landscape : {false, true})
            Play(language, landscape, rowWidth - 2 * MARGIN, row);
        ASSERT_TRUE(row.label) << "no label";
        ASSERT_EQ(row.frames.size(), 8u);
        for (const Surface& frame : row.frames)
            ASSERT_TRUE(frame) << "a frame was not taken";
    }
    theApp.m_pszAppName = nullptr;

    const int rowHeight = LABEL_HEIGHT + 320 + MARGIN;
    Surface sheet = NewSurface(rowWidth, MARGIN + static_cast<int>(rows.size()) * rowHeight);
    ASSERT_TRUE(sheet) << SDL_GetError();
    int y = MARGIN;
    for (const Row& row : rows) {
        SDL_Rect at{MARGIN, y, row.label->w, row.label->h};
        SDL_BlitSurface(row.label.get(), nullptr, sheet.get(), &at);
        int x = MARGIN;
        for (const Surface& frame : row.frames) {
            at = SDL_Rect{x, y + LABEL_HEIGHT, frame->w, frame->h};
            SDL_BlitSurface(frame.get(), nullptr, sheet.get(), &at);
            x += frame->w + MARGIN;
        }
        y += rowHeight;
    }
    const std::filesystem::path path = ZELVANE_LANGUAGE_SHEET;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    ASSERT_EQ(IMG_SavePNG(sheet.get(), path.c_str()), 0) << path << ": " << IMG_GetError();
    std::printf("The languages' sheet: %s\n", path.c_str());
}

} // namespace
} // namespace game_test
