// The application object and the program's start-up.
#include "window/GameApp.h"

#include "engine/KeptGame.h"
#include "window/GameDlg.h"
#include "window/GameTexts.h"

BEGIN_MESSAGE_MAP(CGameApp, CWinApp)
END_MESSAGE_MAP()

// No name of its own: the platform's default application name captions the alerts.
CGameApp::CGameApp() {}

CGameApp::~CGameApp() {}

CGameApp theApp;

BOOL CGameApp::InitInstance() {
    LoadGameTexts();
    CGameDlg dlg;
    m_pMainWnd = &dlg;
    // File > Exit and the caption's ok end the game in progress with the
    // program: the next start begins with an empty board, and the game is
    // abandoned. The host's ending keeps it to be taken up again, when the
    // host hid the program first; ended unhidden, nothing keeps it.
    const bool ended = dlg.DoModal() == IDOK;
    if (ended)
        ForgetKeptGame();
    dlg.OnProgramEnd(!ended && ReadKeptGame().has_value());
    // The window is gone with this scope; nothing may reach it through the app.
    m_pMainWnd = NULL;
    return FALSE;
}
