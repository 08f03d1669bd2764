// The main window's handlers: taps on the board, the menu and toolbar
// commands (the statistics among them), the help request, the labels'
// colours and the size changes.
#include "window/GameDlg.h"

#include "engine/GameText.h"
#include "engine/HighScore.h"
#include "res/Version.h"
#include "window/Geometry.h"
#include "window/StatisticsDlg.h"

namespace {

const COLORREF BOARD_GREEN = RGB(0, 128, 0);
const COLORREF MESSAGE_YELLOW = RGB(255, 255, 0);
const COLORREF LABEL_WHITE = RGB(255, 255, 255);

// The device's help viewer at the help page's contents; nobody waits for it.
void StartHelpViewer() {
    wchar_t szCommandLine[] = L"file:zelvane.htm#Main_Contents";
    ::CreateProcessW(L"peghelp.exe", szCommandLine, NULL, NULL, FALSE, 0, NULL, NULL, NULL, NULL);
}

} // namespace

void CGameDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    HideKeyPileAfterTap(point);
    if (IsInTapRow(point.y))
        PlaceOnPile(PileFromTapX(point.x));
    CDialog::OnLButtonDown(nFlags, point);
}

// A tap in the pile row, or a key: k is -1 between the piles.
void CGameDlg::PlaceOnPile(int k) {
    // Emptied now, shown at the next label refresh, which a placement makes.
    m_strMessage = L"";
    if (k >= 0)
        m_game.PlaceCard(k);
}

void CGameDlg::OnFileNew() {
    ResetKeyPile();
    m_game.NewGame();
    m_nElapsed = 0;
}

void CGameDlg::OnFileExit() {
    CDialog::OnOK();
}

void CGameDlg::OnOptionsHighScore() {
    CString strText;
    strText.Format(GameText(L"High Score: %d"), ReadHighScore());
    MessageBox(strText, NULL, MB_OK);
}

void CGameDlg::OnOptionsStatistics() {
    CStatisticsDlg dlg(this);
    dlg.DoModal();
}

void CGameDlg::OnOptionsAbout() {
    CString strText;
    strText.Format(GameText(L"Zelvane 21\nVersion %ls\n(C) 2026 The Zelvane 21 developers"),
                   ZELVANE_VERSION_TEXT L" WM2003");
    MessageBox(strText, NULL, MB_OK);
}

void CGameDlg::OnHelp() {
    StartHelpViewer();
}

BOOL CGameDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    StartHelpViewer();
    return CDialog::OnHelpInfo(pHelpInfo);
}

// One lasting brush serves the dialog's background and every label.
HBRUSH CGameDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkColor(BOARD_GREEN);
    pDC->SetTextColor(pWnd == &m_ctlMessage ? MESSAGE_YELLOW : LABEL_WHITE);
    if (!m_brBackground.GetSafeHandle())
        m_brBackground.CreateSolidBrush(BOARD_GREEN);
    return m_brBackground;
}

// A size message can come before the window has bound its labels; the label
// is placed by the one that follows set-up.
void CGameDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_ctlNextCard.GetSafeHwnd()) {
        Place label = NextCardLabelRect(cx, cy);
        m_ctlNextCard.MoveWindow(label.x, label.y, label.cx, label.cy, TRUE);
    }
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
}

// The clock's timer. Nothing starts it and the status bar has no time pane,
// so it never shows; New Game already resets its count.
void CGameDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == 100) {
        CString strTime;
        strTime.Format(GameText(L"Time: %d"), m_nElapsed);
        m_wndStatusBar.SetPaneText(2, strTime, TRUE);
        m_nElapsed++;
    }
    CDialog::OnTimer(nIDEvent);
}
