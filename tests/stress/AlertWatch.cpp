// Alerts as they come and go.
#include "tests/stress/AlertWatch.h"

#include <algorithm>

// Keeps a list of alert boxes with the places they had when shown, drops those whose window is
// gone, and works out where the topmost one's OK is now from how far its box has moved.
void AlertWatch::Shown(const PlatAlert& alert) {
    RECT rc{0, 0, 0, 0};
    GetWindowRect(alert.box, &rc);
    m_up.push_back(Alert{alert.box, rc, alert.okButton});
}

void AlertWatch::Prune() {
    m_up.erase(
        std::remove_if(m_up.begin(), m_up.end(), [](const Alert& a) { return !IsWindow(a.box); }),
        m_up.end());
}

RECT AlertWatch::TopRect() const {
    RECT rc{0, 0, 0, 0};
    GetWindowRect(m_up.back().box, &rc);
    return rc;
}

RECT AlertWatch::TopOk() const {
    const Alert& top = m_up.back();
    RECT now = TopRect();
    // A box shown at (40, 100) and now at (60, 90) gives dx 20 and dy -10, which shift the OK
    // unchanged in size.
    const int dx = now.left - top.boxRect.left, dy = now.top - top.boxRect.top;
    return RECT{top.ok.left + dx, top.ok.top + dy, top.ok.right + dx, top.ok.bottom + dy};
}
