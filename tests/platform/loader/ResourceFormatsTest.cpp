// The resource formats the window system reads, on bytes built here: dialog
// templates of both kinds, menus, string tables and LoadStringW, toolbars,
// accelerator tables, the menu bar, version blocks, icon groups and images
// and LoadIconW. Every valid buffer is also cut at every length and must then
// be refused, read from an exactly-sized copy so that the sanitizers see any read past its end.
#include "tests/platform/HeadlessPlatform.h"

#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceFormats.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

const UINT MENU_GRAYED = 0x0001; // MF_GRAYED
const DWORD RED = 0xFF0000;      // 0xRRGGBB
const DWORD CYAN = 0x00FFFF;

// Little-endian fields appended one after another.
class Bytes {
public:
    // The methods return the object itself, so a chain of calls spells out a resource in the order
    // of its fields.
    Bytes& Byte(BYTE v) {
        data.push_back(v);
        return *this;
    }
    // The low byte goes first: 0x1234 is stored as 34 12.
    Bytes& Word(WORD v) { return Byte(v & 0xFF).Byte(v >> 8); }
    // The low word goes first, so 0x12345678 is stored as 78 56 34 12.
    Bytes& Dword(DWORD v) { return Word(LOWORD(v)).Word(HIWORD(v)); }
    // Writes UTF-16 units without a terminator. A character beyond U+FFFF takes two units, which
    // matters where a length is stored in front.
    Bytes& Units(std::u16string_view s) {
        for (char16_t c : s)
            Word(c);
        return *this;
    }
    // An empty string is a single zero word, which is also how a dialog template says that it has
    // no menu or no class of its own.
    Bytes& Sz(std::u16string_view s) { return Units(s).Word(0); }
    // The word 0xFFFF announces that a number follows in place of a string.
    Bytes& Ord(WORD n) { return Word(0xFFFF).Word(n); }
    // Pads to a multiple of four counted from the start of this buffer, so the buffer must begin
    // where the resource or node begins.
    Bytes& Align() {
        while (data.size() % 4)
            Byte(0);
        return *this;
    }
    Bytes& Append(const std::vector<BYTE>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<BYTE> data;
};

// Overwrites four bytes in place, low byte first; at + 3 must lie inside the buffer.
void PatchDword(std::vector<BYTE>& bytes, size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// --- Dialog templates -----------------------------------------------------------

const DWORD DIALOG_STYLE = WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;

// What the parser should report for one item. The class is the name expected after its atom has
// been looked up, not what is stored in the bytes.
struct ExpectedItem {
    const wchar_t* className;
    const wchar_t* text;
    std::vector<BYTE> creationData;
};

// Items of every predefined class by atom and one unknown atom; texts of odd
// and even lengths and creation data of odd length, so that each item needs
// its own DWORD alignment; one text is an icon's number.
const ExpectedItem CLASSIC_ITEMS[] = {
    {L"Button", L"Deal", {}},   {L"Edit", L"Names", {1, 2, 3}}, {L"Static", L"#128", {}},
    {L"ListBox", L"Piles", {}}, {L"ScrollBar", L"", {}},        {L"ComboBox", L"Rules", {}},
    {L"#153", L"Custom", {9}},
};
// Runs parallel to CLASSIC_ITEMS by index, so both must be changed together. 0x99 is 153 and
// belongs to no predefined class, hence the expected name "#153".
const WORD CLASSIC_ATOMS[] = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x99};

// Builds a classic template: a header with menu, class, caption and font, then the items. Many
// item fields are derived from the index, so a field read from the wrong place shows up in the
// comparison.
std::vector<BYTE> ClassicDialogBytes() {
    Bytes b;
    b.Dword(DIALOG_STYLE).Dword(WS_EX_APPWINDOW).Word(std::size(CLASSIC_ITEMS));
    // Position and size are 16-bit values. The x of -3 is stored as 0xFFFD and must be read back
    // with its sign.
    b.Word(static_cast<WORD>(-3)).Word(4).Word(137).Word(159);
    // The menu is given by number and the class by name, so both forms are read. Point size and
    // face name are there because DIALOG_STYLE includes DS_SETFONT.
    b.Ord(131).Sz(u"BoardClass").Sz(u"Zelvane 21").Word(8).Sz(u"System");
    for (size_t i = 0; i < std::size(CLASSIC_ITEMS); ++i) {
        const ExpectedItem& item = CLASSIC_ITEMS[i];
        // Each item starts on a DWORD boundary. The classic form puts the style before the
        // extended style; the extended form has them the other way round.
        b.Align().Dword(WS_CHILD | static_cast<DWORD>(i)).Dword(0x100 + static_cast<DWORD>(i));
        b.Word(static_cast<WORD>(i)).Word(static_cast<WORD>(2 * i)).Word(10).Word(8);
        b.Word(static_cast<WORD>(1000 + i)).Ord(CLASSIC_ATOMS[i]);
        // Item 2 stores its text as the number 128, which the parser reports as "#128".
        if (i == 2)
            b.Ord(128);
        else
            b.Sz(std::u16string(item.text, item.text + std::wcslen(item.text)));
        // The creation data is preceded by its length in bytes. The three bytes of item 1 leave
        // the buffer at an odd offset, which the next item's padding has to make good.
        b.Word(static_cast<WORD>(item.creationData.size())).Append(item.creationData);
    }
    return b.data;
}

std::vector<BYTE> ExDialogBytes() {
    Bytes b;
    // The words 1 and 0xFFFF mark the extended form. A help id and the extended style come before
    // the style here, and the item count follows.
    b.Word(1).Word(0xFFFF).Dword(77).Dword(WS_EX_CAPTIONOKBTN).Dword(DIALOG_STYLE).Word(2);
    b.Word(0).Word(0).Word(120).Word(90);
    b.Sz(u"GameMenu").Word(0).Sz(u"Options");
    // The extended font has a weight, an italic byte and a character set byte between the point
    // size and the face name.
    b.Word(9).Word(700).Byte(1).Byte(2).Sz(u"Tahoma");
    // An item begins with its own help id, then the extended style and the style.
    b.Align().Dword(5).Dword(WS_EX_CLIENTEDGE).Dword(WS_CHILD | WS_TABSTOP);
    b.Word(7).Word(8).Word(50).Word(12).Dword(1001).Ord(0x81).Sz(u"Player").Word(0);
    b.Align().Dword(0).Dword(0).Dword(WS_CHILD | SS_CENTER);
    // This item differs from the first in each variable part: an id too large for a WORD, its
    // class by name, a text of one surrogate pair, and two bytes of creation data. Nothing follows
    // those bytes, so cutting off even one of them damages the item.
    b.Word(1).Word(2).Word(3).Word(4).Dword(0x12345).Sz(u"Static").Sz(u"\U0001F0A1").Word(2);
    b.Byte(0xAB).Byte(0xCD);
    return b.data;
}

std::vector<BYTE> FontlessDialogBytes() {
    Bytes b;
    // The style lacks DS_SETFONT, so no font fields are written and the item comes straight after
    // the caption, once aligned. The two zero words below stand for no menu and no class.
    b.Dword(WS_POPUP).Dword(0).Word(1).Word(1).Word(2).Word(3).Word(4);
    b.Word(0).Word(0).Sz(u"Tip");
    b.Align().Dword(WS_CHILD).Dword(0).Word(5).Word(6).Word(7).Word(8).Word(42);
    b.Ord(0x82).Sz(u"x").Word(0);
    return b.data;
}

TEST(DialogTemplateTest, ClassicTemplateWithFontAndEveryPredefinedClass) {
    std::vector<BYTE> bytes = ClassicDialogBytes();
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), t));
    EXPECT_EQ(t.style, DIALOG_STYLE);
    EXPECT_EQ(t.exStyle, DWORD(WS_EX_APPWINDOW));
    EXPECT_EQ(t.x, -3);
    EXPECT_EQ(t.y, 4);
    EXPECT_EQ(t.cx, 137);
    EXPECT_EQ(t.cy, 159);
    EXPECT_EQ(t.menu, L"#131");
    EXPECT_EQ(t.className, L"BoardClass");
    EXPECT_EQ(t.caption, L"Zelvane 21");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.faceName, L"System");
    // The count has to match before the loop, which uses the same index for the items read and the
    // items expected.
    ASSERT_EQ(t.items.size(), std::size(CLASSIC_ITEMS));
    for (size_t i = 0; i < t.items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const DialogItem& item = t.items[i];
        // The low bits of the style hold the item's index, so items read out of order or from a
        // shifted offset fail here.
        EXPECT_EQ(item.style, WS_CHILD | i);
        EXPECT_EQ(item.exStyle, 0x100 + i);
        EXPECT_EQ(item.x, static_cast<short>(i));
        EXPECT_EQ(item.y, static_cast<short>(2 * i));
        EXPECT_EQ(item.cx, 10);
        EXPECT_EQ(item.cy, 8);
        EXPECT_EQ(item.id, 1000 + i);
        EXPECT_EQ(item.className, CLASSIC_ITEMS[i].className);
        EXPECT_EQ(item.text, CLASSIC_ITEMS[i].text);
        EXPECT_EQ(item.creationData, CLASSIC_ITEMS[i].creationData);
    }
}

