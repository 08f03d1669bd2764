// CString: the class library's wide-character string.
#pragma once

#include "platform/core/Types.h"

#include <string>

class CString {
public:
    CString() = default;
    CString(LPCTSTR text) : m_text(text ? text : L"") {}
    CString(const std::wstring& text) : m_text(text) {}

    CString& operator=(LPCTSTR text) {
        m_text = text ? text : L"";
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) {
        return CString(a.m_text + b.m_text);
    }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.m_text == (b ? b : L""); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

    // printf-style formatting of the C library ("%d" prints a decimal int).
    void Format(LPCTSTR format, ...);
    // The string resource `id` of the program's module; FALSE, and empty, when it has none.
    BOOL LoadString(UINT id);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    operator LPCTSTR() const { return m_text.c_str(); }
    const std::wstring& Str() const { return m_text; }

private:
    std::wstring m_text;
};
