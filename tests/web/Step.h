// One thing the user does to the device, as steps.json gives it to the
// browser's tests: a tap at a point of the device screen, or Ctrl+R.
#pragma once

#include "platform/Win32.h"

#include <string>

struct Step {
    std::string name;  // what a failing test calls it: "Options", "pile 3", "OK", ...
    POINT at{0, 0};    // a tap's point, in device screen pixels
    bool turn = false; // Ctrl+R, which turns the device, instead of a tap
    bool ends = false; // the program ends with it, so no frame follows
};
