// The binary resource formats the window system reads: dialog templates,
// menus, string tables, toolbars, accelerator tables, the handheld's menu bar,
// icon groups and version blocks, as resource compilers write them. Each
// parser checks every length and offset against its buffer and answers false
// on damage.
#pragma once

#include "platform/core/Types.h"

#include <array>
#include <map>
#include <string>
#include <vector>

struct SDL_Surface;

// --- Dialog templates (DLGTEMPLATE and DLGTEMPLATEEX) -------------------------

struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    // A predefined class given by its atom becomes its name ("Button", "Static"...).
    std::wstring className;
    // A text given as an ordinal (an icon's number, for statics) becomes "#<ordinal>".
    std::wstring text;
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu; // "" for none; a menu given by number is "#<number>"
    std::wstring className;
    std::wstring caption;
    // Present with DS_SETFONT.
    WORD pointSize = 0;
    WORD weight = 0;
    bool italic = false;
    BYTE charSet = 0;
    std::wstring faceName;
    std::vector<DialogItem> items;
};

bool ParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& out);

// --- Menus (MENU, MENUITEMTEMPLATE) -------------------------------------------

// The menu flags the layout of a menu resource depends on.
#define MF_POPUP 0x0010
#define MF_END 0x0080
#define MF_SEPARATOR 0x0800

struct MenuItem {
    UINT flags = 0; // as written, without MF_END, which only marks the end of a list
    UINT id = 0;    // 0 for pop-ups
    std::wstring text;
    std::vector<MenuItem> items; // a pop-up's items
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    // Resource compilers write MENUITEM SEPARATOR as an item without id or text.
    bool IsSeparator() const {
        return !IsPopup() && ((flags & MF_SEPARATOR) != 0 || (id == 0 && text.empty()));
    }
};

bool ParseMenu(const BYTE* data, size_t size, std::vector<MenuItem>& out);

// --- String tables -------------------------------------------------------------

// String id's block is RT_STRING number id / 16 + 1; the string is entry id % 16.
// Each of the block's sixteen entries is a length and that many UTF-16 units.
bool ParseStringBlock(const BYTE* data, size_t size, std::array<std::wstring, 16>& out);

// --- Toolbars (RT_TOOLBAR) -----------------------------------------------------

struct ToolbarResource {
    WORD version = 0;
    WORD width = 0;
    WORD height = 0;
    std::vector<WORD> commands; // one per button; 0 is a separator
};

bool ParseToolbar(const BYTE* data, size_t size, ToolbarResource& out);

// --- Accelerator tables (RT_ACCELERATOR) ---------------------------------------

// An entry's flags: the key is a virtual key (else a character), and the
// modifiers it needs; FEND marks the table's last entry.
#define FVIRTKEY 0x01
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
#define FEND 0x80

struct ACCEL {
    BYTE fVirt = 0; // as written, without FEND
    WORD key = 0;
    WORD cmd = 0;
};

// Entries of four WORDs (flags, key, command, padding) up to the one marked
// FEND; a table without that mark, or with bytes after it, is damaged.
bool ParseAcceleratorTable(const BYTE* data, size_t size, std::vector<ACCEL>& out);

// --- The handheld's menu bar (RCDATA) -----------------------------------------

#define I_IMAGENONE 0xFFFE

struct MenuBarButton {
    WORD image = 0; // I_IMAGENONE for a button with only a label
    WORD command = 0;
    WORD state = 0;
    WORD style = 0;
    WORD label = 0; // string id
    WORD reserved = 0;
    WORD popup = 0; // index of the pop-up of the menu it opens
};

struct MenuBarResource {
    WORD menu = 0;
    std::vector<MenuBarButton> buttons;
};

bool ParseMenuBar(const BYTE* data, size_t size, MenuBarResource& out);

// --- Version blocks (VS_VERSIONINFO) ----------------------------------------

struct VersionInfo {
    DWORD fileVersionMS = 0, fileVersionLS = 0;
    DWORD productVersionMS = 0, productVersionLS = 0;
    DWORD flagsMask = 0, flags = 0, os = 0, type = 0, subtype = 0;
    // By block ("040904b0": language and code page in hex), then by key.
    std::map<std::wstring, std::map<std::wstring, std::wstring>> strings;
    std::vector<DWORD> translations; // LOWORD language, HIWORD code page
};

bool ParseVersionInfo(const BYTE* data, size_t size, VersionInfo& out);

// --- Icon groups (RT_GROUP_ICON) -----------------------------------------------

struct IconGroupEntry {
    BYTE width = 0;  // 0 means 256
    BYTE height = 0; // 0 means 256
    BYTE colorCount = 0;
    WORD planes = 0;
    WORD bitCount = 0;
    DWORD bytes = 0;
    WORD id = 0; // the RT_ICON resource holding the image
    int PixelWidth() const { return width ? width : 256; }
    int PixelHeight() const { return height ? height : 256; }
};

bool ParseIconGroup(const BYTE* data, size_t size, std::vector<IconGroupEntry>& out);

// --- Icon images (RT_ICON) and loaded icons (Icons.cpp) ----------------------

// One RT_ICON image — a DIB of twice the icon's height holding the colours,
// then the 1-bpp mask — as an ARGB8888 surface whose alpha comes from the
// mask, or from the image itself when a 32-bpp image carries one. nullptr
// when damaged. The caller frees it.
SDL_Surface* PlatDecodeIconImage(const BYTE* data, size_t size);

// The icon's image closest to size x size, owned by the icon; nullptr for no icon.
SDL_Surface* PlatIconImage(HICON icon, int size);
