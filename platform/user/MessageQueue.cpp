// The one message queue: posted and sent messages and how the one being
// handled came, WM_PAINT made when the queue is empty, timers, the wait for
// input, and the loops that run it.
#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const UINT MIN_TIMER_MS = 10;

DWORD Now() {
    return Plat().backend.Now();
}

bool IsSelfOrDescendant(HWND hwnd, HWND ancestor) {
    for (Window* w = PlatWindow(hwnd); w; w = PlatWindow(w->parent))
        if (w->handle == ancestor)
            return true;
    return false;
}

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd && !IsSelfOrDescendant(m.hwnd, hwnd))
        return false;
    return (lo == 0 && hi == 0) || (m.message >= lo && m.message <= hi);
}

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, message, wParam, lParam, Now(), POINT{0, 0}};
}

// Takes the next message that is ready: posted ones, then the quit request,
// then a paint, then a due timer. False when nothing is ready.
bool NextReady(MSG& out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    WindowState& ws = PlatWindows();
    for (auto it = ws.queue.begin(); it != ws.queue.end(); ++it) {
        if (!Matches(*it, hwnd, lo, hi))
            continue;
        out = *it;
        if (remove) {
            ws.queue.erase(it);
            // As on Win32, GetKeyState tells the keys as of the message being handled.
            if (out.message == WM_KEYDOWN || out.message == WM_KEYUP)
                PlatSetKeyDown(static_cast<UINT>(out.wParam), out.message == WM_KEYDOWN);
        }
        return true;
    }
    if (ws.quit) {
        out = Make(nullptr, WM_QUIT, static_cast<WPARAM>(ws.quitCode), 0);
        if (remove)
            ws.quit = false;
        return true;
    }
    if (ws.shellDirty)
        PlatShellPaint();
    if (HWND paint = PlatWindowToPaint()) {
        MSG m = Make(paint, WM_PAINT, 0, 0);
        if (Matches(m, hwnd, lo, hi)) {
            out = m;
            return true;
        }
    }
    DWORD now = Now();
    for (Timer& t : ws.timers) {
        if (static_cast<std::int32_t>(now - t.due) < 0)
            continue;
        MSG m = Make(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
        if (!Matches(m, hwnd, lo, hi))
            continue;
        if (remove)
            t.due = now + t.elapse;
        out = m;
        return true;
    }
    return false;
}

// Tells PlatInSendMessage how the message being delivered came, for as long as
// its procedure runs; the message it was delivered inside is told as before
// once it returns.
class Delivery {
public:
    explicit Delivery(bool sent)
        : inSend_(PlatWindows().inSendMessage), outer_(std::exchange(inSend_, sent)) {}
    ~Delivery() { inSend_ = outer_; }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    bool& inSend_;
    bool outer_;
};

// How long the wait for input may last before a timer falls due; -1: no limit.
int WaitTimeout() {
    const auto& timers = PlatWindows().timers;
    if (timers.empty())
        return -1;
    DWORD now = Now();
    std::int32_t soonest = std::numeric_limits<std::int32_t>::max();
    for (const Timer& t : timers)
        soonest = std::min(soonest, static_cast<std::int32_t>(t.due - now));
    return std::max(soonest, 0);
}

} // namespace

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = PlatWindow(hwnd);
    if (!w)
        return 0;
    Delivery sent(true);
    return CallWindowProcW(w->proc, hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !PlatWindow(hwnd))
        return FALSE;
    PlatWindows().queue.push_back(Make(hwnd, msg, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    PlatWindows().quit = true;
    PlatWindows().quitCode = exitCode;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg)
        return FALSE;
    while (!NextReady(*msg, hwnd, filterMin, filterMax, true)) {
        Plat().Present();
        Plat().backend.WaitForInput(WaitTimeout());
    }
    return msg->message != WM_QUIT;
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg)
        return FALSE;
    return NextReady(*msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0);
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg)
        return 0;
    Delivery queued(false);
    // A timer's procedure is called whether or not the timer has a window.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    Window* w = PlatWindow(msg->hwnd);
    if (!w)
        return 0;
    return CallWindowProcW(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

bool PlatInSendMessage() {
    return PlatWindows().inSendMessage;
}

DWORD GetTickCount() {
    return Now();
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !PlatWindow(hwnd))
        return 0;
    WindowState& ws = PlatWindows();
    if (!hwnd)
        id = ws.nextTimerId++;
    UINT elapse = std::max(elapseMs, MIN_TIMER_MS);
    for (Timer& t : ws.timers)
        if (t.hwnd == hwnd && t.id == id) {
            t = Timer{hwnd, id, elapse, Now() + elapse, proc};
            return hwnd ? 1 : id;
        }
    ws.timers.push_back(Timer{hwnd, id, elapse, Now() + elapse, proc});
    return hwnd ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = PlatWindows().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}

void PlatRemoveWindowTimers(HWND hwnd) {
    auto& timers = PlatWindows().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

bool PlatRunModalLoop(const bool& done) {
    MSG msg;
    while (!done) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        DispatchMessageW(&msg);
    }
    return true;
}
