// The class library's dialogs: CDialog made from a template and run modally,
// dialog data exchange (DDX) between members and controls, and CStatic.
#pragma once

#include "platform/afx/AfxWin.h"

class CCeCommandBar;

// One exchange between a dialog's members and its controls.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    // The control with this id, or nullptr (and the exchange fails).
    HWND PrepareCtrl(int id);
    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;

private:
    bool m_bFailed = false;
};

// Ties the control object to the dialog's control with this id, the first time.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// The number as decimal text into the control, or back from it.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);

class CStatic : public CWnd {};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Makes the dialog, runs it until EndDialog, destroys it; returns EndDialog's
    // result, or -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    // Runs the data exchange: from the controls when saveAndValidate, else into them.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    // While a modal window is up over the dialog, its commands are dropped.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    // The caption's ok, Enter, and the desktop's close button: the data is
    // read back and the dialog ends with IDOK.
    virtual void OnOK();
    virtual void OnCancel();
    void OnClose() { OnOK(); }
    LRESULT OnInitDialogMessage(WPARAM, LPARAM) { return OnInitDialog(); }

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // The dialog's command bar along the bottom of the screen, made by OnInitDialog.
    CCeCommandBar* m_pWndEmptyCB = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    void RunModalLoop();
    bool PreTranslateInput(MSG& msg);

    bool m_bEnded = false;
    int m_nResult = -1;
};
