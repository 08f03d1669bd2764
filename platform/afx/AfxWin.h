// The class library's core: command targets with message maps, CWnd over a
// window handle with default processing, and the application object.
#pragma once

#include "platform/Win32.h"
#include "platform/afx/AfxGdi.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTypes.h"

#include <string>

class CCmdTarget;

// One entry of a message map: a message (and for WM_COMMAND a command id)
// and the function that unpacks its parameters for the handler.
typedef LRESULT (*AFX_PMSG)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam);
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nID;
    AFX_PMSG pfn;
};
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Runs the handler of command `id` from this class's map or a base's.
    virtual BOOL OnCmdMsg(UINT id, int code);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The entry for the message (and command id) in this class's maps, or nullptr.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT id) const;
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A window of the class library's own class, tied to this object.
    BOOL CreateEx(DWORD exStyle, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id);
    virtual BOOL DestroyWindow();
    // Ties this object to an existing window, whose messages then pass through it.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // The object tied to the window, or a temporary one valid until the
    // current message has been handled.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left,
                     rect->bottom - rect->top, repaint);
    }
    // Centres the window over its owner or parent, or else over the work area.
    void CenterWindow(CWnd* alternateOwner = nullptr);
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
    void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
    void SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
        return ::SetTimer(m_hWnd, id, elapseMs, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    // A modal message box owned by this window; the application's name is the
    // caption when none is given. Returns how it was dismissed (IDOK), or 0
    // for a type other than MB_OK with an optional icon, which shows nothing.
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
    // Lays out the control bars among this window's children whose ids lie in
    // first..last along the client area's edges; the child `leftOver` (if any)
    // takes what remains.
    enum { reposDefault = 0, reposQuery = 1, reposExtra = 2 };
    void RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags = reposDefault,
                        LPRECT rectParam = nullptr, LPCRECT rectClient = nullptr,
                        BOOL stretch = TRUE);
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }

    // Every message of the window passes through here: the message map first,
    // then default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Offered each message of a modal loop before it is dispatched, for this
    // window and each of its parents; TRUE when taken (an accelerator, say).
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    BOOL OnCmdMsg(UINT id, int code) override;
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after the window has gone; the object may delete itself here.
    virtual void PostNcDestroy() {}

    HWND m_hWnd = nullptr;

protected:
    // Default processing of the message being handled.
    LRESULT Default();

    // Base handlers: each does the default processing of its message.
    void OnPaint() { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnClose() { Default(); }
    void OnDestroy() { Default(); }
    void OnActivateApp(BOOL, DWORD) { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    BOOL OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

    WNDPROC m_pfnSuper = nullptr; // the window's own procedure, for default processing

    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend void AfxUntie(CWnd& wnd);

private:
    void AttachHandle(HWND hwnd);
    void DetachHandle();
};

// The window procedure of every window tied to a CWnd.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Ties `wnd` to the next window created, before its first message; the
// unhook disarms it when no window was made.
void AfxHookWindowCreate(CWnd* wnd);
void AfxUnhookWindowCreate();

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    // The application's message loop, until WM_QUIT.
    virtual int Run();
    virtual int ExitInstance() { return m_nExitCode; }
    // An icon resource of the program's module.
    HICON LoadIcon(UINT id) const;

    CWnd* m_pMainWnd = nullptr;
    // The caption of message boxes that have none; the executable's name unless given.
    LPCTSTR m_pszAppName = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend int AfxWinMain();
    std::wstring m_appName;
    int m_nExitCode = 0;
};

CWinApp* AfxGetApp();
LPCTSTR AfxGetAppName();
// The program's own module, where its resources are.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

#include "platform/afx/AfxMsgMap.h"
