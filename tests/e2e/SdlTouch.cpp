// A touch on the real desktop backend, under SDL's dummy video driver: finger
// events pushed into SDL's queue, together with the mouse events SDL would
// make of the same touch, must reach the device as exactly one tap, at the
// place the finger touched. Prints "PASS" or the taps it saw; exits 1 on a
// failure.
#include "platform/Win32.h"
#include "tests/e2e/SmokeProgram.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

std::string g_taps;

LRESULT TouchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
        g_taps += (msg == WM_LBUTTONDOWN ? "down " : "up ") + std::to_string(GET_X_LPARAM(lParam)) +
                  " " + std::to_string(GET_Y_LPARAM(lParam)) + "; ";
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

// What SDL sends for a touch when it makes mouse events of it.
void PushTouchMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

int Run(SdlBackend& backend, PlatformContext& plat) {
    if (!OpenSmokeWindow(plat.device, backend.PlainZoom(), TouchProc, L"Touch", L"Zelvane touch"))
        return 1;
    const Device& d = plat.device;
    int w = d.Width() * backend.PlainZoom(), h = d.Height() * backend.PlainZoom();
    // A touch at the middle of device pixel (100, 150), a second finger while
    // the first is down, and the mouse events SDL would add for the first.
    float fx = (100.5f * static_cast<float>(backend.PlainZoom())) / static_cast<float>(w);
    float fy = (150.5f * static_cast<float>(backend.PlainZoom())) / static_cast<float>(h);
    PushFinger(SDL_FINGERDOWN, 7, fx, fy);
    PushTouchMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(fx * w), static_cast<int>(fy * h));
    PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);
    PushFinger(SDL_FINGERUP, 8, 0.1f, 0.9f);
    PushFinger(SDL_FINGERUP, 7, fx, fy);
    PushTouchMouse(SDL_MOUSEBUTTONUP, static_cast<int>(fx * w), static_cast<int>(fy * h));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RunMessageLoop();

    int top = d.WorkArea().top;
    std::string want =
        "down 100 " + std::to_string(150 - top) + "; up 100 " + std::to_string(150 - top) + "; ";
    if (g_taps != want) {
        std::printf("FAIL: taps \"%s\", expected \"%s\"\n", g_taps.c_str(), want.c_str());
        return 1;
    }
    std::puts("PASS: one tap for one touch");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunSmokeProgram("sdl_touch", argc, argv, &Run);
}
