// GDI's text: fonts made from the embedded TrueType font through SDL_ttf,
// laid out in lines the way DrawText does (alignment, line breaks, word
// breaks, mnemonic prefixes) and blended anti-aliased onto the target.
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"
#include "platform/gdi/EmbeddedFont.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/gdi/GdiInternal.h"

#include <SDL_rwops.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {
// Full hinting snaps stems to whole pixels both ways: at 11 pixels light
// hinting leaves the verticals grey and smeared, at 21 the two look alike.
const int HINTING = TTF_HINTING_NORMAL;
const int MAX_FONT_PIXELS = 1024;
const int MEASURE_EM = 1000;
const wchar_t FACE_NAME[] = L"DejaVu Sans";

// Why a text was left out. A debug build tells each cause once on standard
// error, since DrawText's callers, as on Win32, rarely look at its result.
enum class TextFailure { NoFont, NoCharacters, NotRendered };
#ifdef NDEBUG
const bool TELL_UNDRAWN_TEXT = false;
#else
const bool TELL_UNDRAWN_TEXT = true;
#endif

std::string Reason(TextFailure why) {
    switch (why) {
    case TextFailure::NoFont:
        return std::string("the font could not be opened: ") + TTF_GetError();
    case TextFailure::NoCharacters:
        return "it is nothing but NULs";
    case TextFailure::NotRendered:
        return std::string("SDL_ttf could not render it: ") + TTF_GetError();
    }
    return "";
}

// `what` names the text: quoted, or described when it cannot be shown.
void TellNotDrawn(GdiState& state, TextFailure why, const std::string& what) {
    const unsigned bit = 1u << static_cast<unsigned>(why);
    if (!TELL_UNDRAWN_TEXT || !(state.untoldTextFailures & bit))
        return;
    state.untoldTextFailures &= ~bit;
    std::fprintf(stderr, "text not drawn: %s: %s\n", what.c_str(), Reason(why).c_str());
}

std::string Quoted(const std::string& utf8) {
    return "\"" + utf8 + "\"";
}

TTF_Font* OpenTtf(GdiState& state, int pixels, int style) {
    if (!state.ttf.Ready())
        return nullptr;
    const auto key = std::make_pair(pixels, style);
    auto it = state.ttfFonts.find(key);
    if (it != state.ttfFonts.end())
        return it->second.get();
    SDL_RWops* rw =
        SDL_RWFromConstMem(g_platFontData, static_cast<int>(g_platFontDataEnd - g_platFontData));
    if (!rw)
        return nullptr;
    GdiTtfFontPtr font(TTF_OpenFontRW(rw, 1, pixels));
    if (!font)
        return nullptr;
    TTF_SetFontHinting(font.get(), HINTING);
    TTF_SetFontStyle(font.get(), style);
    TTF_Font* opened = font.get();
    state.ttfFonts.emplace(key, std::move(font));
    return opened;
}

// The em size whose cell (ascent + descent) is `cell` pixels high.
int EmForCell(GdiState& state, int cell) {
    if (state.cellPer1000Em == 0 && state.ttf.Ready()) {
        SDL_RWops* rw = SDL_RWFromConstMem(g_platFontData,
                                           static_cast<int>(g_platFontDataEnd - g_platFontData));
        GdiTtfFontPtr probe(rw ? TTF_OpenFontRW(rw, 1, MEASURE_EM) : nullptr);
        if (probe)
            state.cellPer1000Em = TTF_FontHeight(probe.get());
    }
    if (state.cellPer1000Em <= 0)
        return cell;
    return static_cast<int>((std::int64_t(cell) * MEASURE_EM + state.cellPer1000Em / 2) /
                            state.cellPer1000Em);
}

int DefaultFontPixels() {
    return (8 * Plat().device.Dpi() + 36) / 72;
}

LOGFONTW MakeLogFont(int height, int weight) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::wcsncpy(lf.lfFaceName, FACE_NAME, LF_FACESIZE - 1);
    return lf;
}

// The SDL_ttf font behind a context's selected font. May throw std::bad_alloc.
TTF_Font* SelectedTtf(const GdiContext& ctx) {
    const GdiFont* font = GdiFindAs<GdiFont>(*ctx.state, ctx.dc->font);
    return font ? OpenTtf(*ctx.state, font->pixelSize, font->ttfStyle) : nullptr;
}

