// A hook on window creation: the class library ties its window objects to
// their windows before the first message reaches them.
#pragma once

#include "platform/core/Types.h"

using PlatCreateHook = void (*)(HWND hwnd);

// Called once, for the next window created, before any message reaches it.
void PlatHookNextCreate(PlatCreateHook hook);
