// The key messages a key's presses, holds and releases give the focused
// window: WM_KEYDOWN and WM_KEYUP with Win32's lParam (a repeat count of 1,
// bit 30 when the key was down before, bit 31 on the release).
#include "tests/platform/HeadlessPlatform.h"

#include "platform/user/Input.h"

#include <gtest/gtest.h>

namespace {

const LPARAM WAS_DOWN = LPARAM(1) << 30, RELEASED = LPARAM(1) << 31;

TEST(KeyInputTest, APressAHoldAndAReleaseAsWin32GivesThem) {
    HeadlessPlatform device;
    Recorder rec;
    HWND window = rec.Create(nullptr, device.plat.device.WorkArea());
    SetFocus(window);
    struct Step {
        bool down;
        UINT message;
        LPARAM lParam;
    } steps[] = {
        {true, WM_KEYDOWN, 1},                      // pressed
        {true, WM_KEYDOWN, 1 | WAS_DOWN},           // held: the keyboard repeats it
        {true, WM_KEYDOWN, 1 | WAS_DOWN},           // and again
        {false, WM_KEYUP, 1 | WAS_DOWN | RELEASED}, // released
        {true, WM_KEYDOWN, 1},                      // pressed anew
        {false, WM_KEYUP, 1 | WAS_DOWN | RELEASED},
    };
    for (const Step& step : steps)
        PlatInputKey('3', step.down);
    RunUntilIdle();
    std::vector<Recorded> keys;
    for (const Recorded& r : Recorder::Log())
        if (r.message == WM_KEYDOWN || r.message == WM_KEYUP)
            keys.push_back(r);
    ASSERT_EQ(keys.size(), std::size(steps));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(keys[i].hwnd, window);
        EXPECT_EQ(keys[i].message, steps[i].message);
        EXPECT_EQ(keys[i].wParam, WPARAM('3'));
        EXPECT_EQ(keys[i].lParam, steps[i].lParam);
    }
}

} // namespace
