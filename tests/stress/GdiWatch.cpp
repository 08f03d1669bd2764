// Comparing the counters kind by kind, so that a freed brush cannot hide a leaked pen.
#include "tests/stress/GdiWatch.h"

namespace {

bool Same(const GdiCounts& a, const GdiCounts& b) {
    return a.dcs == b.dcs && a.brushes == b.brushes && a.pens == b.pens && a.bitmaps == b.bitmaps &&
           a.fonts == b.fonts;
}

std::string Show(const GdiCounts& c) {
    return std::to_string(c.dcs) + " DCs, " + std::to_string(c.brushes) + " brushes, " +
           std::to_string(c.pens) + " pens, " + std::to_string(c.bitmaps) + " bitmaps, " +
           std::to_string(c.fonts) + " fonts";
}

} // namespace

// Call before the window is created, since these counts are what WindowClosed compares with.
// Dropping the steady counts lets each window set its own.
void GdiWatch::WindowOpening() {
    m_beforeWindow = PlatGdiCounts();
    m_steady.reset();
}

std::string GdiWatch::AtQuietPoint() {
    const GdiCounts now = PlatGdiCounts();
    // The window's first quiet point has nothing to be compared with, so its counts become the
    // reference. Later points never move it, so a slow leak cannot creep along with it.
    if (!m_steady) {
        m_steady = now;
        return "";
    }
    if (Same(now, *m_steady))
        return "";
    return "the window's GDI objects changed at a quiet point: " + Show(*m_steady) + ", now " +
           Show(now);
}

// Compares with the counts from before the window, not the steady ones, which include what the
// window itself holds.
std::string GdiWatch::WindowClosed() const {
    const GdiCounts now = PlatGdiCounts();
    if (Same(now, m_beforeWindow))
        return "";
    return "GDI objects are left after the window closed: " + Show(m_beforeWindow) +
           " before it, " + Show(now) + " after it";
}