TEST(DialogTemplateTest, ExtendedTemplateKeepsStylesApartAndReadsTheFullFont) {
    std::vector<BYTE> bytes = ExDialogBytes();
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), t));
    EXPECT_EQ(t.style, DIALOG_STYLE);
    EXPECT_EQ(t.exStyle, DWORD(WS_EX_CAPTIONOKBTN));
    EXPECT_EQ(t.cx, 120);
    EXPECT_EQ(t.cy, 90);
    EXPECT_EQ(t.menu, L"GameMenu");
    // The zero word in place of the class comes back as an empty name.
    EXPECT_EQ(t.className, L"");
    EXPECT_EQ(t.caption, L"Options");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 700);
    EXPECT_TRUE(t.italic);
    EXPECT_EQ(t.charSet, 2);
    EXPECT_EQ(t.faceName, L"Tahoma");
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(t.items[0].style, DWORD(WS_CHILD | WS_TABSTOP));
    EXPECT_EQ(t.items[0].exStyle, DWORD(WS_EX_CLIENTEDGE));
    EXPECT_EQ(t.items[0].x, 7);
    EXPECT_EQ(t.items[0].cy, 12);
    EXPECT_EQ(t.items[0].id, 1001);
    EXPECT_EQ(t.items[0].className, L"Edit");
    EXPECT_EQ(t.items[0].text, L"Player");
    EXPECT_EQ(t.items[1].style, DWORD(WS_CHILD | SS_CENTER));
    EXPECT_EQ(t.items[1].id, 0x2345) << "the extended template's DWORD id, cut to the WORD kept";
    EXPECT_EQ(t.items[1].className, L"Static");
    // The two units D83C DCA1 in the bytes combine to the single character 1F0A1.
    EXPECT_EQ(t.items[1].text, std::wstring(1, wchar_t(0x1F0A1)))
        << "a surrogate pair is one character";
    EXPECT_EQ(t.items[1].creationData, (std::vector<BYTE>{0xAB, 0xCD}));
}

TEST(DialogTemplateTest, WithoutSetFontTheItemsFollowTheCaption) {
    std::vector<BYTE> bytes = FontlessDialogBytes();
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), t));
    EXPECT_EQ(t.caption, L"Tip");
    // The font fields stay at zero and empty. A parser that read a font regardless of the style
    // would take the item's first bytes for it.
    EXPECT_EQ(t.pointSize, 0);
    EXPECT_EQ(t.faceName, L"");
    ASSERT_EQ(t.items.size(), 1u);
    EXPECT_EQ(t.items[0].id, 42);
    EXPECT_EQ(t.items[0].className, L"Static");
    EXPECT_EQ(t.items[0].text, L"x");
}

// --- Menus ----------------------------------------------------------------------

// The menu as one line: pop-ups as "text{...}", separators as "-", commands as
// "text=id", with any flags but the pop-up's as ":flags".
std::wstring Outline(const std::vector<MenuItem>& items) {
    // Calls itself for pop-ups, so nesting shows as nested braces and a whole menu can be compared
    // as one string. A grayed command with id 102 and flags 1 becomes "Exit=102:1".
    std::wstring out;
    for (const MenuItem& item : items) {
        if (!out.empty())
            out += L",";
        if (item.IsPopup())
            out += item.text + L"{" + Outline(item.items) + L"}";
        else if (item.IsSeparator())
            out += L"-";
        else
            out += item.text + L"=" + std::to_wstring(item.id);
        // The pop-up and separator flags already show in the form of the item, so only what is
        // left over is written. An MF_END kept by the parser would appear here and fail the
        // comparison.
        if (item.flags & ~UINT(MF_POPUP | MF_SEPARATOR))
            out += L":" + std::to_wstring(item.flags);
    }
    return out;
}

