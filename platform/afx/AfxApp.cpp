// The application object and the program's start: InitInstance, then the
// application's own message loop only when InitInstance asks for one.
#include "platform/afx/AfxWin.h"

#include "platform/afx/AppEntry.h"
#include "platform/core/ProgramFolders.h"

#include <string>

namespace {
// The program's one application object, a global of the program made before
// any platform instance exists, so it lives outside the instance's state.
CWinApp* g_app = nullptr;
} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName) {
    if (appName) {
        m_appName = appName;
        m_pszAppName = m_appName.c_str();
    }
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::Run() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    m_nExitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

CWinApp* AfxGetApp() {
    return g_app;
}

LPCTSTR AfxGetAppName() {
    return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : L"";
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->m_pszAppName) {
        app->m_appName = PlatProgramName();
        app->m_pszAppName = app->m_appName.c_str();
    }
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
