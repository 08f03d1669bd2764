// Where a person can aim on the device screen as it stands now: the bars
// and the navigation bar's ok, the command bar's buttons, the items of the
// menu that is open, the bands of the tap row that choose each pile, and the
// alert that is up. Read from the platform's windows and the game's layout,
// in device screen pixels.
#pragma once

#include "platform/Win32.h"

#include <string>
#include <vector>

struct Places {
    RECT screen{0, 0, 0, 0};
    RECT navBar{0, 0, 0, 0};
    RECT shellOk{0, 0, 0, 0};
    RECT commandStrip{0, 0, 0, 0};
    std::vector<RECT> barButtons; // File, Options, then the toolbar's New Game and Help
    std::vector<RECT> menuItems;  // of the open menu, separators counted; none when it is shut
    std::vector<RECT> pileBands;  // the part of the tap row choosing pile k; none without a window
    bool alertUp = false;
    RECT alertBox{0, 0, 0, 0};
    RECT alertOk{0, 0, 0, 0};
};

// The places of the screen now; the alert's are the caller's to fill in.
Places FindPlaces();

// What a point of the screen lies on, in words: "the alert's OK", "menu item 2",
// "pile 3's band", "the navigation bar's ok"...
std::string NameOf(const Places& places, POINT p);

bool Contains(const RECT& rc, POINT p);
