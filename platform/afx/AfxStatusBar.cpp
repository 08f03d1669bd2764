// CStatusBar, a row of text panes drawn in the handheld's grey, which takes
// its place along its parent's edge when the parent repositions its bars.
#include "platform/afx/AfxStatusBar.h"

#include "platform/afx/AfxBarsInternal.h"
#include "platform/core/Platform.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/user/ShellColours.h"

#include <algorithm>

namespace {

// 96-DPI lengths: the line along the top and the space under it, the space
// below the panes, the gap between panes, a pane's border and the room
// between its border and its text.
const int TOP_SPACE = 2;
const int BOTTOM_SPACE = 1;
const int PANE_GAP = 2;
const int PANE_BORDER = 1;
const int TEXT_PAD = 1;
const int TEXT_INDENT = 2;

int Scale(int v) {
    return Plat().device.Scale(v);
}

// The size of a text in the default font, for a pane's first width and the bar's height.
SIZE MeasureText(const CString& text) {
    SIZE size{0, 0};
    HDC hdc = ::GetDC(nullptr);
    if (!hdc)
        return size;
    {
        PlatSelection selected(hdc, PlatDefaultFont());
        if (!::GetTextExtentPoint32W(hdc, text, text.GetLength(), &size))
            size = SIZE{0, 0};
    }
    ::ReleaseDC(nullptr, hdc);
    return size;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(PLAT_WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent || !parent->m_hWnd)
        return FALSE;
    // The low word holds the bar's own styles; the window gets the rest.
    m_dwBarStyle = style & 0xFFFF;
    DWORD windowStyle = (style & 0xFFFF0000) | WS_CHILD;
    // Its place comes from the parent's RepositionBars.
    return CreateEx(0, L"", windowStyle, RECT{0, 0, 0, 0}, parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    if (count < 0 || (count > 0 && !ids))
        return FALSE;
    BOOL allFound = TRUE;
    std::vector<Pane> panes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Pane& pane = panes[static_cast<size_t>(i)];
        pane.id = ids[i];
        // Id 0 is a separator, a pane with no string of its own.
        if (pane.id != 0 && !pane.text.LoadString(pane.id))
            allFound = FALSE;
        pane.width = MeasureText(pane.text).cx + 2 * Scale(PANE_BORDER + TEXT_INDENT);
    }
    m_panes = std::move(panes);
    if (m_hWnd)
        Invalidate(FALSE);
    return allFound;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(width, 0);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return;
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return FALSE;
    m_panes[static_cast<size_t>(index)].text = text;
    if (update && m_hWnd) {
        // Painted before returning: the game shows a text and then an alert at once.
        RECT rc;
        GetItemRect(index, &rc);
        InvalidateRect(&rc, FALSE);
        UpdateWindow();
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return CString();
    return m_panes[static_cast<size_t>(index)].text;
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return;
    RECT client{0, 0, 0, 0};
    if (m_hWnd)
        GetClientRect(&client);
    *rect = PaneRects(client.right)[static_cast<size_t>(index)];
}

int CStatusBar::BarHeight() const {
    int line = MeasureText(CString()).cy;
    return line + Scale(TOP_SPACE + BOTTOM_SPACE) + 2 * Scale(PANE_BORDER + TEXT_PAD);
}

// Left to right with a gap between panes; the first stretching pane takes
// whatever the fixed ones leave of the width.
std::vector<RECT> CStatusBar::PaneRects(int barWidth) const {
    const int gap = Scale(PANE_GAP);
    int fixed = 0;
    bool stretched = false;
    for (const Pane& pane : m_panes) {
        if ((pane.style & SBPS_STRETCH) && !stretched)
            stretched = true;
        else
            fixed += pane.width;
    }
    fixed += gap * std::max(static_cast<int>(m_panes.size()) - 1, 0);
    const int rest = std::max(barWidth - fixed, 0);

    const int top = Scale(TOP_SPACE);
    const int bottom = std::max(top, BarHeight() - Scale(BOTTOM_SPACE));
    std::vector<RECT> rects;
    rects.reserve(m_panes.size());
    int x = 0;
    stretched = false;
    for (const Pane& pane : m_panes) {
        int width = pane.width;
        if ((pane.style & SBPS_STRETCH) && !stretched) {
            stretched = true;
            width = rest;
        }
        rects.push_back(RECT{x, top, x + width, bottom});
        x += width + gap;
    }
    return rects;
}

void CStatusBar::PaintPane(CDC& dc, const Pane& pane, const RECT& rc) const {
    const int border = Scale(PANE_BORDER);
    if (!(pane.style & SBPS_NOBORDERS)) {
        // Sunken: shadow above and to the left, light below and to the right.
        const bool raised = (pane.style & SBPS_POPOUT) != 0;
        const COLORREF upper = raised ? PLAT_SUNKEN_LIGHT : PLAT_SUNKEN_SHADOW;
        const COLORREF lower = raised ? PLAT_SUNKEN_SHADOW : PLAT_SUNKEN_LIGHT;
        RECT edge{rc.left, rc.top, rc.right, rc.top + border};
        dc.FillSolidRect(&edge, upper);
        edge = RECT{rc.left, rc.top, rc.left + border, rc.bottom};
        dc.FillSolidRect(&edge, upper);
        edge = RECT{rc.left, rc.bottom - border, rc.right, rc.bottom};
        dc.FillSolidRect(&edge, lower);
        edge = RECT{rc.right - border, rc.top + border, rc.right, rc.bottom};
        dc.FillSolidRect(&edge, lower);
    }
    if ((pane.style & SBPS_DISABLED) || pane.text.IsEmpty())
        return;
    RECT text{rc.left + border + Scale(TEXT_INDENT), rc.top + border, rc.right - border,
              rc.bottom - border};
    dc.DrawText(pane.text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CStatusBar::OnPaint() {
    CPaintDC dc(this);
    if (!dc.GetSafeHdc())
        return;
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, PLAT_FACE_GREY);
    if (m_dwBarStyle & CBRS_BORDER_TOP) {
        RECT edge{client.left, client.top, client.right, client.top + Scale(1)};
        dc.FillSolidRect(&edge, PLAT_BAR_EDGE);
    }
    PlatSelection font(dc, PlatDefaultFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(PLAT_SHELL_TEXT);
    const std::vector<RECT> rects = PaneRects(client.right);
    for (size_t i = 0; i < m_panes.size(); ++i)
        PaintPane(dc, m_panes[i], rects[i]);
}

void CStatusBar::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A stretching pane changes with the width, and with it every pane after it.
    Invalidate(FALSE);
}

LRESULT CStatusBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* params = reinterpret_cast<SizeParentParams*>(lParam);
    const bool bottom = (m_dwBarStyle & CBRS_ALIGN_BOTTOM) != 0;
    const bool top = (m_dwBarStyle & CBRS_ALIGN_TOP) != 0;
    if (!params || (!bottom && !top))
        return FALSE;
    // A hidden bar is still a bar, but takes no room. Its own style decides:
    // a dialog lays out its bars before it is shown.
    if (!(GetStyle() & WS_VISIBLE))
        return TRUE;

    RECT& room = params->rect;
    int width = room.right - room.left;
    if (!params->stretch) {
        int contents = 0;
        for (const RECT& rc : PaneRects(0))
            contents = std::max<int>(contents, rc.right);
        width = std::min(width, contents);
    }
    const int height = std::min<int>(BarHeight(), std::max<int>(room.bottom - room.top, 0));
    RECT place{room.left, 0, room.left + width, 0};
    if (bottom) {
        place.bottom = room.bottom;
        place.top = room.bottom - height;
        room.bottom -= height;
    } else {
        place.top = room.top;
        place.bottom = room.top + height;
        room.top += height;
    }
    if (params->move) {
        RECT now;
        GetWindowRect(&now);
        POINT origin{now.left, now.top};
        ::ScreenToClient(::GetParent(m_hWnd), &origin);
        RECT current{origin.x, origin.y, origin.x + now.right - now.left,
                     origin.y + now.bottom - now.top};
        if (!SameRect(current, place))
            MoveWindow(&place, TRUE);
    }
    return TRUE;
}
