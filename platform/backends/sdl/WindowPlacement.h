// Where a new desktop window goes: the window manager's choice. SDL 2 on X11
// asks for a place of its own for every window (the display's centre, as a
// position the user gave), so that a second copy of the game opens exactly
// on top of the first; taking that request back leaves the place to the
// window manager, which cascades the copies as it does any program's.
#pragma once

struct SDL_Window;

// Before the window is first shown: withdraws the position SDL asked for,
// where the window is an X11 one; elsewhere there is nothing to do.
void PlatLeavePlacementToWindowManager(SDL_Window* window);
