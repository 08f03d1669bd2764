// Watching message boxes from outside the program: tests hear of every box
// as it comes up, to record what it says, and find its OK button to tap it.
#pragma once

#include "platform/core/Types.h"

#include <functional>

struct PlatAlert {
    HWND box;
    LPCWSTR caption;
    LPCWSTR text;
};

// Called for each box once it is on the screen and before it waits for its
// answer. The alert's strings last until the box is dismissed.
using PlatAlertObserver = std::function<void(const PlatAlert& alert)>;

// Installs the current platform instance's observer (an empty one: none) and
// returns the one it replaces. It goes with the instance: the next starts with none.
PlatAlertObserver PlatSetAlertObserver(PlatAlertObserver observer);

// The box's OK button in screen coordinates; empty for a window that is not a message box.
RECT PlatAlertOkButton(HWND box);
