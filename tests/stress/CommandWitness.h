// Counts the New Game commands that reach the game's window, whichever way
// they came (toolbar, menu, accelerator), so that a fall of the score can be
// told from a new game. It sits in front of the window's procedure and
// passes every message on unchanged; it goes with the window.
#pragma once

#include "platform/Win32.h"

namespace command_witness {

// Starts counting for this window, from 0.
void Watch(HWND game);
// New Game commands the window has received since the last call.
int TakeNewGames();

} // namespace command_witness
