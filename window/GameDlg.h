// CGameDlg: the game's main window, a dialog made from IDD_MAIN. It owns the
// game engine and carries out the engine's requests as its IBoardView.
#pragma once

#include "engine/Game.h"
#include "platform/afx/AfxCommandBar.h"
#include "platform/afx/AfxDialog.h"
#include "platform/afx/AfxStatusBar.h"
#include "res/resource.h"
#include "window/Narration.h"
#include "window/StatisticsRecorder.h"

class CGameDlg : public CDialog, public IBoardView {
public:
    explicit CGameDlg(CWnd* pParent = NULL);
    ~CGameDlg() override;

    // The program ends with the window: a game kept for the next start is
    // not abandoned.
    void OnProgramEnd(bool gameKept);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // IBoardView
    void SetMessage(const wchar_t* text) override;
    void ShowAlert(const wchar_t* text) override;
    void SetStatusText(int pane, const wchar_t* text) override;
    void InvalidatePile(int k) override;
    void InvalidateHand() override;
    void InvalidateBoard() override;
    void UpdateNow() override;
    void RefreshLabels() override;

    void OnPaint();
    void OnFileNew();
    void OnFileExit();
    void OnTimer(UINT_PTR nIDEvent);
    void OnOptionsHighScore();
    void OnOptionsStatistics();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    void OnOptionsAbout();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnHelp();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

    CStatic m_ctlMessage;
    CStatic m_ctlNextCard;
    CStatic m_ctlPile5Total;
    CStatic m_ctlPile4Total;
    CStatic m_ctlPile3Total;
    CStatic m_ctlPile2Total;
    CStatic m_ctlPile1Total;
    CString m_strMessage;
    HICON m_hIcon;
    HBITMAP m_hEmptyPile;
    int m_nElapsed;
    CStatusBar m_wndStatusBar;
    CCeCommandBar* m_pCommandBar;
    HINSTANCE m_hCardLib;
    CGame m_game;
    CBrush m_brBackground;
    HACCEL m_hAccel;
    // The desktop's keyboard selection: the pile Enter and Space place on,
    // framed only once the keyboard is used and until the next tap or new game.
    int m_nKeyPile;
    BOOL m_bKeyPileShown;
    // What a screen reader says of the board after each act.
    CNarration m_narration;
    // The record of games the engine's events make.
    CStatisticsRecorder m_recorder;

private:
    void LoadCardLibrary();
    void PlaceOnPile(int k);
    void SelectKeyPile(int k);
    void HideKeyPile();
    void HideKeyPileAfterTap(CPoint point);
    void ResetKeyPile();
    void InvalidateKeyPile();
    void DrawKeyPile(CDC& dc);
    void TakeUpKeptGame();
};
