// The window manager's own records: classes, windows, the message queue,
// timers, the keys held down and the accelerator tables. Only the platform's window files see
// these.
#pragma once

#include "platform/core/Handles.h"
#include "platform/core/Platform.h"
#include "platform/core/Types.h"
#include "platform/gdi/Region.h"
#include "platform/loader/ResourceFormats.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct WindowClass {
    std::wstring name;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    UINT style = 0;
};

struct Window {
    HWND handle = nullptr;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HINSTANCE instance = nullptr;
    HACCEL accelerators = nullptr; // the table it last translated its keys with
    LONG_PTR userData = 0;
    HWND parent = nullptr;      // children only
    HWND owner = nullptr;       // top-level windows only
    std::vector<HWND> children; // back to front
    RECT rect{0, 0, 0, 0};      // in the parent's client coordinates; the screen's for top level
    std::wstring text;
    HICON icons[2] = {nullptr, nullptr};
    HFONT font = nullptr; // what WM_SETFONT gave the window's text
    Region invalid;       // client coordinates
    bool erase = false;   // the invalid part wants WM_ERASEBKGND
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    DWORD due;
    TIMERPROC proc;
};

struct WindowState : PlatformPartState {
    static const PlatformPart PART = PlatformPart::User;
    WindowState();
    // Registers the system's window classes.
    void Start() override;
    // Destroys what windows are left, owners after what they own.
    void Shutdown() override;

    std::map<std::wstring, WindowClass> classes; // by upper-cased name
    PlatHandleTable<Window, HWND> windows;
    std::vector<HWND> topLevel; // back to front
    std::deque<MSG> queue;
    bool quit = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 1;
    HWND capture = nullptr;
    HWND focus = nullptr;
    bool pointerDown = false;
    bool shellPointer = false;     // the pointer went down on the shell, which keeps it
    HWND shellOkPressed = nullptr; // the window whose caption's ok the pointer went down on
    bool shellDirty = true;        // the navigation and command bars want painting
    void (*createHook)(HWND) = nullptr;
    bool inSendMessage = false; // the message being handled came by SendMessageW
    // By virtual key: held as the backend last reported, and down as of the
    // key message last taken from the queue (GetKeyState).
    std::array<bool, 256> keysHeld{};
    std::array<bool, 256> keysDown{};
    // Alt is held and nothing else has been pressed or tapped since it went down.
    bool altAlone = false;
    // Loaded accelerator tables; they last as long as the platform instance.
    PlatHandleTable<std::vector<ACCEL>, HACCEL> accelerators;
};

WindowState& PlatWindows();
// The window behind a handle, or nullptr for a handle that is not (or no longer) a window.
Window* PlatWindow(HWND hwnd);
// Top left of the window's client area on the screen.
POINT PlatClientOrigin(const Window& w);
// The window's rectangle on the screen.
RECT PlatWindowScreenRect(const Window& w);
// True when the window and all its ancestors are visible.
bool PlatIsShown(const Window& w);

// The screen pixels where the window's client area shows, children excluded (VisibleRegion.cpp).
Region PlatVisibleRegion(const Window& w);
// Marks screen pixels for repainting in every window that shows them, with erasing.
void PlatExposeScreen(const RECT& screenRect);

// The enabled, visible top-level window that takes input, or nullptr (ModalPolicy.cpp).
HWND PlatActiveWindow();
// False for a top-level window that takes no taps while a modal window is up.
bool PlatTakesInput(const Window& top);
// The navigation bar is to show the caption of the window now taking input;
// the backend is told the caption of the window that owns it, which names
// the program on the desktop.
void PlatAnnounceActiveWindow();

// The window that a tap at this screen point reaches; its client point in `client` (HitTest.cpp).
HWND PlatHitTest(POINT screen, POINT& client);

// The navigation bar and command-bar strip (Shell.cpp).
void PlatShellPaint();
// True when the pointer went down on the shell, which then keeps it until it
// goes up; a press on the caption's ok is remembered.
bool PlatShellPress(POINT screen);
// The shell's pointer goes up: a release on the ok it was pressed on acts.
void PlatShellRelease(POINT screen);
RECT PlatShellOkButton();

// Records a key message taken from the queue, for GetKeyState (Accelerators.cpp).
void PlatSetKeyDown(UINT vk, bool down);
// An accelerator's keys as a menu shows them beside its item ("Ctrl+N",
// "F1"), the modifiers in the user's language; empty for a character entry
// or a key without a name here.
std::wstring PlatAcceleratorName(const ACCEL& accel);
// The name of the first entry for `command` that has one, in the table the
// window last translated its keys with (TranslateAcceleratorW); or empty.
std::wstring PlatWindowAcceleratorName(HWND hwnd, UINT command);

// The first window in painting order with an invalid region, or nullptr.
HWND PlatWindowToPaint();
void PlatRemoveWindowTimers(HWND hwnd);
