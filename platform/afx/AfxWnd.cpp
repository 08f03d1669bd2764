// CCmdTarget's and CWnd's message handling, the map from window handles to
// their objects, and the window procedure that routes messages to them.
#include "platform/afx/AfxWin.h"

#include "platform/afx/AfxInternal.h"
#include "platform/core/Platform.h"
#include "platform/user/WindowHooks.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// Ties window handles to CWnd objects and sends each tied window's messages through its object.
// AfxWndProc finds the object in the permanent map and calls WindowProc, which tries the message
// map and then falls back to the procedure the window had before it was tied. The message being
// handled is kept per thread, so that a base handler can pass it on through Default(). Handles
// without an object get temporary ones, which are freed when the thread's outermost message ends.
const wchar_t AFX_WND_CLASS[] = L"AfxWnd";

std::unordered_map<HWND, CWnd*>& Permanent() {
    return PlatAfx().windows.permanent;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporary() {
    return PlatAfx().windows.temporary;
}

// The message each window procedure call is handling, for Default().
struct CurrentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
thread_local CurrentMessage t_current{};
thread_local int t_depth = 0;
// The object whose window is being made, tied to it before its first message.
thread_local CWnd* t_creating = nullptr;

// The pointer is cleared before tying, so one arming ties one window at most and a further call
// does nothing.
void TieCreating(HWND hwnd) {
    if (CWnd* wnd = std::exchange(t_creating, nullptr))
        wnd->SubclassWindow(hwnd);
}

} // namespace

AfxState& PlatAfx() {
    return Plat().PartState<AfxState>();
}

// Clears only the object's own fields; the handle maps and the window's procedure are left as they
// are.
void AfxUntie(CWnd& wnd) {
    wnd.m_hWnd = nullptr;
    wnd.m_pfnSuper = nullptr;
}

// --- CCmdTarget -------------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // A null pfn ends the entries and a null base function ends the chain, which is how FindEntry
    // knows where to stop.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Searches the most derived map first, so a derived class's entry hides a base's for the same
// message. The id counts only for WM_COMMAND.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
            if (e->nMessage == message && (message != WM_COMMAND || e->nID == id))
                return e;
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    // Menu items, accelerators and buttons' clicks: notification codes 0 and 1.
    if (code != 0 && code != 1)
        return FALSE;
    const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, id);
    if (!e)
        return FALSE;
    e->pfn(this, WM_COMMAND, id, 0);
    return TRUE;
}

// --- CWnd: handles and objects ----------------------------------------------

CWnd::~CWnd() {
    // A temporary object is not in the permanent map, so deleting it leaves the window alone. For
    // a tied one, WM_NCDESTROY normally clears m_hWnd during the call below. The derived part is
    // already gone by then, so CWnd's own PostNcDestroy runs, not an override that might delete
    // the object again.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        HWND hwnd = m_hWnd;
        ::DestroyWindow(hwnd);
        if (m_hWnd == hwnd) // the window was not ours to destroy
            DetachHandle();
    }
}

void CWnd::AttachHandle(HWND hwnd) {
    m_hWnd = hwnd;
    Permanent()[hwnd] = this;
    // Pointers that FromHandle gave out earlier for this handle become invalid here.
    Temporary().erase(hwnd);
}

void CWnd::DetachHandle() {
    if (m_hWnd)
        Permanent().erase(m_hWnd);
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    auto it = Permanent().find(hwnd);
    return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hwnd))
        return wnd;
    auto& temp = Temporary()[hwnd];
    if (!temp) {
        temp = std::make_unique<CWnd>();
        temp->m_hWnd = hwnd; // not in the permanent map: it owns nothing
    }
    return temp.get();
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id) {
    if (m_hWnd)
        return FALSE;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.lpszClassName = AFX_WND_CLASS;
    RegisterClassW(&wc); // fails harmlessly once the class exists

    // Armed just before the call so that even the creation messages reach this object's handlers.
    AfxHookWindowCreate(this);
    HWND hwnd = ::CreateWindowExW(
        exStyle, AFX_WND_CLASS, windowName, style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
        (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)) : nullptr,
        nullptr, nullptr);
    AfxUnhookWindowCreate();
    return hwnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (m_hWnd || !::IsWindow(hwnd) || FromHandlePermanent(hwnd))
        return FALSE;
    // The old procedure is saved and the handle mapped before the switch, because AfxWndProc needs
    // both from its first message on.
    m_pfnSuper = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    AttachHandle(hwnd);
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

// Gives the window back its earlier procedure and leaves it alive. Returns nullptr for an object
// that was never tied, such as a temporary one.
HWND CWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    if (!hwnd || !m_pfnSuper)
        return nullptr;
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    DetachHandle();
    return hwnd;
}

// --- CWnd: over the window functions ---------------------------------------

void CWnd::GetWindowText(CString& text) const {
    int n = ::GetWindowTextLengthW(m_hWnd);
    // One extra character for the terminating null, cut off again below.
    std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
    ::GetWindowTextW(m_hWnd, buffer.data(), n + 1);
    buffer.resize(static_cast<size_t>(n));
    text = CString(buffer);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    HWND over = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    RECT area;
    if (!over || !::GetWindowRect(over, &area))
        area = Plat().device.WorkArea();
    RECT self;
    GetWindowRect(&self);
    int cx = self.right - self.left, cy = self.bottom - self.top;
    // Half the spare room goes on each side: a window 100 wide over an area from 0 to 240 starts
    // at 70.
    POINT pos{area.left + (area.right - area.left - cx) / 2,
              area.top + (area.bottom - area.top - cy) / 2};
    // MoveWindow takes a child's position in its parent's client coordinates, while the sums above
    // are in screen coordinates.
    if (HWND parent = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : nullptr)
        ::ScreenToClient(parent, &pos);
    ::MoveWindow(m_hWnd, pos.x, pos.y, cx, cy, TRUE);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    return ::MessageBoxW(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

// --- CWnd: messages -----------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Commands go through OnCommand instead of a direct map search, so overrides of it and of OnCmdMsg
// get their turn. A FALSE return sends the message to default processing.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(message, 0);
    if (!e)
        return FALSE;
    *result = e->pfn(this, message, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnCmdMsg(UINT id, int code) {
    return CCmdTarget::OnCmdMsg(id, code);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Uses the parameters as they arrived, whatever values a handler passed to its base handler.
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

void AfxHookWindowCreate(CWnd* wnd) {
    t_creating = wnd;
    PlatHookNextCreate(&TieCreating);
}

void AfxUnhookWindowCreate() {
    t_creating = nullptr;
    PlatHookNextCreate(nullptr);
}

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);

    // Handlers can cause further messages before they return, so the outer message is saved here
    // and put back afterwards for its own Default() calls.
    CurrentMessage saved = t_current;
    t_current = CurrentMessage{hwnd, message, wParam, lParam};
    ++t_depth;
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // Untied only after WindowProc, since default processing still needs the handle and the old
    // procedure. PostNcDestroy comes last because the object may delete itself there; wnd must not
    // be used after it.
    if (message == WM_NCDESTROY) {
        wnd->DetachHandle();
        wnd->m_pfnSuper = nullptr;
        wnd->PostNcDestroy();
    }
    --t_depth;
    t_current = saved;
    // Nested calls skip this, because an outer handler may still hold a pointer from FromHandle.
    if (t_depth == 0) {
        PlatAfx().windows.DeleteTemporaries();
        AfxDeleteTempObjects();
    }
    return result;
}
