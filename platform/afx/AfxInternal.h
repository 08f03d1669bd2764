// The class library's state in the platform instance: which CWnd stands for
// a window handle and which CGdiObject for a GDI handle. Kept per instance,
// so a handle from an earlier instance, which a later one may hand out
// again, never finds an object of the earlier one.
#pragma once

#include "platform/afx/AfxWin.h"
#include "platform/core/Platform.h"

#include <memory>
#include <unordered_map>

// The objects tied to windows (AfxWnd.cpp).
struct AfxWndMap {
    AfxWndMap() = default;
    // Unties every object still tied to a window: it outlives the instance
    // with no handle, so its destructor destroys nothing of a later one.
    ~AfxWndMap();
    AfxWndMap(const AfxWndMap&) = delete;
    AfxWndMap& operator=(const AfxWndMap&) = delete;

    // Ends the temporary objects handed out for windows that have none.
    void DeleteTemporaries();

    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

// The wrappers of GDI objects (AfxGdi.cpp).
struct AfxGdiMap {
    AfxGdiMap() = default;
    // Unties every wrapper still holding a handle; GDI frees the objects themselves.
    ~AfxGdiMap();
    AfxGdiMap(const AfxGdiMap&) = delete;
    AfxGdiMap& operator=(const AfxGdiMap&) = delete;

    void DeleteTemporaries();

    std::unordered_map<HGDIOBJ, CGdiObject*> permanent;
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;
};

// Destroyed after every part's Shutdown, so the windows the user part
// destroys there still reach their objects.
struct AfxState : PlatformPartState {
    static const PlatformPart PART = PlatformPart::Afx;

    AfxGdiMap gdiObjects;
    AfxWndMap windows;
};

AfxState& PlatAfx();