std::vector<BYTE> MenuItemsBytes() {
    Bytes b;
    // A pop-up has flags and a text but no id word, and its children follow directly. A list ends
    // with the item that carries MF_END, and reading then goes on in the list around it.
    b.Word(MF_POPUP).Sz(u"File");
    b.Word(0).Word(100).Sz(u"New");
    b.Word(0).Word(0).Sz(u""); // MENUITEM SEPARATOR, as llvm-rc writes it
    b.Word(MF_POPUP).Sz(u"Recent");
    // This closes the list of "Recent", so the next item belongs to "File" again.
    b.Word(MF_END).Word(201).Sz(u"One");
    // MF_END here closes the list of "File", and "Options" then continues the top level.
    b.Word(MENU_GRAYED | MF_END).Word(102).Sz(u"Exit");
    // The MF_END of a pop-up belongs to the list the pop-up stands in, here the top level. Its own
    // children still follow and end with an MF_END of their own.
    b.Word(MF_POPUP | MF_END).Sz(u"Options");
    b.Word(MF_SEPARATOR).Word(0).Sz(u"");
    b.Word(0).Word(300).Sz(u"Help");
    b.Word(MF_END).Word(0).Sz(u"");
    return b.data;
}

std::vector<BYTE> MenuBytes() {
    // The first word is the version. The second is the number of bytes to skip after it, here
    // none.
    return Bytes().Word(0).Word(0).Append(MenuItemsBytes()).data;
}

const wchar_t* const MENU_OUTLINE =
    L"File{New=100,-,Recent{One=201},Exit=102:1},Options{-,Help=300,-}";

TEST(MenuTest, PopupsSeparatorsAndNestingAsWritten) {
    std::vector<BYTE> bytes = MenuBytes();
    std::vector<MenuItem> menu;
    ASSERT_TRUE(ParseMenu(bytes.data(), bytes.size(), menu));
    EXPECT_EQ(Outline(menu), MENU_OUTLINE);
    // One separator is stored with the flag MF_SEPARATOR, the other as an empty item with id 0.
    // Both count as separators, though the second keeps flags of 0.
    EXPECT_EQ(menu[1].items[0].flags, UINT(MF_SEPARATOR));
    EXPECT_EQ(menu[1].items[2].flags, 0u) << "MF_END only closes the list";
}

TEST(MenuTest, ItemsStartWhereTheHeaderSays) {
    // The header asks for four bytes to be skipped. They are filled with ones, so reading them as
    // an item would spoil the outline.
    std::vector<BYTE> bytes =
        Bytes().Word(0).Word(4).Dword(0xFFFFFFFF).Append(MenuItemsBytes()).data;
    std::vector<MenuItem> menu;
    ASSERT_TRUE(ParseMenu(bytes.data(), bytes.size(), menu));
    EXPECT_EQ(Outline(menu), MENU_OUTLINE);
}

std::vector<BYTE> NestedMenuBytes(int depth) {
    Bytes b;
    b.Word(0).Word(0);
    // Each pop-up is the last item of its list and holds only the next one, so depth counts the
    // levels above the single command at the bottom.
    for (int i = 0; i < depth; ++i)
        b.Word(MF_POPUP | MF_END).Sz(u"p");
    b.Word(MF_END).Word(1).Sz(u"x");
    return b.data;
}

TEST(MenuTest, RefusesWhatItCannotRead) {
    // The first case has well-formed items behind its header, so the version is what refuses it.
    // In the second the bytes end after an item that was not marked as the last.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"an extended menu (version 1)",
         Bytes().Word(1).Word(4).Dword(0).Append(MenuItemsBytes()).data},
        {"a list without MF_END", Bytes().Word(0).Word(0).Word(0).Word(1).Sz(u"a").data},
        {"pop-ups nested 40 deep", NestedMenuBytes(40)},
    };
    for (const Case& c : cases) {
        std::vector<MenuItem> menu;
        EXPECT_FALSE(ParseMenu(c.bytes.data(), c.bytes.size(), menu)) << c.name;
    }
    // A depth of 8 is accepted and one of 40 is refused, so the parser's limit on nesting lies
    // between the two.
    std::vector<BYTE> nested = NestedMenuBytes(8);
    std::vector<MenuItem> menu;
    EXPECT_TRUE(ParseMenu(nested.data(), nested.size(), menu)) << "an ordinary depth";
}

// --- String tables and LoadStringW ------------------------------------------------

// A block of sixteen entries; those not given are empty.
std::vector<BYTE> StringBlockBytes(const std::vector<std::pair<int, std::u16string>>& entries) {
    // Indexes must be from 0 to 15. A later entry with the same index replaces an earlier one.
    std::u16string texts[16];
    for (const auto& [index, text] : entries)
        texts[index] = text;
    // Each string is its length in UTF-16 units and then the units, with no terminator. An empty
    // entry is just a zero word, so an entry can be found only by walking over those before it.
    Bytes b;
    for (const std::u16string& text : texts)
        b.Word(static_cast<WORD>(text.size())).Units(text);
    return b.data;
}

TEST(StringBlockTest, SixteenCountedStrings) {
    std::vector<BYTE> bytes =
        StringBlockBytes({{0, u"Score: 0"}, {5, u"\U0001F0A1 up"}, {15, u"last"}});
    std::array<std::wstring, 16> strings;
    ASSERT_TRUE(ParseStringBlock(bytes.data(), bytes.size(), strings));
    EXPECT_EQ(strings[0], L"Score: 0");
    // The stored length is 5 units, but the result has 4 characters because the surrogate pair
    // becomes one.
    EXPECT_EQ(strings[5], std::wstring(1, wchar_t(0x1F0A1)) + L" up");
    EXPECT_EQ(strings[15], L"last");
    EXPECT_EQ(strings[1], L"");
}

// A module holding the given resources, registered as if it had been loaded.
HMODULE AddModule(std::vector<ResourceEntry> resources) {
    // The module goes into the table returned by PlatModules(), which has to be ready before this
    // is called. The handle returned is what the load functions are given.
    Module module;
    module.resources = std::move(resources);
    return PlatModules().modules.Add(std::move(module));
}

// The entry keeps a pointer into the given vector, not a copy, so the vector must outlive the
// module's use and must not be resized meanwhile.
ResourceEntry Entry(WORD type, WORD name, const std::vector<BYTE>& bytes) {
    return ResourceEntry{ResId{type, L""}, ResId{name, L""}, 1033, bytes.data(),
                         static_cast<DWORD>(bytes.size())};
}

class LoadStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resource type 6 is a string table, and block n holds the ids from (n - 1) * 16 to n * 16
        // - 1. Blocks 1 and 2 thus cover 0 to 31, and block 2049 begins at 32768, so its entry 12
        // is string 32780.
        module = AddModule({Entry(6, 1, block1), Entry(6, 2, block2), Entry(6, 2049, block2049)});
    }
    std::wstring Load(UINT id, int size = 64) {
        // The buffer is one longer than the size passed on and filled with '?', so the terminator
        // checked below must have been written by LoadStringW.
        std::vector<wchar_t> buffer(size + 1, L'?');
        int n = LoadStringW(module, id, buffer.data(), size);
        EXPECT_EQ(buffer[n], L'\0') << "id " << id;
        return std::wstring(buffer.data(), n);
    }

    // Declared first so that the platform exists before SetUp registers a module. The blocks are
    // members because the module's entries point into them.
    HeadlessPlatform platform;
    std::vector<BYTE> block1 = StringBlockBytes({{15, u"fifteen"}});
    std::vector<BYTE> block2 = StringBlockBytes({{0, u"sixteen"}, {1, u"\U0001F0A1"}});
    std::vector<BYTE> block2049 = StringBlockBytes({{12, u"Score: 0"}});
    HMODULE module = nullptr;
};

TEST_F(LoadStringTest, FindsEachStringInItsBlock) {
    // Id 48 would be in block 48 / 16 + 1 = 4, which was not added. Id 65536 + 15 would turn into
    // 15 if it were cut to 16 bits, and would then wrongly find "fifteen".
    struct Case {
        UINT id;
        const wchar_t* text;
    } cases[] = {
        {15, L"fifteen"},  {16, L"sixteen"}, {32780, L"Score: 0"},
        {14, L""},         // an empty entry of a block that is there
        {48, L""},         // a block that is not there
        {65536 + 15, L""}, // beyond the ids a table holds
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.id), c.text) << "id " << c.id;
    EXPECT_EQ(Load(17), std::wstring(1, wchar_t(0x1F0A1))) << "a surrogate pair is one character";
}

TEST_F(LoadStringTest, CopiesWhatFitsAndTerminates) {
    // The size counts the terminator: 5 leaves room for four characters, 1 for none, and 8 is
    // exactly enough for the seven of "fifteen".
    EXPECT_EQ(Load(15, 5), L"fift");
    EXPECT_EQ(Load(15, 1), L"");
    EXPECT_EQ(Load(15, 8), L"fifteen");
    // With a size other than 0 a null buffer gives 0 and nothing is written.
    EXPECT_EQ(LoadStringW(module, 15, nullptr, 8), 0);
}

TEST_F(LoadStringTest, WithNoSizeHandsOutAReadOnlyPointer) {
    LPCWSTR text = nullptr;
    // With size 0 the buffer argument is the address of a pointer that receives the string's
    // place. The length comes from the return value, so the text below is built from pointer and
    // count.
    ASSERT_EQ(LoadStringW(module, 32780, reinterpret_cast<LPWSTR>(&text), 0), 8);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, 8), L"Score: 0");
    LPCWSTR again = nullptr;
    LoadStringW(module, 32780, reinterpret_cast<LPWSTR>(&again), 0);
    EXPECT_EQ(again, text) << "the string stays where it was handed out";
    // When the string is not found the pointer is set to null, so the one from the earlier call
    // does not linger.
    EXPECT_EQ(LoadStringW(module, 48, reinterpret_cast<LPWSTR>(&text), 0), 0);
    EXPECT_EQ(text, nullptr);
}

// --- Toolbars and the menu bar ------------------------------------------------------

std::vector<BYTE> ToolbarBytes() {
    // Version, button width, button height and the number of entries come first, then one command
    // word for each entry. The 0 in the middle is a separator, and it is included in the count of
    // 3.
    return Bytes().Word(1).Word(16).Word(15).Word(3).Word(57600).Word(0).Word(57670).data;
}

std::vector<BYTE> MenuBarBytes() {
    Bytes b;
    // The number of the menu and the count of buttons are followed by seven words for each button.
    b.Word(131).Word(2);
    b.Word(I_IMAGENONE).Word(32802).Word(4).Word(0x18).Word(32804).Word(0).Word(0);
    b.Word(3).Word(32805).Word(0).Word(0x8).Word(32792).Word(9).Word(1);
    return b.data;
}

TEST(ToolbarTest, SizesAndCommandsWithSeparators) {
    std::vector<BYTE> bytes = ToolbarBytes();
    ToolbarResource t;
    ASSERT_TRUE(ParseToolbar(bytes.data(), bytes.size(), t));
    EXPECT_EQ(t.version, 1);
    EXPECT_EQ(t.width, 16);
    EXPECT_EQ(t.height, 15);
    EXPECT_EQ(t.commands, (std::vector<WORD>{57600, 0, 57670}));
}

// --- Accelerator tables ------------------------------------------------------------

// Ctrl+N, F2 and a character entry 'q', the last marked as the end.
std::vector<BYTE> AcceleratorBytes() {
    // An entry is four words: flags, key, command and one word of padding. There is no count, so
    // the FEND flag on the last entry is what ends the table.
    Bytes b;
    b.Word(FVIRTKEY | FCONTROL).Word('N').Word(57600).Word(0);
    b.Word(FVIRTKEY).Word(VK_F2).Word(57600).Word(0);
    b.Word(FEND).Word('q').Word(32789).Word(0);
    return b.data;
}

TEST(AcceleratorTableTest, EntriesUpToTheMarkedLast) {
    std::vector<BYTE> bytes = AcceleratorBytes();
    std::vector<ACCEL> table;
    ASSERT_TRUE(ParseAcceleratorTable(bytes.data(), bytes.size(), table));
    ASSERT_EQ(table.size(), 3u);
    // Entries are turned into lists of numbers so that the whole table can be compared, and
    // printed on failure, at once.
    std::vector<std::vector<int>> got;
    for (const ACCEL& a : table)
        got.push_back({a.fVirt, a.key, a.cmd});
    EXPECT_EQ(got,
              (std::vector<std::vector<int>>{
                  {FVIRTKEY | FCONTROL, 'N', 57600}, {FVIRTKEY, VK_F2, 57600}, {0, 'q', 32789}}))
        << "the end mark is not kept among the flags";
}

