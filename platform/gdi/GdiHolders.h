// Holders for what the platform's own drawing makes and selects: an object
// deleted with DeleteObject, a memory context deleted with DeleteDC, and a
// selection undone on scope exit, so no path out of a paint leaks a handle
// or leaves an object selected.
#pragma once

#include "platform/core/Types.h"
#include "platform/gdi/WinGdi.h"

#include <memory>
#include <type_traits>

struct PlatGdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
// An owned brush, pen, bitmap or font: PlatGdiObject<HFONT>.
template <class Handle>
using PlatGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, PlatGdiObjectDeleter>;

struct PlatMemoryDCDeleter {
    void operator()(HDC hdc) const { DeleteDC(hdc); }
};
// A memory context of CreateCompatibleDC.
using PlatMemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, PlatMemoryDCDeleter>;

// Selects an object into a context and selects the previous one back when it goes.
class PlatSelection {
public:
    PlatSelection(HDC hdc, HGDIOBJ object) : m_hdc(hdc), m_previous(SelectObject(hdc, object)) {}
    ~PlatSelection() {
        if (m_previous)
            SelectObject(m_hdc, m_previous);
    }
    PlatSelection(const PlatSelection&) = delete;
    PlatSelection& operator=(const PlatSelection&) = delete;
    // False when the object could not be selected.
    explicit operator bool() const { return m_previous != nullptr; }

private:
    HDC m_hdc;
    HGDIOBJ m_previous;
};
