// The game's compiled resources (res/Zelvane21.rc, linked into this test as
// its program's module) as the platform reads them: each identifier of
// res/resource.h finds its resource, and the dialog, the menu, the menu bar,
// the accelerator table, the toolbars, the strings, the bitmaps, the icon and the version block
// hold exactly what the script says; each translation holds only texts.
#include "platform/Win32.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"
#include "platform/loader/ResourceFormats.h"
#include "res/resource.h"
#include "tests/platform/ModuleRecords.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const WORD ENGLISH_US = 1033;

struct Bytes {
    const BYTE* data = nullptr;
    size_t size = 0;
};

class ResourcesTest : public ::testing::Test {
protected:
    // The resource in English (United States), as the Win32 calls hand it out.
    static Bytes Find(LPCWSTR type, LPCWSTR name) {
        HMODULE program = GetModuleHandleW(nullptr);
        HRSRC found = FindResourceExW(program, type, name, ENGLISH_US);
        if (!found)
            return Bytes{};
        const void* data = LockResource(LoadResource(program, found));
        return Bytes{static_cast<const BYTE*>(data), SizeofResource(program, found)};
    }
    static Bytes Find(LPCWSTR type, WORD id) { return Find(type, MAKEINTRESOURCE(id)); }

    static std::vector<WORD> Words(const Bytes& b) {
        std::vector<WORD> words;
        for (size_t i = 0; i + 1 < b.size; i += 2)
            words.push_back(static_cast<WORD>(b.data[i] | (b.data[i + 1] << 8)));
        return words;
    }

    HeadlessBackend backend;
    PlatformContext plat{DeviceOptions{96, false, 1}, backend};
};

