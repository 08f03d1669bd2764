// Painting the board: the five pile outlines, the empty-pile pictures, the
// card in hand and the overlapping cards of each pile. Everything a paint
// makes or loads is released before it returns.
#include "window/GameDlg.h"

#include "window/Geometry.h"

namespace {

// Copies a loaded picture through the memory context and releases it; the
// memory context gets back the bitmap it held, since a selected bitmap cannot
// be deleted.
void DrawPicture(CDC& dc, CDC& memDC, HBITMAP hPicture, const Place& place) {
    HGDIOBJ hOld = ::SelectObject(memDC, hPicture);
    dc.BitBlt(place.x, place.y, place.cx, place.cy, &memDC, 0, 0, SRCCOPY);
    ::SelectObject(memDC, hOld);
    ::DeleteObject(hPicture);
}

} // namespace

void CGameDlg::OnPaint() {
    CPaintDC dc(this);

    CBrush brush(RGB(0, 128, 0));
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CPen pen;
    pen.Attach(::CreatePen(PS_SOLID, 2, RGB(0, 104, 0)));
    CPen* pOldPen = dc.SelectObject(&pen);
    for (int k = 0; k < 5; k++) {
        RECT rc = PileOutlineRect(k);
        dc.Rectangle(&rc);
    }
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
    DrawKeyPile(dc);

    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    if (m_hEmptyPile) {
        ::SelectObject(memDC, m_hEmptyPile);
        for (int k = 0; k < 5; k++) {
            if (m_game.GetPileCount(k) == 0) {
                Place slot = CardSlotRect(k, 0);
                dc.BitBlt(slot.x, slot.y, slot.cx, slot.cy, &memDC, 0, 0, SRCCOPY);
            }
        }
    }
    if (!m_hCardLib)
        return;

    int nCard = m_game.GetCurrentCard();
    HBITMAP hHand;
    if (nCard == CARD_BOMB)
        hHand = ::LoadBitmapW(AfxGetInstanceHandle(),
                              MAKEINTRESOURCE(IsHighDpi() ? IDB_BOMB_HIRES : IDB_BOMB));
    else
        hHand = ::LoadBitmapW(m_hCardLib, MAKEINTRESOURCE(nCard));
    if (!hHand)
        return;
    // The hand is repainted without erasing, and a picture of the generic
    // library is smaller than the high-density bomb card it may replace.
    RECT rcHand = HandAreaRect();
    dc.FillRect(&rcHand, &brush);
    DrawPicture(dc, memDC, hHand, HandCardRect());

    // A card whose picture is missing ends the paint: no later card is drawn.
    for (int k = 0; k < 5; k++) {
        for (int j = 0; j < m_game.GetPileCount(k); j++) {
            HBITMAP hCard = ::LoadBitmapW(m_hCardLib, MAKEINTRESOURCE(m_game.GetPileCard(k, j)));
            if (!hCard)
                return;
            DrawPicture(dc, memDC, hCard, CardSlotRect(k, j));
        }
    }
}
