// The handheld system library's functions that the game and the class
// library call: windows and messages, painting, timers, the screen, GDI and
// processes. Each is implemented in the file named at its group.
#pragma once

#include "window/platform/Types.h"

// --- Window classes and windows (WindowManager.cpp) -------------------------

ATOM RegisterClassW(const WNDCLASSW* wc);
// menuOrId does double duty: for a child window it carries the control id that GetDlgItem later
// searches by, cast to HMENU; for other windows it is a real menu.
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
// Used when a window's procedure has been replaced: the new procedure passes what it does not
// handle to the old one, whose pointer SetWindowLongPtrW returned.
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongW(HWND hwnd, int index);
// LONG holds 32 bits, so pointers must go through the LongPtr pair or lose their upper half on a
// 64-bit build.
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
// size counts characters including the terminator, while GetWindowTextLengthW leaves it out. A
// five-character title therefore needs a size of 6.
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
int GetWindowTextLengthW(HWND hwnd);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect); // in screen coordinates
// Takes a size, not a right and bottom edge. For a child, x and y are relative to the parent's
// client area, so a GetWindowRect result must pass through ScreenToClient first.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
HWND WindowFromPoint(POINT screenPoint);

// --- Messages and the queue (MessageQueue.cpp) ------------------------------

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns once the message is queued, unlike SendMessageW, which waits for the window procedure's
// result. Pointers in the parameters must therefore outlive the calling function.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Returns 0 for WM_QUIT and -1 on error, so a loop that tests only for nonzero keeps running on
// failure.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
// The result says only whether a message was found. WM_QUIT counts as one, so the caller must
// check msg->message itself.
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
// The millisecond count wraps after about 49.7 days. Unsigned subtraction still gives the elapsed
// time: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
DWORD GetTickCount();

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// --- Painting (Painting.cpp) -------------------------------------------------

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
// Marks the update region as painted. A WM_PAINT handler that skips this call keeps receiving the
// message; each call needs a matching EndPaint.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd); // NULL: the whole screen
int ReleaseDC(HWND hwnd, HDC hdc);

// --- The screen (Screen.cpp) -------------------------------------------------

int GetSystemMetrics(int index);

// --- GDI (Gdi*.cpp) ----------------------------------------------------------

#define LF_FACESIZE 32
struct LOGFONTW {
    LONG lfHeight; // negative: character height in pixels
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // The terminator takes one place, which leaves 31 characters for the name.
    WCHAR lfFaceName[LF_FACESIZE];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes from one row to the next. Rows can end in padding, so step by this and not by a figure
    // worked out from bmWidth.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

int GetDeviceCaps(HDC hdc, int index);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HFONT CreateFontIndirectW(const LOGFONTW* lf);
HGDIOBJ GetStockObject(int index);
// Returns the object it replaces. Keep that and select it back before deleting the new one,
// because an object must not be deleted while a DC still holds it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
int GetObjectW(HGDIOBJ obj, int size, LPVOID out);

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// The right and bottom edges are left out: a rectangle from 0 to 10 fills pixels 0 to 9.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Draws from the current position up to, but not including, the end point, which then becomes the
// current position.
BOOL LineTo(HDC hdc, int x, int y);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);

// --- Processes (Process.cpp) -------------------------------------------------

struct SECURITY_ATTRIBUTES;
// Only declared here, as the prototype below needs no more than a pointer to it.
struct STARTUPINFOW;
struct PROCESS_INFORMATION {
    void* hProcess;
    void* hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
// commandLine is not const because the call may write to it, so pass a writable buffer and never a
// string literal.
BOOL CreateProcessW(LPCWSTR imageName, LPWSTR commandLine, SECURITY_ATTRIBUTES* processAttributes,
                    SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, STARTUPINFOW* startupInfo,
                    PROCESS_INFORMATION* processInformation);

// --- Modules and resources (Module.cpp) ---------------------------------------

#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
// The sublanguage sits above the low ten bits: LANG_ENGLISH with SUBLANG_ENGLISH_US gives (1 <<
// 10) | 9, or 0x0409.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))

// NULL: the program's own module.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// A resource-only library by bare file name: the program's folder, then the
// install's data folder, never the current directory.
HMODULE LoadLibraryW(LPCWSTR fileName);
BOOL FreeLibrary(HMODULE module);
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// Type comes before name here, the reverse of FindResourceW. Both are LPCWSTR, so swapped
// arguments compile and the lookup simply misses.
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
// Takes the handle from the find call, not the one from LoadResource. LockResource gives the bytes
// but no length, so this supplies the bound for reading them.
DWORD SizeofResource(HMODULE module, HRSRC resource);

// --- Resources of the window system (Dib.cpp, Icons.cpp, Strings.cpp) --------

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
BOOL DestroyIcon(HICON icon);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

// --- Message boxes (MessageBox.cpp) ---------------------------------------------

// Modal: runs its own message loop until dismissed; the owner repaints meanwhile.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