TEST_F(ResourcesTest, EachIdentifierFindsItsResource) {
    struct Case {
        const char* identifier;
        WORD value;
        WORD number;
        LPCWSTR type;
    } cases[] = {
        {"IDD_MAIN", IDD_MAIN, 102, RT_DIALOG},
        {"IDR_MAINFRAME", IDR_MAINFRAME, 128, RT_GROUP_ICON},
        {"IDR_MAINFRAME", IDR_MAINFRAME, 128, RT_ACCELERATOR},
        {"IDR_MENUBAR", IDR_MENUBAR, 131, RT_MENU},
        {"IDR_MENUBAR", IDR_MENUBAR, 131, RT_RCDATA},
        {"IDR_TOOLBAR", IDR_TOOLBAR, 133, RT_TOOLBAR},
        {"IDR_TOOLBAR", IDR_TOOLBAR, 133, RT_BITMAP},
        {"IDB_BOMB", IDB_BOMB, 136, RT_BITMAP},
        {"IDB_BOMB_HIRES", IDB_BOMB_HIRES, 137, RT_BITMAP},
        {"IDR_TOOLBAR_HIRES", IDR_TOOLBAR_HIRES, 138, RT_TOOLBAR},
        {"IDR_TOOLBAR_HIRES", IDR_TOOLBAR_HIRES, 138, RT_BITMAP},
        {"IDD_STATISTICS", IDD_STATISTICS, 140, RT_DIALOG},
        {"IDD_STATISTICS_WIDE", IDD_STATISTICS_WIDE, 141, RT_DIALOG},
        {"VS_VERSION_INFO", 1, 1, RT_VERSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(c.value, c.number);
        EXPECT_NE(Find(c.type, c.number).data, nullptr);
    }
    EXPECT_NE(Find(L"CEUX", L"HI_RES_AWARE").data, nullptr);
}

// A translation holds only texts: the dialog, the menu, the string table and
// the game's texts, each beside its English, the dialog laid out as in English.
TEST_F(ResourcesTest, EveryResourceIsInEnglishAndTranslationsHoldOnlyTexts) {
    const std::vector<ResourceEntry> resources = ModuleResources(GetModuleHandleW(nullptr));
    ASSERT_FALSE(resources.empty());
    auto describe = [](const ResId& id) {
        return id.IsOrdinal() ? std::to_string(id.ordinal)
                              : std::string(id.name.begin(), id.name.end());
    };
    const WORD TEXT_TYPES[] = {5, 4, 6, 10}; // dialog, menu, string table, raw data
    for (const ResourceEntry& e : resources) {
        if (e.language == ENGLISH_US)
            continue;
        const std::string what = "type " + describe(e.type) + ", name " + describe(e.name) +
                                 ", language " + std::to_string(e.language);
        EXPECT_TRUE(e.type.IsOrdinal() &&
                    std::count(std::begin(TEXT_TYPES), std::end(TEXT_TYPES), e.type.ordinal))
            << what;
        EXPECT_TRUE(std::any_of(resources.begin(), resources.end(),
                                [&e](const ResourceEntry& other) {
                                    return other.language == ENGLISH_US && other.type == e.type &&
                                           other.name == e.name;
                                }))
            << what << " has no English";
        DialogTemplate english, translated;
        if (e.type == ResId{5, {}} && e.name.IsOrdinal()) {
            const Bytes b = Find(RT_DIALOG, e.name.ordinal);
            ASSERT_TRUE(ParseDialogTemplate(b.data, b.size, english)) << what;
            ASSERT_TRUE(ParseDialogTemplate(e.data, e.size, translated)) << what;
            if (english.caption == L"Zelvane 21")
                EXPECT_EQ(translated.caption, english.caption) << what << ": the program's name";
            else
                EXPECT_FALSE(translated.caption.empty()) << what;
            ASSERT_EQ(translated.items.size(), english.items.size()) << what;
            for (size_t i = 0; i < english.items.size(); ++i) {
                const DialogItem &a = english.items[i], &b = translated.items[i];
                EXPECT_EQ((std::vector<int>{b.id, b.x, b.y, b.cx, b.cy, int(b.style)}),
                          (std::vector<int>{a.id, a.x, a.y, a.cx, a.cy, int(a.style)}))
                    << what;
            }
        }
    }
}

TEST_F(ResourcesTest, MainDialogAsTheScriptLaysItOut) {
    Bytes b = Find(RT_DIALOG, IDD_MAIN);
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(b.data, b.size, t));
    EXPECT_EQ(t.style, DWORD(WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t.exStyle, DWORD(WS_EX_CAPTIONOKBTN | WS_EX_APPWINDOW));
    EXPECT_EQ((std::vector<int>{t.x, t.y, t.cx, t.cy}), (std::vector<int>{0, 0, 137, 159}));
    EXPECT_EQ(t.menu, L"");
    EXPECT_EQ(t.className, L"");
    EXPECT_EQ(t.caption, L"Zelvane 21");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.faceName, L"System");

    const DWORD label = WS_CHILD | WS_VISIBLE | WS_GROUP;
    struct Item {
        WORD identifier;
        WORD id;
        const wchar_t* text;
        int x, y, cx, cy;
        DWORD style;
    } items[] = {
        {IDC_NEXTCARD_LABEL, 1014, L"Next Card", 51, 100, 34, 8, label | SS_LEFT},
        {IDC_PILE1_TOTAL, 1005, L"0", 13, 77, 10, 8, label | SS_CENTER},
        {IDC_PILE2_TOTAL, 1006, L"0", 38, 77, 10, 8, label | SS_CENTER},
        {IDC_PILE3_TOTAL, 1007, L"0", 63, 77, 10, 8, label | SS_CENTER},
        {IDC_PILE4_TOTAL, 1008, L"0", 89, 77, 10, 8, label | SS_CENTER},
        {IDC_PILE5_TOTAL, 1009, L"0", 115, 77, 10, 8, label | SS_CENTER},
        {IDC_MESSAGE, 1015, L"", 7, 87, 122, 10, label | SS_CENTER | SS_CENTERIMAGE},
    };
    ASSERT_EQ(t.items.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        const Item& want = items[i];
        const DialogItem& got = t.items[i];
        SCOPED_TRACE("control " + std::to_string(want.id));
        EXPECT_EQ(want.identifier, want.id);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.className, L"Static");
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ((std::vector<int>{got.x, got.y, got.cx, got.cy}),
                  (std::vector<int>{want.x, want.y, want.cx, want.cy}));
        EXPECT_EQ(got.style, want.style);
        EXPECT_EQ(got.exStyle, 0u);
        EXPECT_TRUE(got.creationData.empty());
    }
}

