// A platform on the headless device for one test, a way to let it settle, and
// a window class whose windows record the messages they get and how each came.
#pragma once

#include "platform/Win32.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"
#include "platform/user/MessageLoop.h"

#include <vector>

// Dispatches every message that is ready, paints and due timers included,
// without waiting for input; then presents what changed. A quit is left for
// the loop outside.
inline void RunUntilIdle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        DispatchMessageW(&msg);
    }
    Plat().Present();
}

struct HeadlessPlatform {
    explicit HeadlessPlatform(int dpi = 96, bool landscape = false)
        : plat(DeviceOptions{dpi, landscape, 1}, backend) {}
    HeadlessBackend backend;
    PlatformContext plat;

    // Lets `ms` of virtual time pass inside a message loop, as on the device:
    // each timer that falls due meanwhile fires at its own moment, and what is
    // ready is dispatched before it returns.
    void Pass(int ms) {
        bool done = false;
        backend.Wait(ms);
        backend.Call([&done] {
            done = true;
            // Wakes the loop so that it sees `done`; a message for no window goes nowhere.
            PostMessageW(nullptr, WM_NULL, 0, 0);
        });
        PlatRunModalLoop(done);
    }
};

// Every message a recording window receives, in order, and how it came.
struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool sent;       // by SendMessageW; otherwise taken from the queue by DispatchMessageW
    bool defWinProc; // sent by default processing: while a recording window's DefWindowProcW ran
};

// How a message came is learned two ways. Sent or taken from the queue: the
// platform says (PlatInSendMessage), as only it knows whether SendMessageW or
// DispatchMessageW called the procedure. Sent by default processing: the
// recorder counts the DefWindowProcW calls its procedures have under way, as
// Wine's message tests do, and a message sent while one is under way was
// passed on by it (WM_HELP to the parent) or sent in turn (WM_ERASEBKGND from
// WM_PAINT's BeginPaint, WM_DESTROY from WM_CLOSE). Counted here rather than
// asked of the platform, a message the platform handles outside its
// DefWindowProcW cannot pass for default processing. That processing runs no
// loop of its own, so nothing taken from the queue is dispatched under the
// count; a posted message is never marked.
class Recorder {
public:
    Recorder() {
        Log().clear();
        Transparent() = nullptr;
        DefaultDepth() = 0;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.lpszClassName = L"Recorder";
        RegisterClassW(&wc);
    }

    HWND Create(HWND parent, RECT rc, DWORD style = WS_VISIBLE, int id = 0) {
        if (parent)
            style |= WS_CHILD;
        return CreateWindowExW(
            0, L"Recorder", L"", style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
            parent, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    }

    // The message a procedure is being called with, and how it came; a test's
    // own procedure records with it too.
    static Recorded Arrived(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
        bool sent = PlatInSendMessage();
        return Recorded{hwnd, msg, w, l, sent, sent && DefaultDepth() > 0};
    }
    // Default processing, counted: what it sends meanwhile is marked as sent by it.
    static LRESULT PassOn(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
        ++DefaultDepth();
        LRESULT result = DefWindowProcW(hwnd, msg, w, l);
        --DefaultDepth();
        return result;
    }

    // The recorded messages of one kind, in order.
    static std::vector<Recorded> Of(UINT message) {
        std::vector<Recorded> out;
        for (const Recorded& r : Log())
            if (r.message == message)
                out.push_back(r);
        return out;
    }
    static std::vector<Recorded>& Log() {
        static std::vector<Recorded> log;
        return log;
    }
    // The recording window that lets taps through (answers HTTRANSPARENT), if any.
    static HWND& Transparent() {
        static HWND transparent = nullptr;
        return transparent;
    }

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
        Log().push_back(Arrived(hwnd, msg, w, l));
        if (msg == WM_NCHITTEST && hwnd == Transparent())
            return HTTRANSPARENT;
        return PassOn(hwnd, msg, w, l);
    }
    // How many calls of PassOn are under way.
    static int& DefaultDepth() {
        static int depth = 0;
        return depth;
    }
};