TEST(AcceleratorTableTest, RefusesATableWithoutItsEndOrWithBytesAfterIt) {
    // The end mark and the end of the bytes have to agree. Too few entries marked, whole entries
    // after the mark, or even one byte after it are refused.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"no entry marked last", Bytes().Word(FVIRTKEY).Word(VK_F2).Word(1).Word(0).data},
        {"an entry after the last", Bytes()
                                        .Word(FVIRTKEY | FEND)
                                        .Word(VK_F2)
                                        .Word(1)
                                        .Word(0)
                                        .Word(FVIRTKEY)
                                        .Word('N')
                                        .Word(2)
                                        .Word(0)
                                        .data},
        {"a stray byte after the last",
         Bytes().Word(FVIRTKEY | FEND).Word(VK_F2).Word(1).Word(0).Byte(0).data},
    };
    for (const Case& c : cases) {
        // The table starts with an entry of its own, so the check of its size shows that a failed
        // parse neither clears it nor adds the entries read before the damage.
        std::vector<ACCEL> table{ACCEL{FVIRTKEY, 'X', 9}};
        EXPECT_FALSE(ParseAcceleratorTable(c.bytes.data(), c.bytes.size(), table)) << c.name;
        EXPECT_EQ(table.size(), 1u) << c.name << ": the output is left as it was";
    }
}

TEST(MenuBarTest, TheMenuAndEachButtonsSevenWords) {
    std::vector<BYTE> bytes = MenuBarBytes();
    MenuBarResource bar;
    ASSERT_TRUE(ParseMenuBar(bytes.data(), bytes.size(), bar));
    EXPECT_EQ(bar.menu, 131);
    ASSERT_EQ(bar.buttons.size(), 2u);
    const MenuBarButton& a = bar.buttons[0];
    const MenuBarButton& b = bar.buttons[1];
    // The fields are listed in the order they are stored, so two that were swapped in the parser
    // would show. The reserved word is 9 in the second button, so it must really be read.
    EXPECT_EQ(
        (std::vector<WORD>{a.image, a.command, a.state, a.style, a.label, a.reserved, a.popup}),
        (std::vector<WORD>{I_IMAGENONE, 32802, 4, 0x18, 32804, 0, 0}));
    EXPECT_EQ(
        (std::vector<WORD>{b.image, b.command, b.state, b.style, b.label, b.reserved, b.popup}),
        (std::vector<WORD>{3, 32805, 0, 0x8, 32792, 9, 1}));
}

// --- Version blocks ---------------------------------------------------------------

// A node: its length worked out, its value and children DWORD-aligned.
std::vector<BYTE> VersionNode(std::u16string_view key, WORD type, WORD valueLength,
                              const std::vector<BYTE>& value,
                              const std::vector<std::vector<BYTE>>& children = {}) {
    Bytes b;
    // The length is written as 0 and filled in at the end, when the children are in place. Padding
    // after the header keeps the value on a DWORD boundary even when the key's length does not.
    b.Word(0).Word(valueLength).Word(type).Sz(key).Align().Append(value);
    // A child was built from its own offset 0, so its inner alignment stays right only if it is
    // appended at a multiple of four.
    for (const std::vector<BYTE>& child : children)
        b.Align().Append(child);
    // The length covers the header, the value and the children. Padding behind this node is added
    // by the parent and not counted.
    b.data[0] = static_cast<BYTE>(b.data.size());
    b.data[1] = static_cast<BYTE>(b.data.size() >> 8);
    return b.data;
}

// A text value whose length counts the NUL, as llvm-rc writes it, unless told otherwise.
std::vector<BYTE> TextValue(std::u16string_view key, std::u16string_view text, int length = -1) {
    // By default "Handheld" gets a length of 9, its 8 units and the NUL. Other lengths let tests
    // store a count without the NUL, or one in bytes.
    WORD valueLength = static_cast<WORD>(length < 0 ? text.size() + 1 : length);
    return VersionNode(key, 1, valueLength, Bytes().Sz(text).data);
}

std::vector<BYTE> FixedFileInfo(DWORD signature = 0xFEEF04BD) {
    // Thirteen DWORDs make 52 bytes. Starting with the third they are the file version, the
    // product version, the flag mask, the flags, the system, the type, the subtype and a date, the
    // versions and the date taking two each.
    Bytes b;
    b.Dword(signature).Dword(0x10000).Dword(0x00010004).Dword(0x00050000);
    b.Dword(0x00020000).Dword(3).Dword(0x3F).Dword(0x2).Dword(0x4).Dword(1).Dword(7);
    b.Dword(0).Dword(0);
    return b.data;
}

std::vector<BYTE> Translations() {
    // The value is binary, type 0, with its length of 8 in bytes. Each DWORD has the language in
    // its low word and the code page in its high word, so 0x04B00409 goes with the string block
    // named "040904b0".
    return VersionNode(
        u"VarFileInfo", 1, 0, {},
        {VersionNode(u"Translation", 0, 8, Bytes().Dword(0x04B00409).Dword(0x04E40407).data)});
}

std::vector<BYTE> VersionBytes(std::vector<BYTE> fixed = FixedFileInfo(),
                               std::u16string_view rootKey = u"VS_VERSION_INFO") {
    // The entries cover the ways a value's length can be written: with the NUL counted, as an
    // empty text, with no value at all, as 3 for "abc" without its NUL, and as 6 for "xy" in
    // bytes. The text read must come out right for each.
    std::vector<BYTE> english =
        VersionNode(u"040904b0", 1, 0, {},
                    {TextValue(u"Comments", u"Handheld"), TextValue(u"PrivateBuild", u""),
                     VersionNode(u"SpecialBuild", 1, 0, {}), TextValue(u"Odd", u"abc", 3),
                     TextValue(u"InBytes", u"xy", 6)});
    std::vector<BYTE> german =
        VersionNode(u"040704e4", 1, 0, {}, {TextValue(u"Comments", u"Taschen")});
    // Both languages are children of one StringFileInfo node; the parser files their strings under
    // the key of each block.
    std::vector<BYTE> strings = VersionNode(u"StringFileInfo", 1, 0, {}, {english, german});
    return VersionNode(rootKey, 0, static_cast<WORD>(fixed.size()), fixed,
                       {strings, Translations()});
}

TEST(VersionInfoTest, FixedPartStringsByBlockAndTranslations) {
    std::vector<BYTE> bytes = VersionBytes();
    VersionInfo v;
    ASSERT_TRUE(ParseVersionInfo(bytes.data(), bytes.size(), v));
    EXPECT_EQ(v.fileVersionMS, 0x00010004u);
    EXPECT_EQ(v.fileVersionLS, 0x00050000u);
    EXPECT_EQ(v.productVersionMS, 0x00020000u);
    EXPECT_EQ(v.productVersionLS, 3u);
    EXPECT_EQ(v.flagsMask, 0x3Fu);
    EXPECT_EQ(v.flags, 2u);
    EXPECT_EQ(v.os, 4u);
    EXPECT_EQ(v.type, 1u);
    EXPECT_EQ(v.subtype, 7u);
    using Strings = std::map<std::wstring, std::wstring>;
    EXPECT_EQ(v.strings[L"040904b0"], (Strings{{L"Comments", L"Handheld"},
                                               {L"PrivateBuild", L""},
                                               {L"SpecialBuild", L""},
                                               {L"Odd", L"abc"},
                                               {L"InBytes", L"xy"}}));
    // Both blocks have a "Comments" entry, so this also shows that the languages are kept apart.
    EXPECT_EQ(v.strings[L"040704e4"], (Strings{{L"Comments", L"Taschen"}}));
    EXPECT_EQ(v.translations, (std::vector<DWORD>{0x04B00409, 0x04E40407}));
}

