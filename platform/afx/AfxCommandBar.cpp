// CCeCommandBar over the system's command bar (CommandBar.h): made for its
// owner, whose menus show F1 beside the help command, given the menu bar of
// the program's resources, and toolbars read from RT_TOOLBAR with the bitmap
// of the same number.
#include "platform/afx/AfxCommandBar.h"

#include "platform/loader/ResourceFormats.h"
#include "platform/user/CommandBar.h"

namespace {
// The only layout of RT_TOOLBAR there is.
const WORD TOOLBAR_VERSION = 1;
// The class library's help command, ID_HELP: the system's help key, F1,
// asks a window for the same help (WM_HELP).
const WORD AFX_ID_HELP = 0xE146;
} // namespace

BOOL CCeCommandBar::Create(CWnd* owner) {
    if (m_hWnd || !owner || !owner->m_hWnd)
        return FALSE;
    AfxHookWindowCreate(this);
    HWND bar = PlatCreateCommandBar(owner->m_hWnd);
    AfxUnhookWindowCreate();
    if (!bar)
        return FALSE;
    PlatCommandBarSetOtherKeys(bar, {ACCEL{FVIRTKEY, VK_F1, AFX_ID_HELP}});
    return TRUE;
}

BOOL CCeCommandBar::InsertMenuBar(UINT menuBarId, UINT bitmapId) {
    if (!m_hWnd)
        return FALSE;
    return PlatCommandBarInsertMenuBar(m_hWnd, AfxGetResourceHandle(), menuBarId, bitmapId) ? TRUE
                                                                                            : FALSE;
}

BOOL CCeCommandBar::LoadToolBar(UINT toolbarId) {
    if (!m_hWnd || toolbarId > 0xFFFF)
        return FALSE;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCE(toolbarId), RT_TOOLBAR);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    ToolbarResource toolbar;
    if (!data || !ParseToolbar(data, SizeofResource(module, found), toolbar) ||
        toolbar.version != TOOLBAR_VERSION)
        return FALSE;
    HBITMAP pictures = LoadBitmapW(module, MAKEINTRESOURCE(toolbarId));
    if (!pictures)
        return FALSE;
    return PlatCommandBarAddToolbar(m_hWnd, pictures, toolbar.width, toolbar.height,
                                    toolbar.commands)
               ? TRUE
               : FALSE;
}
