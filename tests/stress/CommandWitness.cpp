// The witness is a subclass of the game's window procedure; one game window
// lives at a time, so one slot holds the procedure it passes messages to.
#include "tests/stress/CommandWitness.h"

#include "res/resource.h"

namespace command_witness {
namespace {

WNDPROC g_next = nullptr;
int g_newGames = 0;

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && LOWORD(wParam) == ID_FILE_NEW)
        ++g_newGames;
    return CallWindowProcW(g_next, hwnd, msg, wParam, lParam);
}

} // namespace

void Watch(HWND game) {
    g_newGames = 0;
    g_next = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(game, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

int TakeNewGames() {
    int taken = g_newGames;
    g_newGames = 0;
    return taken;
}

} // namespace command_witness
