// CDialog's modal run, with each message offered to PreTranslateMessage and
// then to the dialog's keyboard (IsDialogMessageW), and data exchange.
#include "platform/afx/AfxDialog.h"

#include "platform/afx/AfxCommandBar.h"
#include "platform/user/Controls.h"

#include <cwchar>
#include <string>

HWND CDataExchange::PrepareCtrl(int id) {
    HWND ctl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!ctl)
        Fail();
    return ctl;
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (control.m_hWnd)
        return;
    HWND ctl = pDX->PrepareCtrl(id);
    if (ctl)
        control.SubclassWindow(ctl);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    HWND ctl = pDX->PrepareCtrl(id);
    if (!ctl)
        return;
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowTextW(ctl, value);
        return;
    }
    CWnd::FromHandle(ctl)->GetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    HWND ctl = pDX->PrepareCtrl(id);
    if (!ctl)
        return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(L"%d", value);
        ::SetWindowTextW(ctl, text);
        return;
    }
    CString text;
    CWnd::FromHandle(ctl)->GetWindowText(text);
    wchar_t* end = nullptr;
    long n = std::wcstol(text, &end, 10);
    // Text that is not a whole int leaves the member as it was.
    if (text.IsEmpty() || *end || n < INT32_MIN || n > INT32_MAX) {
        pDX->Fail();
        return;
    }
    value = static_cast<int>(n);
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, OnInitDialogMessage)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    delete m_pWndEmptyCB;
}

INT_PTR CDialog::DoModal() {
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != this && AfxGetApp()->m_pMainWnd)
        owner = AfxGetApp()->m_pMainWnd->m_hWnd;
    bool reenable = owner && ::IsWindowEnabled(owner);
    if (reenable)
        ::EnableWindow(owner, FALSE);

    m_bEnded = false;
    m_nResult = -1;
    AfxHookWindowCreate(this);
    HWND hwnd = PlatCreateDialog(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nIDTemplate), owner);
    AfxUnhookWindowCreate();
    if (hwnd)
        RunModalLoop();

    if (reenable)
        ::EnableWindow(owner, TRUE);
    DestroyWindow();
    return hwnd ? m_nResult : -1;
}

// Until EndDialog, or WM_QUIT, which is put back for the loops outside.
void CDialog::RunModalLoop() {
    MSG msg;
    while (!m_bEnded) {
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!PreTranslateInput(msg) && !::IsDialogMessageW(m_hWnd, &msg))
            ::DispatchMessageW(&msg);
    }
}

// The message's window and its parents up to the dialog, as the class
// library walks them; messages for other windows are only dispatched.
bool CDialog::PreTranslateInput(MSG& msg) {
    for (HWND hwnd = msg.hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(&msg))
            return true;
        if (hwnd == m_hWnd)
            break;
    }
    return false;
}

// Commands posted before the modal window came up would otherwise be carried
// out under it, in its loop; the handheld's windows take nothing meanwhile.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!::IsWindowEnabled(m_hWnd))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

void CDialog::EndDialog(int result) {
    m_nResult = result;
    m_bEnded = true;
    ShowWindow(SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    // A dialog run again gets a new bar; the last run's went with its window.
    delete m_pWndEmptyCB;
    m_pWndEmptyCB = new CCeCommandBar;
    m_pWndEmptyCB->Create(this);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