// The statistics dialog is laid out again from its wide template when the
// device turns: both name the same controls, in the same order, each inside
// its own template.
TEST_F(ResourcesTest, StatisticsTemplatesHoldTheSameControls) {
    DialogTemplate tall, wide;
    const Bytes a = Find(RT_DIALOG, IDD_STATISTICS), b = Find(RT_DIALOG, IDD_STATISTICS_WIDE);
    ASSERT_TRUE(ParseDialogTemplate(a.data, a.size, tall));
    ASSERT_TRUE(ParseDialogTemplate(b.data, b.size, wide));
    EXPECT_EQ(tall.caption, L"Statistics");
    EXPECT_LT(tall.cx, tall.cy);
    EXPECT_GT(wide.cx, wide.cy);
    ASSERT_EQ(tall.items.size(), wide.items.size());
    for (size_t i = 0; i < tall.items.size(); ++i) {
        const DialogItem &t = tall.items[i], &w = wide.items[i];
        SCOPED_TRACE("control " + std::to_string(t.id));
        EXPECT_EQ((std::vector<int>{w.id, int(w.style)}), (std::vector<int>{t.id, int(t.style)}));
        EXPECT_EQ(w.className, t.className);
        EXPECT_EQ(w.text, t.text);
        for (const auto& [item, dialog] : {std::pair{&t, &tall}, std::pair{&w, &wide}}) {
            EXPECT_GE(item->x, 0);
            EXPECT_GE(item->y, 0);
            EXPECT_LE(item->x + item->cx, dialog->cx);
            EXPECT_LE(item->y + item->cy, dialog->cy);
        }
    }
}

TEST_F(ResourcesTest, MenuWithItsTwoPopups) {
    Bytes b = Find(RT_MENU, IDR_MENUBAR);
    std::vector<MenuItem> menu;
    ASSERT_TRUE(ParseMenu(b.data, b.size, menu));
    struct Entry {
        UINT identifier;
        UINT id; // 0 for a separator
        const wchar_t* text;
    };
    const std::vector<Entry> file = {
        {ID_FILE_NEW, 57600, L"New"}, {0, 0, L""}, {ID_FILE_EXIT, 32789, L"Exit"}};
    const std::vector<Entry> options = {{ID_OPTIONS_HIGHSCORE, 32807, L"Show High Score"},
                                        {ID_OPTIONS_STATISTICS, 32810, L"Statistics"},
                                        {0, 0, L""},
                                        {ID_HELP, 57670, L"Help"},
                                        {ID_OPTIONS_ABOUT, 32809, L"About"}};
    ASSERT_EQ(menu.size(), 2u);
    const std::pair<const wchar_t*, const std::vector<Entry>*> popups[] = {{L"File", &file},
                                                                           {L"Options", &options}};
    for (size_t p = 0; p < 2; ++p) {
        const MenuItem& popup = menu[p];
        SCOPED_TRACE(std::string(popup.text.begin(), popup.text.end()));
        EXPECT_TRUE(popup.IsPopup());
        EXPECT_EQ(popup.text, popups[p].first);
        const std::vector<Entry>& entries = *popups[p].second;
        ASSERT_EQ(popup.items.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const MenuItem& item = popup.items[i];
            EXPECT_EQ(entries[i].identifier, entries[i].id);
            EXPECT_EQ(item.IsSeparator(), entries[i].id == 0) << "item " << i;
            EXPECT_FALSE(item.IsPopup());
            EXPECT_EQ(item.id, entries[i].id);
            EXPECT_EQ(item.text, entries[i].text);
            EXPECT_EQ(item.flags, 0u) << "item " << i;
        }
    }
}

