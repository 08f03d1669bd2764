// The handheld's command bar, the system side: the window over the device's
// command-bar strip that holds the menu-bar buttons and the toolbar buttons,
// and the pop-up menus its menu-bar buttons open (CommandBar.cpp,
// PopupMenu.cpp). The class library's CCeCommandBar drives it.
#pragma once

#include "platform/core/Types.h"
#include "platform/loader/ResourceFormats.h"

#include <vector>

// Win32's values for what the bar and its menus use.
// A pop-up menu tells the window that owns it that it has closed.
#define WM_EXITMENULOOP 0x0212
// A toolbar's count of its buttons; a button's rectangle (wParam: the
// index, lParam: RECT*) in the bar's client coordinates; the label of the
// button with a command (wParam: the command, lParam: a buffer large enough,
// or NULL), answering its length, or -1 when no button has that command.
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_GETBUTTONTEXTW (WM_USER + 75)
// A menu-bar entry that opens no pop-up: its button sends its command.
#define NOMENU 0xFFFF
// Menu items that show greyed and cannot be chosen.
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002

// Registers the window classes of the bar and of its pop-up menus.
void PlatRegisterCommandBar();
void PlatRegisterPopupMenu();

// A bar over the command-bar strip, visible and empty, owned by `owner` (so
// destroyed with it). Its buttons' commands are posted to `owner` as
// WM_COMMAND; a bar whose owner is disabled takes no taps. NULL on failure.
HWND PlatCreateCommandBar(HWND owner);

// As the shell's menu bar: the buttons of RCDATA `menuBarId` in `module`
// (ParseMenuBar), each labelled with its label's string, opening the pop-up
// of the menu it names, in place of any earlier menu-bar buttons and before
// the toolbar buttons. Entries with an image show it from bitmap `bitmapId`
// (square pictures side by side), 0xFFFF for none. False, the bar unchanged,
// when a resource is missing or damaged.
bool PlatCommandBarInsertMenuBar(HWND bar, HINSTANCE module, UINT menuBarId, UINT bitmapId);

// As a toolbar's TB_ADDBITMAP and TB_ADDBUTTONS: a button per command after
// the others, the n-th one that is not a separator (command 0) showing the
// n-th `width` x `height` picture of `pictures`. The bar takes the bitmap,
// also when it fails: false when the bitmap holds too few pictures.
bool PlatCommandBarAddToolbar(HWND bar, HBITMAP pictures, int width, int height,
                              const std::vector<WORD>& commands);

// The bar's open pop-up menu, or NULL.
HWND PlatCommandBarMenu(HWND bar);

// Keys the owner takes besides its accelerator table, as the class
// library's help command is F1: the menus show each beside the items of its
// command where the owner's table (TranslateAcceleratorW) names none.
void PlatCommandBarSetOtherKeys(HWND bar, std::vector<ACCEL> keys);

// The menu bar of `owner`'s command bar taken by the keyboard, for
// WM_SYSCOMMAND SC_KEYMENU: its first menu-bar button selected, or with a
// `letter` the button that letter starts opened (or its command sent). Until
// a command is chosen or the bar is let go, the keys are the menus' (Left and
// Right between the buttons, round; Down or Enter opens one, Escape closes
// one level, F10, the Menu key or a lone Alt let go) and the rest of the
// program runs on; a tap elsewhere lets the bar go and goes on. False, and
// nothing taken, when the owner has no such bar, takes no input or has no
// button that `letter` starts.
bool PlatCommandBarKeyMenu(HWND owner, WCHAR letter);

// The character that chooses a menu item or a menu-bar button from the
// keyboard, in upper case: the one after a lone '&', else the first.
WCHAR PlatMenuMnemonic(const std::wstring& text);

// Opens a pop-up menu of `items` just above `button` (a screen rectangle),
// at least as wide as it and kept on the screen, owned by `bar`. An item's
// text may end in a tab and the keys of its command ("New\tCtrl+N"), shown
// right-aligned. Until it closes it holds the stylus: a tap on an item
// closes it and posts that item's WM_COMMAND to `target`; a tap anywhere
// outside closes it and goes no further. Its owner hears WM_EXITMENULOOP as
// it closes. NULL on failure.
//
// The keys sent to it as WM_KEYDOWN: Up and Down move the highlight among
// the items that can be chosen, round; Enter chooses the highlighted one; a
// letter chooses the item it starts, or highlights the next of several.
HWND PlatOpenPopupMenu(HWND bar, const std::vector<MenuItem>& items, const RECT& button,
                       HWND target);
// The rectangle of item `index` of an open pop-up menu, in screen coordinates.
bool PlatPopupMenuItemRect(HWND menu, int index, RECT& out);
