// The main window's life: construction, binding its labels, equipping it
// when it opens, and the engine's requests carried out on screen and told to
// the narration, which speaks once the labels show an act's outcome or
// before an alert interrupts it.
#include "window/GameDlg.h"

#include "window/Geometry.h"

BEGIN_MESSAGE_MAP(CGameDlg, CDialog)
ON_WM_PAINT()
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_EXIT, OnFileExit)
ON_WM_TIMER()
ON_COMMAND(ID_OPTIONS_HIGHSCORE, OnOptionsHighScore)
ON_COMMAND(ID_OPTIONS_STATISTICS, OnOptionsStatistics)
ON_WM_CTLCOLOR()
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
ON_COMMAND(ID_OPTIONS_ABOUT, OnOptionsAbout)
ON_WM_HELPINFO()
ON_COMMAND(ID_HELP, OnHelp)
ON_WM_KEYDOWN()
ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

// The engine is built with the window as its view; building it seeds the deck.
CGameDlg::CGameDlg(CWnd* pParent) : CDialog(IDD_MAIN, pParent), m_game(*this) {
    m_strMessage = L"";
    m_nElapsed = 0;
    m_hEmptyPile = NULL;
    m_pCommandBar = NULL;
    m_hCardLib = NULL;
    m_hAccel = NULL;
    m_nKeyPile = 0;
    m_bKeyPileShown = FALSE;
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    m_game.SetEvents(&m_recorder);
}

// What the window holds for its whole life goes with it.
CGameDlg::~CGameDlg() {
    if (m_hEmptyPile)
        ::DeleteObject(m_hEmptyPile);
    if (m_hCardLib)
        ::FreeLibrary(m_hCardLib);
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

void CGameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MESSAGE, m_ctlMessage);
    DDX_Control(pDX, IDC_NEXTCARD_LABEL, m_ctlNextCard);
    DDX_Control(pDX, IDC_PILE5_TOTAL, m_ctlPile5Total);
    DDX_Control(pDX, IDC_PILE4_TOTAL, m_ctlPile4Total);
    DDX_Control(pDX, IDC_PILE3_TOTAL, m_ctlPile3Total);
    DDX_Control(pDX, IDC_PILE2_TOTAL, m_ctlPile2Total);
    DDX_Control(pDX, IDC_PILE1_TOTAL, m_ctlPile1Total);
    // The totals are the engine's: read back, they land in a copy and change nothing.
    for (int k = 0; k < 5; k++) {
        int nTotal = m_game.GetPileTotal(k);
        DDX_Text(pDX, IDC_PILE1_TOTAL + k, nTotal);
    }
    DDX_Text(pDX, IDC_MESSAGE, m_strMessage);
}

BOOL CGameDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    SendMessage(WM_SETICON, ICON_BIG, (LPARAM)m_hIcon);
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)m_hIcon);

    InitDpiScaling();

    m_pCommandBar = m_pWndEmptyCB;
    m_pCommandBar->InsertMenuBar(IDR_MENUBAR, 0xFFFF);
    m_pCommandBar->LoadToolBar(IsHighDpi() ? IDR_TOOLBAR_HIRES : IDR_TOOLBAR);

    static const UINT indicators[] = {ID_INDICATOR_SCORE, ID_INDICATOR_CARDS, ID_INDICATOR_TIME};
    m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR);
    m_wndStatusBar.SetIndicators(indicators, 2);
    m_wndStatusBar.SetPaneInfo(0, ID_INDICATOR_SCORE, SBPS_NORMAL, ScaleX(120));
    m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_CARDS, SBPS_STRETCH, 0);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    CenterWindow();

    LoadCardLibrary();
    m_hEmptyPile = ::LoadBitmapW(m_hCardLib, MAKEINTRESOURCE(80));
    m_hAccel = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
    TakeUpKeptGame();
    return TRUE;
}

// The desktop's keys for menu commands, taken before the dialog sees them.
BOOL CGameDlg::PreTranslateMessage(MSG* pMsg) {
    if (m_hAccel && ::TranslateAcceleratorW(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CGameDlg::LoadCardLibrary() {
    m_hCardLib = ::LoadLibraryW(IsHighDpi() ? L"pegcards.192.dll" : L"pegcards.96.dll");
    if (!m_hCardLib)
        m_hCardLib = ::LoadLibraryW(L"pegcards.dll");
}

void CGameDlg::SetMessage(const wchar_t* text) {
    m_strMessage = text;
    m_narration.NoteMessage(text);
}

void CGameDlg::ShowAlert(const wchar_t* text) {
    m_narration.Say(m_game);
    MessageBox(text, NULL, MB_OK);
}

void CGameDlg::SetStatusText(int pane, const wchar_t* text) {
    m_wndStatusBar.SetPaneText(pane, text, TRUE);
    m_narration.NoteStatusText(pane, text);
}

void CGameDlg::InvalidatePile(int k) {
    RECT rc = PileAreaRect(k);
    InvalidateRect(&rc, FALSE);
    m_narration.NotePile(k);
}

void CGameDlg::InvalidateHand() {
    RECT rc = HandAreaRect();
    InvalidateRect(&rc, FALSE);
    m_narration.NoteHand();
}

void CGameDlg::InvalidateBoard() {
    InvalidateRect(NULL, FALSE);
    m_narration.NoteBoard();
}

void CGameDlg::UpdateNow() {
    UpdateWindow();
}

void CGameDlg::RefreshLabels() {
    UpdateData(FALSE);
    m_narration.Say(m_game);
}