TEST_F(ResourcesTest, MenuBarWordForWord) {
    Bytes b = Find(RT_RCDATA, IDR_MENUBAR);
    ASSERT_EQ(b.size, 32u);
    EXPECT_EQ(Words(b), (std::vector<WORD>{131, 2, 0xFFFE, 32802, 0x0004, 0x0018, 32804, 0, 0,
                                           0xFFFE, 32805, 0x0004, 0x0018, 32792, 0, 1}));
    EXPECT_EQ(IDM_FILE_MENU, 32802);
    EXPECT_EQ(IDS_FILE, 32804);
    EXPECT_EQ(IDM_OPTIONS_MENU, 32805);
    EXPECT_EQ(IDS_OPTIONS, 32792);
    MenuBarResource bar;
    ASSERT_TRUE(ParseMenuBar(b.data, b.size, bar));
    EXPECT_EQ(bar.menu, IDR_MENUBAR);
    ASSERT_EQ(bar.buttons.size(), 2u);
    EXPECT_EQ(bar.buttons[0].image, I_IMAGENONE);
    EXPECT_EQ(bar.buttons[1].label, IDS_OPTIONS);
    EXPECT_EQ(bar.buttons[1].popup, 1);
}

TEST_F(ResourcesTest, AcceleratorTableWordForWord) {
    Bytes b = Find(RT_ACCELERATOR, IDR_MAINFRAME);
    EXPECT_EQ(Words(b), (std::vector<WORD>{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW, 0, FVIRTKEY,
                                           VK_F2, ID_FILE_NEW, 0, FVIRTKEY | FCONTROL | FEND, 'Q',
                                           ID_FILE_EXIT, 0}));
    std::vector<ACCEL> table;
    EXPECT_TRUE(ParseAcceleratorTable(b.data, b.size, table));
}

