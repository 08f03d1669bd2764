// The system library's window functions that the game and the class library
// call: windows and messages, the keyboard and accelerators, painting,
// timers, the screen, bitmaps from resources, message boxes and what a
// screen reader says. Each is implemented in the file named at its group.
#pragma once

#include "platform/core/Types.h"

// --- Window classes and windows (WindowManager.cpp) -------------------------

ATOM RegisterClassW(const WNDCLASSW* wc);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL ShowWindow(HWND hwnd, int cmd);
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND GetActiveWindow();
HWND GetFocus();
HWND SetFocus(HWND hwnd);
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
int GetWindowTextLengthW(HWND hwnd);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect); // in screen coordinates
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
HWND WindowFromPoint(POINT screenPoint);

// --- Dialogs' keyboard (DialogKeys.cpp) ------------------------------------
// Carries out a key press of a modal dialog's loop as the dialog's keyboard:
// Tab, the arrows, Enter and Escape; nonzero when it did. A dialog without a
// tab stop among its controls takes none, so its keys reach its procedure.
BOOL IsDialogMessageW(HWND dialog, MSG* msg);

// --- Messages and the queue (MessageQueue.cpp) ------------------------------

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
DWORD GetTickCount();

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// --- The keyboard and accelerators (Accelerators.cpp) ----------------------

// The high bit is set while the key is down.
SHORT GetKeyState(int vk);
// The module's accelerator table; it lasts as long as the program.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
// A key press matching an entry, key and modifiers, is sent to hwnd as the
// entry's WM_COMMAND (notification code 1); nonzero when it was. Only the
// active window, shown and enabled, takes accelerators. The table is the one
// whose keys the menus of hwnd's command bar show beside their items.
int TranslateAcceleratorW(HWND hwnd, HACCEL accelerators, const MSG* msg);

// --- Painting (Painting.cpp) -------------------------------------------------

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd); // NULL: the whole screen
int ReleaseDC(HWND hwnd, HDC hdc);

// --- The screen (Screen.cpp) -------------------------------------------------

int GetSystemMetrics(int index);

// --- Bitmaps from resources (Bitmaps.cpp) -----------------------------------

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);

// --- Message boxes (MessageBox.cpp) ---------------------------------------------

// Modal: runs its own message loop until dismissed; the owner repaints meanwhile.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// --- Screen readers (Accessibility.cpp) ----------------------------------------

// Says a text to the player through a screen reader, where the backend has
// one, as a sighted player sees it on the screen; the same text said twice is
// heard twice. Nothing is said of an empty text.
void PlatAnnounce(LPCWSTR text);

// --- Resolution awareness (DeviceResolution.cpp) -----------------------------

// The SDK's helper for programs that fit every screen of the family.
namespace DRA {

// Moves each of the dialog's controls to its place in the template `name`,
// matched by id; FALSE, with nothing moved, when the template does not read
// or names a control the dialog lacks.
BOOL RelayoutDialog(HINSTANCE instance, HWND dialog, LPCWSTR name);

} // namespace DRA
