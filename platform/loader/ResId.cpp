// Resource types and names as lookups compare them: an ordinal, or a name
// upper-cased (the resource compiler upper-cases names, and Win32 finds them
// ignoring case).
#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceBytes.h"

namespace {
// ASCII only, so that the result does not depend on the C library's locale.
wchar_t Upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// "#123": a decimal ordinal that fits in a WORD; anything else is a name.
bool ParseOrdinal(LPCWSTR text, WORD& out) {
    if (text[0] != L'#' || text[1] == 0)
        return false;
    DWORD value = 0;
    for (LPCWSTR p = text + 1; *p; ++p) {
        if (*p < L'0' || *p > L'9')
            return false;
        value = value * 10 + static_cast<DWORD>(*p - L'0');
        if (value > 0xFFFF)
            return false;
    }
    out = static_cast<WORD>(value);
    return true;
}
} // namespace

ResId ResId::From(LPCWSTR id) {
    ResId out;
    if (IS_INTRESOURCE(id)) {
        out.ordinal = LOWORD(id);
        return out;
    }
    if (ParseOrdinal(id, out.ordinal))
        return out;
    for (LPCWSTR p = id; *p; ++p)
        out.name.push_back(Upper(*p));
    return out;
}

ResId ResIdFromUtf16(const BYTE* units, size_t count) {
    ResId out;
    out.name.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        char32_t c = static_cast<char32_t>(units[2 * i] | (units[2 * i + 1] << 8));
        // wchar_t holds whole characters here, so surrogate pairs are joined.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) {
            char32_t low = static_cast<char32_t>(units[2 * i + 2] | (units[2 * i + 3] << 8));
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        out.name.push_back(Upper(static_cast<wchar_t>(c)));
    }
    return out;
}