TEST(VersionInfoTest, RefusesDamage) {
    std::vector<BYTE> longChild = Translations();
    // The node is 72 bytes long and is the last thing in its parent, so a length of 255 reaches
    // past the parent's end.
    longChild[0] = 0xFF; // longer than the block around it
    // The translation is marked as text, with a length of 400 over a value of only four bytes.
    std::vector<BYTE> textTranslation =
        VersionNode(u"VarFileInfo", 1, 0, {},
                    {VersionNode(u"Translation", 1, 400, Bytes().Dword(0x04B00409).data)});
    // Apart from the one change named, each block is built like a valid one. The wrong fixed part
    // is 8 bytes long instead of 52 although its signature is right.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"a wrong signature", VersionBytes(FixedFileInfo(0xFEEF04BC))},
        {"a fixed part of the wrong size", VersionBytes(Bytes().Dword(0xFEEF04BD).Dword(0).data)},
        {"another root", VersionBytes(FixedFileInfo(), u"VS_VERSION")},
        {"a child longer than its parent",
         VersionNode(u"VS_VERSION_INFO", 0, 52, FixedFileInfo(), {longChild})},
        {"translations as text",
         VersionNode(u"VS_VERSION_INFO", 0, 52, FixedFileInfo(), {textTranslation})},
    };
    for (const Case& c : cases) {
        VersionInfo v;
        EXPECT_FALSE(ParseVersionInfo(c.bytes.data(), c.bytes.size(), v)) << c.name;
    }
}

// --- Icon groups, icon images and LoadIconW -------------------------------------------

std::vector<BYTE> IconGroupBytes(const std::vector<std::pair<BYTE, WORD>>& sizesAndIds) {
    Bytes b;
    // The header is a zero word, the type 1 for icons and the number of entries. Each entry then
    // takes 14 bytes and names its image by resource id.
    b.Word(0).Word(1).Word(static_cast<WORD>(sizesAndIds.size()));
    for (const auto& [side, id] : sizesAndIds)
        b.Byte(side).Byte(side).Byte(16).Byte(0).Word(1).Word(4).Dword(296).Word(id);
    return b.data;
}

TEST(IconGroupTest, EntriesWithZeroMeaning256) {
    // Width and height are single bytes and cannot hold 256, so a stored 0 means that size.
    std::vector<BYTE> bytes = IconGroupBytes({{32, 1}, {0, 7}});
    std::vector<IconGroupEntry> entries;
    ASSERT_TRUE(ParseIconGroup(bytes.data(), bytes.size(), entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].PixelWidth(), 32);
    EXPECT_EQ(entries[0].colorCount, 16);
    EXPECT_EQ(entries[0].planes, 1);
    EXPECT_EQ(entries[0].bitCount, 4);
    EXPECT_EQ(entries[0].bytes, 296u);
    EXPECT_EQ(entries[0].id, 1);
    EXPECT_EQ(entries[1].PixelWidth(), 256);
    EXPECT_EQ(entries[1].PixelHeight(), 256);
    EXPECT_EQ(entries[1].id, 7);

    // Byte 2 is the low byte of the type word. All else stays valid, so the type alone causes the
    // refusal.
    bytes[2] = 2; // a cursor group
    EXPECT_FALSE(ParseIconGroup(bytes.data(), bytes.size(), entries));
}

// An icon image: `value` is a palette index for 1, 4 and 8 bpp, 0xAARRGGBB otherwise;
// `transparent` sets the mask. Rows are written bottom-up, as icons store them.
std::vector<BYTE> IconImageBytes(WORD bitCount, int width, int height,
                                 const std::vector<DWORD>& palette,
                                 const std::function<DWORD(int, int)>& value,
                                 const std::function<bool(int, int)>& transparent) {
    Bytes b;
    // The header is 40 bytes long. Its height is doubled because it counts the colour rows and the
    // mask rows together, so a 16-row icon says 32.
    b.Dword(40).Dword(width).Dword(2 * height).Word(1).Word(bitCount).Dword(0).Dword(0);
    b.Dword(0).Dword(0).Dword(static_cast<DWORD>(palette.size())).Dword(0);
    // Palette entries are stored as blue, green, red and an unused byte.
    for (DWORD c : palette)
        b.Byte(c & 0xFF).Byte((c >> 8) & 0xFF).Byte((c >> 16) & 0xFF).Byte(0);
    auto row = [&](int bits, const std::function<DWORD(int)>& pixel) {
        // Rows are padded to a multiple of four bytes. Three pixels at 24 bits are 72 bits, and
        // (72 + 31) / 32 * 4 gives 12 bytes.
        std::vector<BYTE> out((static_cast<size_t>(width) * bits + 31) / 32 * 4);
        for (int x = 0; x < width; ++x) {
            DWORD v = pixel(x);
            if (bits < 8) {
                size_t bit = static_cast<size_t>(x) * bits;
                // The leftmost pixel goes into the high bits. At 4 bits, x = 0 is shifted by 4 and
                // x = 1 by 0, so the two share a byte with the first on top.
                out[bit / 8] |= static_cast<BYTE>(v << (8 - bits - bit % 8));
            } else if (bits == 16) {
                // Packs the top five bits of each channel, red highest: 0xFF0000 becomes 0x7C00.
                DWORD w = (((v >> 19) & 31) << 10) | (((v >> 11) & 31) << 5) | ((v >> 3) & 31);
                out[x * 2] = w & 0xFF;
                out[x * 2 + 1] = static_cast<BYTE>(w >> 8);
            } else {
                // Depths of 8, 24 and 32 bits store the value low byte first, which for colours
                // means blue, green, red and then, at 32 bits, alpha.
                for (int i = 0; i < bits / 8; ++i)
                    out[x * (bits / 8) + i] = static_cast<BYTE>(v >> (8 * i));
            }
        }
        return out;
    };
    for (int y = height - 1; y >= 0; --y)
        b.Append(row(bitCount, [&](int x) { return value(x, y); }));
    // The mask follows the colour rows with one bit for each pixel, also bottom-up and padded to
    // four bytes.
    for (int y = height - 1; y >= 0; --y)
        b.Append(row(1, [&](int x) { return transparent(x, y) ? 1u : 0u; }));
    return b.data;
}