TEST_F(ResourcesTest, BothToolbars) {
    struct Case {
        WORD id;
        std::vector<WORD> words;
    } cases[] = {
        {IDR_TOOLBAR, {1, 16, 15, 2, 57600, 57670}},
        {IDR_TOOLBAR_HIRES, {1, 32, 30, 2, 57600, 57670}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("toolbar " + std::to_string(c.id));
        Bytes b = Find(RT_TOOLBAR, c.id);
        EXPECT_EQ(Words(b), c.words);
        ToolbarResource t;
        ASSERT_TRUE(ParseToolbar(b.data, b.size, t));
        EXPECT_EQ(t.width, c.words[1]);
        EXPECT_EQ(t.height, c.words[2]);
        EXPECT_EQ(t.commands, (std::vector<WORD>{ID_FILE_NEW, ID_HELP}));
    }
}

TEST_F(ResourcesTest, Strings) {
    struct Case {
        UINT identifier;
        UINT id;
        const wchar_t* text;
    } cases[] = {
        {ID_INDICATOR_SCORE, 32780, L"Score: 0"}, {ID_INDICATOR_TIME, 32781, L"Time: 0"},
        {IDS_OPTIONS, 32792, L"Options"},         {IDS_FILE, 32804, L"File"},
        {ID_FILE_NEW, 57600, L"New Game"},        {ID_INDICATOR_CARDS, 57601, L"Cards Left: 52"},
    };
    HINSTANCE program = GetModuleHandleW(nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(c.identifier, c.id);
        wchar_t buffer[64];
        int n = LoadStringW(program, c.id, buffer, 64);
        EXPECT_EQ(std::wstring(buffer, n), c.text) << "string " << c.id;
        LPCWSTR text = nullptr;
        EXPECT_EQ(LoadStringW(program, c.id, reinterpret_cast<LPWSTR>(&text), 0), n);
        EXPECT_EQ(std::wstring(text, n), c.text) << "string " << c.id;
    }
}

TEST_F(ResourcesTest, HighDensityDeclaration) {
    Bytes b = Find(L"CEUX", L"HI_RES_AWARE");
    EXPECT_EQ(Words(b), std::vector<WORD>{1});
    EXPECT_EQ(b.size, 2u);
}

TEST_F(ResourcesTest, VersionBlock) {
    Bytes b = Find(RT_VERSION, 1);
    VersionInfo v;
    ASSERT_TRUE(ParseVersionInfo(b.data, b.size, v));
    EXPECT_EQ(v.fileVersionMS, 0x00010004u);
    EXPECT_EQ(v.fileVersionLS, 0x00050000u);
    EXPECT_EQ(v.productVersionMS, 0x00010004u);
    EXPECT_EQ(v.productVersionLS, 0x00050000u);
    EXPECT_EQ(v.flagsMask, 0x3Fu);
    EXPECT_EQ(v.flags, 0u);
    EXPECT_EQ(v.os, 4u);
    EXPECT_EQ(v.type, 1u);
    EXPECT_EQ(v.subtype, 0u);
    using Strings = std::map<std::wstring, std::wstring>;
    const Strings english = {
        {L"Comments", L"WM2003 Version"},
        {L"CompanyName", L"Ostrandel"},
        {L"FileDescription", L"Zelvane21"},
        {L"FileVersion", L"1, 4, 5, 0"},
        {L"InternalName", L"Zelvane21"},
        {L"LegalCopyright", L"Copyright (C) 2026 The Zelvane 21 developers. MIT License."},
        {L"OriginalFilename", L"Zelvane21.exe"},
        {L"PrivateBuild", L""},
        {L"ProductName", L"Zelvane 21"},
        {L"ProductVersion", L"1, 4, 5, 0"},
        {L"SpecialBuild", L""},
    };
    EXPECT_EQ(v.strings, (std::map<std::wstring, Strings>{{L"040904b0", english}}));
    EXPECT_EQ(v.translations, std::vector<DWORD>{DWORD(MAKELONG(0x0409, 1200))});
}

TEST_F(ResourcesTest, BitmapsOfTheirSizesInSixteenColours) {
    struct Case {
        const char* identifier;
        WORD id;
        LONG width, height;
    } cases[] = {
        {"IDR_TOOLBAR", IDR_TOOLBAR, 32, 15},
        {"IDR_TOOLBAR_HIRES", IDR_TOOLBAR_HIRES, 64, 30},
        {"IDB_BOMB", IDB_BOMB, 29, 41},
        {"IDB_BOMB_HIRES", IDB_BOMB_HIRES, 58, 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        Bytes b = Find(RT_BITMAP, c.id);
        ASSERT_GE(b.size, 40u);
        auto field = [&](size_t at, size_t bytes) {
            DWORD v = 0;
            for (size_t i = 0; i < bytes; ++i)
                v |= DWORD(b.data[at + i]) << (8 * i);
            return v;
        };
        EXPECT_EQ(static_cast<LONG>(field(4, 4)), c.width);
        EXPECT_EQ(static_cast<LONG>(field(8, 4)), c.height);
        EXPECT_EQ(field(14, 2), 4u) << "biBitCount";

        HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCE(c.id));
        ASSERT_NE(bitmap, nullptr);
        BITMAP bm{};
        ASSERT_EQ(GetObjectW(bitmap, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        DeleteObject(bitmap);
    }
}

TEST_F(ResourcesTest, IconOfTwoSizesInSixteenColours) {
    Bytes b = Find(RT_GROUP_ICON, IDR_MAINFRAME);
    std::vector<IconGroupEntry> entries;
    ASSERT_TRUE(ParseIconGroup(b.data, b.size, entries));
    std::vector<int> sides;
    for (const IconGroupEntry& e : entries) {
        SCOPED_TRACE("image " + std::to_string(e.id));
        EXPECT_EQ(e.PixelWidth(), e.PixelHeight());
        EXPECT_EQ(e.colorCount, 16);
        Bytes image = Find(RT_ICON, e.id);
        ASSERT_GE(image.size, 40u);
        EXPECT_EQ(image.data[14], 4) << "biBitCount";
        SDL_Surface* decoded = PlatDecodeIconImage(image.data, image.size);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->w, e.PixelWidth());
        EXPECT_EQ(decoded->h, e.PixelHeight());
        SDL_FreeSurface(decoded);
        sides.push_back(e.PixelWidth());
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<int>{16, 32}));

    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    for (int side : {16, 32})
        EXPECT_EQ(PlatIconImage(icon, side)->w, side);
    EXPECT_TRUE(DestroyIcon(icon));
}

} // namespace
