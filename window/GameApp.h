// CGameApp: the application object. It runs the one main window as a modal
// dialog and ends the program when that window closes.
#pragma once

#include "platform/afx/AfxWin.h"

class CGameApp : public CWinApp {
public:
    CGameApp();
    ~CGameApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CGameApp theApp;