int Measure(TTF_Font* font, const std::wstring& text, size_t begin, size_t end) {
    if (end <= begin)
        return 0;
    std::string utf8 = PlatToUtf8(text.data() + begin, end - begin);
    int w = 0, h = 0;
    if (utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Text as DrawText shows it: line breaks dropped on a single line, "&x"
// shown as an underlined x and "&&" as "&" unless DT_NOPREFIX.
struct Prepared {
    std::wstring text;
    size_t underline = std::wstring::npos;
};

Prepared Prepare(const wchar_t* text, size_t count, UINT format) {
    Prepared out;
    out.text.reserve(count);
    const bool single = format & DT_SINGLELINE, prefix = !(format & DT_NOPREFIX);
    for (size_t i = 0; i < count; ++i) {
        wchar_t c = text[i];
        if (single && (c == L'\r' || c == L'\n'))
            continue;
        if (prefix && c == L'&') {
            if (i + 1 < count && text[i + 1] == L'&') {
                ++i;
            } else {
                if (i + 1 < count && out.underline == std::wstring::npos)
                    out.underline = out.text.size();
                continue;
            }
        }
        out.text += c;
    }
    return out;
}

struct Line {
    size_t begin;
    size_t end;
    int width;
};

// Breaks [begin, end) at spaces into lines no wider than maxWidth; a word
// wider than that stays whole on its own line, and the spaces at a break go.
void WrapParagraph(TTF_Font* font, const std::wstring& s, size_t begin, size_t end, int maxWidth,
                   std::vector<Line>& out) {
    size_t start = begin;
    for (;;) {
        size_t fit = std::wstring::npos;
        int fitWidth = 0;
        for (size_t pos = start;;) {
            size_t q = pos;
            while (q < end && s[q] == L' ')
                ++q;
            while (q < end && s[q] != L' ')
                ++q;
            if (q == pos)
                break;
            int w = Measure(font, s, start, q);
            if (w > maxWidth && fit != std::wstring::npos)
                break;
            fit = q;
            fitWidth = w;
            pos = q;
            if (w > maxWidth)
                break;
        }
        if (fit == std::wstring::npos) {
            out.push_back(Line{start, end, Measure(font, s, start, end)});
            return;
        }
        out.push_back(Line{start, fit, fitWidth});
        size_t next = fit;
        while (next < end && s[next] == L' ')
            ++next;
        if (next >= end)
            return;
        start = next;
    }
}

std::vector<Line> Layout(TTF_Font* font, const std::wstring& s, UINT format, int maxWidth) {
    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(Line{0, s.size(), Measure(font, s, 0, s.size())});
        return lines;
    }
    size_t begin = 0;
    for (;;) {
        size_t end = s.find_first_of(L"\r\n", begin);
        size_t stop = end == std::wstring::npos ? s.size() : end;
        if (format & DT_WORDBREAK)
            WrapParagraph(font, s, begin, stop, maxWidth, lines);
        else
            lines.push_back(Line{begin, stop, Measure(font, s, begin, stop)});
        if (end == std::wstring::npos)
            return lines;
        begin = end + (s.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
}

// Blends the coverage of a rendered line onto the target in the text colour.
void Blend(const GdiContext& ctx, SDL_Surface* glyphs, int x, int y, COLORREF color,
           const RECT& limit) {
    const Uint32 fr = GetRValue(color), fg = GetGValue(color), fb = GetBValue(color);
    const RECT area{x, y, x + glyphs->w, y + glyphs->h};
    GdiForEachVisible(ctx, area, limit, [&](const RECT& part) {
        for (int row = part.top; row < part.bottom; ++row) {
            const Uint32* src = GdiRow(glyphs, row - y) + (part.left - x);
            Uint32* dst = GdiRow(ctx.target, row) + part.left;
            for (int col = part.left; col < part.right; ++col, ++src, ++dst) {
                const Uint32 a = *src >> 24;
                if (a == 0)
                    continue;
                const Uint32 d = *dst, na = 255 - a;
                const Uint32 r = (fr * a + ((d >> 16) & 0xFF) * na + 127) / 255;
                const Uint32 g = (fg * a + ((d >> 8) & 0xFF) * na + 127) / 255;
                const Uint32 b = (fb * a + (d & 0xFF) * na + 127) / 255;
                *dst = (r << 16) | (g << 8) | b;
            }
        }
    });
}

// Draws one laid-out line with its top left at (x, y), device pixels.
void DrawLine(const GdiContext& ctx, TTF_Font* font, const Prepared& p, const Line& line, int x,
              int y, const RECT& limit) {
    if (line.end <= line.begin)
        return;
    const GdiDC& dc = *ctx.dc;
    const int height = TTF_FontHeight(font);
    if (dc.bkMode == OPAQUE)
        GdiFill(ctx, RECT{x, y, x + line.width, y + height}, dc.bkColor, limit);
    std::string utf8 = PlatToUtf8(p.text.data() + line.begin, line.end - line.begin);
    if (utf8.empty()) {
        TellNotDrawn(*ctx.state, TextFailure::NoCharacters,
                     "a line of " + std::to_string(line.end - line.begin) + " characters");
        return;
    }
    const SDL_Color color{GetRValue(dc.textColor), GetGValue(dc.textColor), GetBValue(dc.textColor),
                          255};
    PlatSurfacePtr glyphs(TTF_RenderUTF8_Blended(font, utf8.c_str(), color));
    if (glyphs && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
        glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (glyphs && !SDL_MUSTLOCK(glyphs.get()))
        Blend(ctx, glyphs.get(), x, y, dc.textColor, limit);
    else
        TellNotDrawn(*ctx.state, TextFailure::NotRendered, Quoted(utf8));
    if (p.underline >= line.begin && p.underline < line.end) {
        const int from = Measure(font, p.text, line.begin, p.underline);
        const int to = Measure(font, p.text, line.begin, p.underline + 1);
        const int thick = std::max(1, height / 16);
        const int top = y + TTF_FontAscent(font) + thick;
        GdiFill(ctx, RECT{x + from, top, x + to, top + thick}, dc.textColor, limit);
    }
}

int DrawTextUnsafe(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    GdiContext ctx = GdiOpen(hdc);
    if (!ctx || !text || !rect || count < -1)
        return 0;
    const size_t n = count == -1 ? std::wcslen(text) : static_cast<size_t>(count);
    TTF_Font* font = SelectedTtf(ctx);
    if (!font) {
        TellNotDrawn(*ctx.state, TextFailure::NoFont, Quoted(PlatToUtf8(text, n)));
        return 0;
    }
    const Prepared p = Prepare(text, n, format);
    if (p.text.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    const std::vector<Line> lines = Layout(font, p.text, format, rect->right - rect->left);
    const int lineHeight = TTF_FontHeight(font);
    const int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - height) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - height;
    }
    const POINT o = ctx.dc->origin;
    const RECT limit = (format & DT_NOCLIP) ? GDI_UNLIMITED : GdiOffsetRect(*rect, o);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        DrawLine(ctx, font, p, line, x + o.x, y + lineHeight * static_cast<int>(i) + o.y, limit);
    }
    // Win32: with vertical placement, the offset from the top to the text's bottom.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return y - rect->top + height;
    return height;
}
} // namespace

void GdiTtfFontDeleter::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

GdiTtfLibrary::GdiTtfLibrary() : m_ready(TTF_Init() == 0) {}

GdiTtfLibrary::~GdiTtfLibrary() {
    if (m_ready)
        TTF_Quit();
}

HFONT PlatDefaultFont() {
    GdiState* state = GdiCurrent();
    if (!state)
        return nullptr;
    if (!state->defaultFont) {
        const int pixels = DefaultFontPixels();
        state->defaultFont = GdiGuard(nullptr, [&] {
            return static_cast<HFONT>(GdiAdd(
                *state, GdiFont{MakeLogFont(-pixels, FW_NORMAL), pixels, TTF_STYLE_NORMAL}, true));
        });
    }
    return state->defaultFont;
}

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
    GdiState* state = GdiCurrent();
    if (!state || !lf)
        return nullptr;
    const std::int64_t height = lf->lfHeight;
    std::int64_t pixels = DefaultFontPixels();
    if (height < 0)
        pixels = -height;
    else if (height > 0)
        pixels = EmForCell(*state, static_cast<int>(std::min<std::int64_t>(height, INT32_MAX / 2)));
    GdiFont font;
    font.logFont = *lf;
    font.pixelSize = static_cast<int>(std::clamp<std::int64_t>(pixels, 1, MAX_FONT_PIXELS));
    if (lf->lfWeight >= FW_BOLD)
        font.ttfStyle |= TTF_STYLE_BOLD;
    if (lf->lfItalic)
        font.ttfStyle |= TTF_STYLE_ITALIC;
    if (lf->lfUnderline)
        font.ttfStyle |= TTF_STYLE_UNDERLINE;
    if (lf->lfStrikeOut)
        font.ttfStyle |= TTF_STYLE_STRIKETHROUGH;
    return GdiGuard(nullptr, [&] { return static_cast<HFONT>(GdiAdd(*state, std::move(font))); });
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    return GdiGuard(0, [&] { return DrawTextUnsafe(hdc, text, count, rect, format); });
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
    GdiContext ctx = GdiOpen(hdc);
    if (!ctx.dc || !size || count < 0 || (!text && count > 0))
        return FALSE;
    return GdiGuard(FALSE, [&] {
        TTF_Font* font = SelectedTtf(ctx);
        if (!font)
            return FALSE;
        int w = 0, h = 0;
        std::string utf8 = PlatToUtf8(text, static_cast<size_t>(count));
        if (!utf8.empty() && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0)
            return FALSE;
        *size = SIZE{w, TTF_FontHeight(font)};
        return TRUE;
    });
}

int PlatLabelWidth(HDC hdc, const std::wstring& text) {
    PlatSelection font(hdc, PlatDefaultFont());
    RECT rc{0, 0, 0, 0};
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, DT_CALCRECT | DT_SINGLELINE);
    return rc.right - rc.left;
}
