// The application object and the program's start-up.
#include "window/GameApp.h"

#include "window/GameDlg.h"

BEGIN_MESSAGE_MAP(CGameApp, CWinApp)
END_MESSAGE_MAP()

// No name of its own: the platform's default application name captions the alerts.
CGameApp::CGameApp() {}

CGameApp::~CGameApp() {}

CGameApp theApp;

BOOL CGameApp::InitInstance() {
    CGameDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The window is gone with this scope; nothing may reach it through the app.
    m_pMainWnd = NULL;
    return FALSE;
}
