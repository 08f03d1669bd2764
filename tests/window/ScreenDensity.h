// Test helper: the game's screen density forgotten. The game reads it once per
// process (InitDpiScaling), so a test that starts the game on a device of its
// own forgets the last one's first.
#pragma once

#include "window/Geometry.h"

inline void ForgetScreenDensity() {
    g_nDpiX = 0;
    g_nDpiY = 0;
}
