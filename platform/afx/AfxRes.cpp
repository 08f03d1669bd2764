// The class library's access to the program's own resources: strings,
// bitmaps and icons by number.
#include "platform/afx/AfxWin.h"

HINSTANCE AfxGetInstanceHandle() {
    return GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

BOOL CString::LoadString(UINT id) {
    LPCWSTR text = nullptr;
    // With no buffer the string is handed out where it lies in the resource.
    int n = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (n <= 0 || !text) {
        Empty();
        return FALSE;
    }
    m_text.assign(text, static_cast<size_t>(n));
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    return Attach(LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(id)));
}

HICON CWinApp::LoadIcon(UINT id) const {
    return LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}