// 4 bpp, 16 x 16: colour (x + 2y) % 16 of a palette of sixteen greys and
// reds; transparent in the top row and the left four columns.
std::vector<DWORD> SixteenColours() {
    // The sixteen entries all differ, and their three channels run differently, so both a wrong
    // index and swapped channels show. Entry 1 is 0x10EF01.
    std::vector<DWORD> palette;
    for (DWORD i = 0; i < 16; ++i)
        palette.push_back((i * 16) << 16 | (255 - i * 16) << 8 | i);
    return palette;
}
// The mask is not symmetrical, so an image that is flipped or has its mask read top-down fails the
// comparison.
bool IconMask(int x, int y) {
    return y == 0 || x < 4;
}
// The side is variable so that the same pattern can serve as the small and the large image of a
// group.
std::vector<BYTE> SixteenColourIcon(int side = 16) {
    return IconImageBytes(
        4, side, side, SixteenColours(), [](int x, int y) { return DWORD(x + 2 * y) % 16; },
        IconMask);
}

// Lets a unique_ptr free a decoded surface with SDL's own function, also when an assertion leaves
// the test early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Uint32 Pixel(const SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and may include padding, so it is divided by 4 to step in 32-bit
    // pixels. This holds only for surfaces with four bytes a pixel.
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

void ExpectSixteenColourIcon(const SDL_Surface* s) {
    // The format is checked first because Pixel reads 32-bit values whatever the surface holds.
    ASSERT_EQ(s->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(s->w, 16);
    ASSERT_EQ(s->h, 16);
    std::vector<DWORD> palette = SixteenColours();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Masked pixels must be zero in colour as well as in alpha. The first visible one, at
            // (4, 1), has index 4 + 2 = 6 and comes out as 0xFF609F06.
            Uint32 expected = IconMask(x, y) ? 0 : 0xFF000000 | palette[(x + 2 * y) % 16];
            ASSERT_EQ(Pixel(s, x, y), expected) << "at " << x << "," << y;
        }
}

TEST(IconImageTest, SixteenColoursWithAMask) {
    std::vector<BYTE> bytes = SixteenColourIcon();
    Surface s(PlatDecodeIconImage(bytes.data(), bytes.size()));
    ASSERT_TRUE(s);
    ExpectSixteenColourIcon(s.get());
}

TEST(IconImageTest, EveryDepthTheSame) {
    // 3 x 2, so that rows need padding at every depth; red and cyan in a
    // chequer, the top left corner masked out.
    auto colour = [](int x, int y) { return (x + y) % 2 ? CYAN : RED; };
    // Only one corner is masked, so a mask that is upside down or mirrored would clear a different
    // pixel.
    auto masked = [](int x, int y) { return x == 0 && y == 0; };
    // Red and cyan have only channels of 0 or 255, so they survive the five bits a channel has at
    // 16 bpp and one expected value serves for each depth. At 32 bpp their alpha bytes are all 0,
    // and the pixels must still come out opaque, so there the mask decides.
    for (WORD bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(std::to_string(bits) + " bpp");
        bool paletted = bits <= 8;
        std::vector<BYTE> bytes = IconImageBytes(
            bits, 3, 2, paletted ? std::vector<DWORD>{RED, CYAN} : std::vector<DWORD>{},
            [&](int x, int y) { return paletted ? DWORD((x + y) % 2) : colour(x, y); }, masked);
        Surface s(PlatDecodeIconImage(bytes.data(), bytes.size()));
        ASSERT_TRUE(s);
        ASSERT_EQ(s->w, 3);
        ASSERT_EQ(s->h, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(Pixel(s.get(), x, y), masked(x, y) ? 0 : 0xFF000000 | colour(x, y))
                    << "at " << x << "," << y;
    }
}

TEST(IconImageTest, ThirtyTwoBitsCarryTheirOwnAlpha) {
    // The pixels are half transparent, fully transparent with a colour, and opaque. The mask marks
    // the last one, yet it must stay opaque, and the second must keep its colour bits.
    const DWORD pixels[] = {0x80FF0000, 0x00123456, 0xFF00FF00};
    std::vector<BYTE> bytes = IconImageBytes(
        32, 3, 1, {}, [&](int x, int) { return pixels[x]; }, [](int x, int) { return x == 2; });
    Surface s(PlatDecodeIconImage(bytes.data(), bytes.size()));
    ASSERT_TRUE(s);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Pixel(s.get(), x, 0), pixels[x]) << "the mask gives way to the alpha, at " << x;
}

TEST(IconImageTest, AnIndexPastAShortPaletteIsBlack) {
    // The palette has two entries although 4 bits can count to 15. Pixel 0 uses the last valid
    // index and pixel 1 lies far beyond it, which gives opaque black and not a read past the
    // palette.
    std::vector<BYTE> bytes = IconImageBytes(
        4, 2, 1, {RED, CYAN}, [](int x, int) { return x ? 15u : 1u; },
        [](int, int) { return false; });
    Surface s(PlatDecodeIconImage(bytes.data(), bytes.size()));
    ASSERT_TRUE(s);
    EXPECT_EQ(Pixel(s.get(), 0, 0), 0xFF000000 | CYAN);
    EXPECT_EQ(Pixel(s.get(), 1, 0), 0xFF000000u);
}

TEST(IconImageTest, RefusesHeadersItCannotDecode) {
    // Each case overwrites one DWORD of a valid header: offset 0 is the header's size, 4 the
    // width, 8 the doubled height, 16 the compression and 32 the number of colours.
    struct Case {
        const char* name;
        size_t offset;
        DWORD value;
    } cases[] = {
        {"a header too short", 0, 12},
        {"a header past the bytes", 0, 4000},
        {"no width", 4, 0},
        {"stored top-down", 8, static_cast<DWORD>(-32)},
        {"an odd doubled height", 8, 31},
        {"compressed", 16, 2},
        {"17 colours in 4 bits", 32, 17},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one patch does not carry over into the next.
        std::vector<BYTE> bytes = SixteenColourIcon();
        PatchDword(bytes, c.offset, c.value);
        Surface s(PlatDecodeIconImage(bytes.data(), bytes.size()));
        EXPECT_FALSE(s) << c.name;
    }
    std::vector<BYTE> bytes = SixteenColourIcon();
    // The bit count is a WORD at offset 14, so it is set by byte; a DWORD patch there would also
    // overwrite the compression field behind it.
    bytes[14] = 2; // 2 bits a pixel
    EXPECT_FALSE(Surface(PlatDecodeIconImage(bytes.data(), bytes.size()))) << "2 bpp";
}

class LoadIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Type 14 is an icon group and type 3 a single image. Group 129 names image 9, which has
        // no entry here, and group 130 names image 3, which is there but one byte short.
        module = AddModule({
            Entry(14, 128, group),
            Entry(3, 1, big),
            Entry(3, 2, small),
            Entry(14, 129, missingImage),
            Entry(14, 130, damagedImage),
            Entry(3, 3, truncated),
            Entry(14, 131, empty),
        });
    }

    HeadlessPlatform platform;
    // The module's entries point into these vectors, so they are members and live as long as the
    // test. The order matters too, since truncated is made from big.
    std::vector<BYTE> group = IconGroupBytes({{32, 1}, {16, 2}});
    std::vector<BYTE> big = SixteenColourIcon(32);
    std::vector<BYTE> small = SixteenColourIcon(16);
    // In this group and the next the first image is good and only the second fails, so loading
    // must not settle for the images it could read.
    std::vector<BYTE> missingImage = IconGroupBytes({{16, 2}, {32, 9}});
    std::vector<BYTE> damagedImage = IconGroupBytes({{16, 2}, {32, 3}});
    std::vector<BYTE> truncated = std::vector<BYTE>(big.begin(), big.end() - 1);
    std::vector<BYTE> empty = IconGroupBytes({});
    HMODULE module = nullptr;
};

TEST_F(LoadIconTest, EveryImageOfTheGroupTheClosestOnRequest) {
    HICON icon = LoadIconW(module, MAKEINTRESOURCE(128));
    ASSERT_NE(icon, nullptr);
    // Size 20 is 4 away from 16 and 12 away from 32, so it gets 16. Size 24 is 8 away from both,
    // and the larger image wins. Sizes outside the range get the nearest end.
    struct Case {
        int size;
        int side;
    } cases[] = {{16, 16}, {32, 32}, {20, 16}, {24, 32}, {64, 32}, {1, 16}};
    for (const Case& c : cases) {
        // The surface belongs to the icon, so unlike a freshly decoded one it is not freed here.
        SDL_Surface* image = PlatIconImage(icon, c.size);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, c.side) << "for " << c.size;
    }
    ExpectSixteenColourIcon(PlatIconImage(icon, 16));
    EXPECT_TRUE(DestroyIcon(icon));
    // The first call ended the handle, so destroying it again fails and asking it for an image
    // gives null.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(PlatIconImage(icon, 16), nullptr);
}

TEST_F(LoadIconTest, EachLoadIsANewIcon) {
    HICON first = LoadIconW(module, MAKEINTRESOURCE(128));
    HICON second = LoadIconW(module, MAKEINTRESOURCE(128));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(DestroyIcon(first));
    // The second icon keeps its images after the first is destroyed, so the two share nothing that
    // the first one frees.
    EXPECT_NE(PlatIconImage(second, 16), nullptr);
    EXPECT_TRUE(DestroyIcon(second));
}

TEST_F(LoadIconTest, NothingWhenAnyPartIsMissingOrDamaged) {
    struct Case {
        const char* name;
        WORD id;
    } cases[] = {
        {"no such group", 127},
        {"an image not there", 129},
        {"a damaged image", 130},
        {"no images", 131},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCE(c.id)), nullptr) << c.name;
    // Images decoded before the failing one must not leave a half-made icon behind in the table.
    EXPECT_TRUE(PlatModules().icons.empty()) << "a failed load keeps nothing";
    EXPECT_FALSE(DestroyIcon(nullptr));
}

// --- Damage: every valid buffer above, cut short ------------------------------------

TEST(TruncationTest, EveryParserRefusesEveryCut) {
    // Each parser is wrapped to take bytes and a length and return success, so one loop can cut
    // them all. The output is local to the wrapper, so no cut sees the results of another.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        std::function<bool(const BYTE*, size_t)> parse;
    } cases[] = {
        {"classic dialog", ClassicDialogBytes(),
         [](const BYTE* p, size_t n) {
             DialogTemplate t;
             return ParseDialogTemplate(p, n, t);
         }},
        {"extended dialog", ExDialogBytes(),
         [](const BYTE* p, size_t n) {
             DialogTemplate t;
             return ParseDialogTemplate(p, n, t);
         }},
        {"dialog without font", FontlessDialogBytes(),
         [](const BYTE* p, size_t n) {
             DialogTemplate t;
             return ParseDialogTemplate(p, n, t);
         }},
        {"menu", MenuBytes(),
         [](const BYTE* p, size_t n) {
             std::vector<MenuItem> m;
             return ParseMenu(p, n, m);
         }},
        {"string block", StringBlockBytes({{0, u"a"}, {15, u"\U0001F0A1"}}),
         [](const BYTE* p, size_t n) {
             std::array<std::wstring, 16> s;
             return ParseStringBlock(p, n, s);
         }},
        {"toolbar", ToolbarBytes(),
         [](const BYTE* p, size_t n) {
             ToolbarResource t;
             return ParseToolbar(p, n, t);
         }},
        {"accelerator table", AcceleratorBytes(),
         [](const BYTE* p, size_t n) {
             std::vector<ACCEL> a;
             return ParseAcceleratorTable(p, n, a);
         }},
        {"menu bar", MenuBarBytes(),
         [](const BYTE* p, size_t n) {
             MenuBarResource m;
             return ParseMenuBar(p, n, m);
         }},
        {"version block", VersionBytes(),
         [](const BYTE* p, size_t n) {
             VersionInfo v;
             return ParseVersionInfo(p, n, v);
         }},
        {"icon group", IconGroupBytes({{32, 1}, {16, 2}}),
         [](const BYTE* p, size_t n) {
             std::vector<IconGroupEntry> e;
             return ParseIconGroup(p, n, e);
         }},
        {"icon image", SixteenColourIcon(),
         [](const BYTE* p, size_t n) { return Surface(PlatDecodeIconImage(p, n)) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop includes the full length, where the parser must succeed, so a parser that
        // refuses everything fails as well. A cut of 0 passes a pointer to an empty array.
        for (size_t n = 0; n <= c.bytes.size(); ++n) {
            // Exactly as many bytes as are given, so that a read past them is caught.
            auto copy = std::make_unique<BYTE[]>(n);
            std::copy_n(c.bytes.begin(), n, copy.get());
            EXPECT_EQ(c.parse(copy.get(), n), n == c.bytes.size()) << "cut to " << n << " bytes";
        }
        // A null pointer with no bytes is a case of its own, since the empty copy above is not
        // null.
        EXPECT_FALSE(c.parse(nullptr, 0));
    }
}

} // namespace
