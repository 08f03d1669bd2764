// The desktop's keyboard play, kept apart from the handheld's handlers: the
// digits place the card in hand as a tap on that pile does, Left and Right
// move a framed selection among the piles, Enter and Space place on it. On
// the board Enter and Escape end nothing, unlike in a dialog. A tap or a new
// game takes the frame away; the first arrow after a tap brings it back on
// the pile nearest the tap, after a new game on the first pile.
#include "window/GameDlg.h"

#include "window/Geometry.h"

#include <cstdlib>

namespace {

const COLORREF SELECTION_YELLOW = RGB(255, 255, 0);
const int LAST_PILE = 4;

// The pile a digit of the main row or of the keypad chooses, or -1.
int PileFromKey(UINT nChar) {
    if (nChar >= '1' && nChar <= '5')
        return static_cast<int>(nChar - '1');
    if (nChar >= VK_NUMPAD1 && nChar <= VK_NUMPAD5)
        return static_cast<int>(nChar - VK_NUMPAD1);
    return -1;
}

// The pile whose outline's middle lies nearest to x; the left one of two as near.
int NearestPile(int x) {
    int nNearest = 0;
    for (int k = 1; k <= LAST_PILE; ++k) {
        RECT rc = PileOutlineRect(k);
        RECT best = PileOutlineRect(nNearest);
        if (std::abs(2 * x - (rc.left + rc.right)) < std::abs(2 * x - (best.left + best.right)))
            nNearest = k;
    }
    return nNearest;
}

} // namespace

void CGameDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // A key held down places one card, not one per repeat.
    const BOOL bRepeat = (nFlags & KF_REPEAT) != 0;
    int k = PileFromKey(nChar);
    if (k >= 0) {
        SelectKeyPile(k);
        if (!bRepeat)
            PlaceOnPile(k);
        return;
    }
    switch (nChar) {
    case VK_LEFT:
        SelectKeyPile(m_bKeyPileShown && m_nKeyPile > 0 ? m_nKeyPile - 1 : m_nKeyPile);
        return;
    case VK_RIGHT:
        SelectKeyPile(m_bKeyPileShown && m_nKeyPile < LAST_PILE ? m_nKeyPile + 1 : m_nKeyPile);
        return;
    case VK_RETURN:
    case VK_SPACE:
        if (m_bKeyPileShown && !bRepeat)
            PlaceOnPile(m_nKeyPile);
        return;
    case VK_ESCAPE:
        return;
    default:
        CDialog::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CGameDlg::SelectKeyPile(int k) {
    if (m_bKeyPileShown)
        InvalidateKeyPile();
    m_nKeyPile = k;
    m_bKeyPileShown = TRUE;
    InvalidateKeyPile();
    m_narration.SaySelected(m_game, k);
}

void CGameDlg::HideKeyPile() {
    if (!m_bKeyPileShown)
        return;
    m_bKeyPileShown = FALSE;
    InvalidateKeyPile();
}

// A tap in the pile row leaves the frame's place at the pile nearest it; a
// tap below the row, at the first pile.
void CGameDlg::HideKeyPileAfterTap(CPoint point) {
    HideKeyPile();
    m_nKeyPile = IsInTapRow(point.y) ? NearestPile(point.x) : 0;
}

void CGameDlg::ResetKeyPile() {
    HideKeyPile();
    m_nKeyPile = 0;
}

void CGameDlg::InvalidateKeyPile() {
    RECT rc = PileOutlineRect(m_nKeyPile);
    InvalidateRect(&rc, FALSE);
}

// Over the selected pile's outline and wider, inside its rectangle, so that
// repainting that rectangle takes the frame away.
void CGameDlg::DrawKeyPile(CDC& dc) {
    if (!m_bKeyPileShown)
        return;
    CBrush brush(SELECTION_YELLOW);
    RECT rc = PileOutlineRect(m_nKeyPile);
    const int nWidth = ScaleX(3);
    RECT edges[] = {{rc.left, rc.top, rc.right, rc.top + nWidth},
                    {rc.left, rc.bottom - nWidth, rc.right, rc.bottom},
                    {rc.left, rc.top, rc.left + nWidth, rc.bottom},
                    {rc.right - nWidth, rc.top, rc.right, rc.bottom}};
    for (const RECT& edge : edges)
        dc.FillRect(&edge, &brush);
}
