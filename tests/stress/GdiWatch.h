// The platform's GDI object counters over a window's life. A window holds
// some objects for as long as it lives (its background brush, empty-pile
// picture, bars' pictures and fonts) and makes and frees the rest within a
// paint; an alert or an open menu holds a few more while it is up. So the
// counts are compared at quiet points, when the program waits for input with
// no alert up and no menu open: each such point must find what the window's
// first one found. When the window has closed, every count must be back
// where it was before the window opened.
#pragma once

#include "platform/gdi/Gdi.h"

#include <optional>
#include <string>

class GdiWatch {
public:
    void WindowOpening();
    // At a quiet point: "" or what changed.
    std::string AtQuietPoint();
    std::string WindowClosed() const;

private:
    GdiCounts m_beforeWindow;
    std::optional<GdiCounts> m_steady;
};
