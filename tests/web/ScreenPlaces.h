// Where a user taps on the game's screen: the command bar's buttons, the
// items of the menu that is open, the piles and an alert's OK. Each is found
// as the screen stands now, in device screen pixels; what is not there throws.
#pragma once

#include "platform/Win32.h"

// The command bar's buttons, left to right: the menu bar's, then the toolbar's.
enum class BarButton { File, Options, NewGame, Help };

POINT BarButtonCentre(BarButton button);
// Item `index` of the pop-up menu the command bar has open, separators counted.
POINT MenuItemCentre(int index);
// High in the row of taps that choose pile k (0 to 4), on its middle.
POINT PileCentre(int k);
POINT Centre(const RECT& rc);
