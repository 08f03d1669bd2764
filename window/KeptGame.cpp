// The game in progress across the host's ending of the program: kept when
// the program goes to the background, taken up when the window opens, so
// that the board, its labels and panes look as they did.
#include "window/GameDlg.h"

#include "engine/KeptGame.h"

// Sent from the host's own event, which may be the program's last moment:
// it keeps at once and waits for nothing. A game over, or none begun,
// leaves nothing kept.
void CGameDlg::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    CDialog::OnActivateApp(bActive, dwThreadID);
    if (bActive)
        return;
    if (m_game.GetCurrentCard() == CARD_NONE || m_game.IsGameOver()) {
        ForgetKeptGame();
        return;
    }
    KeptGame kept;
    kept.state = m_game.GetState();
    CString strLabel;
    m_ctlMessage.GetWindowText(strLabel);
    kept.label = strLabel.Str();
    kept.message = m_strMessage.Str();
    kept.scorePane = m_wndStatusBar.GetPaneText(0).Str();
    kept.cardsPane = m_wndStatusBar.GetPaneText(1).Str();
    KeepGame(kept);
}

// Before the window first shows, so that its first paint shows the game. A
// kept game the engine does not take is dropped, and the board starts empty.
void CGameDlg::TakeUpKeptGame() {
    std::optional<KeptGame> kept = ReadKeptGame();
    if (!kept || !m_game.SetState(kept->state)) {
        ForgetKeptGame();
        return;
    }
    // The totals' labels follow the engine's piles between two moves; the
    // message label may show other than the stored message.
    m_strMessage = kept->label.c_str();
    UpdateData(FALSE);
    m_strMessage = kept->message.c_str();
    m_wndStatusBar.SetPaneText(0, kept->scorePane.c_str(), TRUE);
    m_wndStatusBar.SetPaneText(1, kept->cardsPane.c_str(), TRUE);
}

void CGameDlg::OnProgramEnd(bool gameKept) {
    m_recorder.OnProgramEnd(gameKept);
}
