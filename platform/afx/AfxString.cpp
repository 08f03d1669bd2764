// CString's formatting.
#include "platform/afx/AfxString.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

void CString::Format(LPCTSTR format, ...) {
    if (!format) {
        m_text.clear();
        return;
    }
    std::vector<wchar_t> buffer(64);
    for (;;) {
        va_list args;
        va_start(args, format);
        int n = std::vswprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
            m_text.assign(buffer.data(), static_cast<size_t>(n));
            return;
        }
        // vswprintf says only that it did not fit (or that the format is bad).
        if (buffer.size() >= 1 << 20) {
            m_text.clear();
            return;
        }
        buffer.resize(buffer.size() * 4);
    }
}
