// CWnd::RepositionBars, which shares a window's client area out among its
// control bars: each bar is asked for its place along an edge, and what is
// left goes to one chosen child.
#include "platform/afx/AfxWin.h"

#include "platform/afx/AfxBarsInternal.h"

void CWnd::RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags, LPRECT rectParam,
                          LPCRECT rectClient, BOOL stretch) {
    if (!m_hWnd)
        return;
    SizeParentParams params{};
    if (rectClient)
        params.rect = *rectClient;
    else
        GetClientRect(&params.rect);
    params.stretch = stretch;
    params.move = (flags & reposQuery) ? FALSE : TRUE;

    // In the children's order: the first bar takes the outermost place on its edge.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (id >= first && id <= last && id != leftOver)
            ::SendMessageW(child, PLAT_WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&params));
    }

    RECT rest = params.rect;
    if ((flags & reposExtra) && rectParam) {
        // The borders the caller wants kept around the leftover child.
        rest.left += rectParam->left;
        rest.top += rectParam->top;
        rest.right -= rectParam->right;
        rest.bottom -= rectParam->bottom;
    }
    if (flags & reposQuery) {
        if (rectParam)
            *rectParam = rest;
        return;
    }
    if (leftOver != 0)
        if (HWND child = ::GetDlgItem(m_hWnd, static_cast<int>(leftOver)))
            ::MoveWindow(child, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top,
                         TRUE);
}
