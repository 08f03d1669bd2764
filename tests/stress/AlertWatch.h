// The alerts on the screen: each told by the headless backend as it comes
// up, kept while its box lives, with where its OK is. A
// turn of the device moves a box, so its OK is found again from the box's
// place now.
#pragma once

#include "platform/Win32.h"
#include "platform/core/Backend.h"

#include <vector>

class AlertWatch {
public:
    void Shown(const PlatAlert& alert);
    // Forgets the boxes that are gone.
    void Prune();
    void Clear() { m_up.clear(); }

    bool Up() const { return !m_up.empty(); }
    // The topmost box, its place and its OK's on the screen now; only while one is up.
    HWND Top() const { return m_up.back().box; }
    RECT TopRect() const;
    RECT TopOk() const;

private:
    struct Alert {
        HWND box;
        RECT boxRect; // where the box stood when it came up
        RECT ok;      // its OK then
    };
    std::vector<Alert> m_up;
};
