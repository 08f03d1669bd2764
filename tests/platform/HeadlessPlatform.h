// A platform on the headless device for one test, a way to let it settle, and
// a window class whose windows record the messages they get.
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

// Every message a recording window receives, in order.
struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class Recorder {
public:
    Recorder() {
        Log().clear();
        Transparent() = nullptr;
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
        Log().push_back(Recorded{hwnd, msg, w, l});
        if (msg == WM_NCHITTEST && hwnd == Transparent())
            return HTTRANSPARENT;
        return DefWindowProcW(hwnd, msg, w, l);
    }
};
