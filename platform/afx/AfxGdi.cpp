// The class library's drawing objects, with the maps that tie a handle to
// the object that owns it and the temporary wrappers handed out for others.
#include "platform/afx/AfxGdi.h"

#include "platform/afx/AfxInternal.h"
#include "platform/afx/AfxWin.h"
#include "platform/gdi/Gdi.h"

#include <memory>
#include <unordered_map>

namespace {

std::unordered_map<HGDIOBJ, CGdiObject*>& Permanent() {
    return PlatAfx().gdiObjects.permanent;
}

std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>>& Temporary() {
    return PlatAfx().gdiObjects.temporary;
}

template <class T> T* Wrap(HGDIOBJ object) {
    if (!object || object == HGDI_ERROR)
        return nullptr;
    auto p = Permanent().find(object);
    if (p != Permanent().end())
        return static_cast<T*>(p->second);
    auto& temp = Temporary()[object];
    if (!temp) {
        temp = std::make_unique<T>();
        temp->m_hObject = object; // not attached: a temporary never deletes its handle
    }
    return static_cast<T*>(temp.get());
}

} // namespace

void AfxUntie(CGdiObject& object) {
    object.m_hObject = nullptr;
}

void AfxDeleteTempObjects() {
    PlatAfx().gdiObjects.DeleteTemporaries();
}

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    Permanent()[object] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    if (object) {
        auto p = Permanent().find(object);
        if (p != Permanent().end() && p->second == this)
            Permanent().erase(p);
    }
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    auto p = Permanent().find(m_hObject);
    if (p == Permanent().end() || p->second != this)
        return FALSE; // a temporary wrapper owns nothing
    HGDIOBJ object = m_hObject;
    if (!::DeleteObject(object))
        return FALSE;
    Detach();
    return TRUE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    return Wrap<CGdiObject>(object);
}
CBrush* CBrush::FromHandle(HBRUSH brush) {
    return Wrap<CBrush>(brush);
}
CPen* CPen::FromHandle(HPEN pen) {
    return Wrap<CPen>(pen);
}
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return Wrap<CBitmap>(bitmap);
}

CDC::~CDC() {
    if (m_hDC)
        ::DeleteDC(m_hDC);
}

BOOL CDC::Attach(HDC hdc) {
    if (!hdc || m_hDC)
        return FALSE;
    m_hDC = hdc;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hdc = m_hDC;
    m_hDC = nullptr;
    return hdc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (!object)
        return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush)
        return nullptr;
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject)));
}

CPen* CDC::SelectObject(CPen* pen) {
    if (!pen)
        return nullptr;
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (!bitmap)
        return nullptr;
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)));
}

CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

void CDC::FillSolidRect(LPCRECT rc, COLORREF color) {
    if (rc)
        PlatFillSolid(m_hDC, *rc, color);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    if (m_hDC)
        ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    Detach();
}
