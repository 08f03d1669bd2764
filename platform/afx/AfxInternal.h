// The class library's state in the platform instance: which CWnd stands for
// a window handle and which CGdiObject for a GDI handle. Kept per instance,
// so a handle from an earlier instance, which a later one may hand out
// again, never finds an object of the earlier one.
#pragma once

#include "platform/afx/AfxWin.h"
#include "platform/core/Platform.h"

#include <memory>
#include <unordered_map>

// Leaves an object with no handle, so its destructor touches nothing (AfxWnd.cpp, AfxGdi.cpp).
void AfxUntie(CWnd& wnd);
void AfxUntie(CGdiObject& object);

// The objects tied to handles of one kind: those attached to their handle,
// and the temporary ones handed out for handles that have none.
template <class Handle, class Object> struct AfxHandleMap {
    AfxHandleMap() = default;
    // Unties every object still tied to a handle: it outlives the instance
    // with no handle, so its destructor destroys nothing of a later one.
    ~AfxHandleMap() {
        for (auto& entry : permanent)
            AfxUntie(*entry.second);
        DeleteTemporaries();
    }
    AfxHandleMap(const AfxHandleMap&) = delete;
    AfxHandleMap& operator=(const AfxHandleMap&) = delete;

    // Ends the temporary objects; untied first, they leave their handles alone.
    void DeleteTemporaries() {
        for (auto& entry : temporary)
            AfxUntie(*entry.second);
        temporary.clear();
    }

    std::unordered_map<Handle, Object*> permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> temporary;
};
using AfxWndMap = AfxHandleMap<HWND, CWnd>;
using AfxGdiMap = AfxHandleMap<HGDIOBJ, CGdiObject>;

// Destroyed after every part's Shutdown, so the windows the user part
// destroys there still reach their objects.
struct AfxState : PlatformPartState {
    static const PlatformPart PART = PlatformPart::Afx;

    AfxGdiMap gdiObjects;
    AfxWndMap windows;
};

AfxState& PlatAfx();
