// What the platform says to the player's screen reader: the backend is given
// the text as UTF-8 and decides how it is heard, if at all (a browser's live
// region; nothing on the desktop). A dialog is said as it opens, and each
// control that takes its focus.
#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"
#include "platform/user/Controls.h"
#include "platform/user/Speech.h"
#include "platform/user/WinUser.h"

#include <cwchar>

namespace {

bool IsLabel(HWND hwnd) {
    return (SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0;
}

} // namespace

void PlatAnnounce(LPCWSTR text) {
    if (!PlatIsActive() || !text || !*text)
        return;
    Plat().backend.Announce(PlatToUtf8(text, std::wcslen(text)).c_str());
}

void PlatAddSentences(std::wstring& out, const std::wstring& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find(L'\n', start), text.size());
        std::wstring line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == L'\r' || line.back() == L' '))
            line.pop_back();
        if (!line.empty()) {
            if (!out.empty())
                out += L' ';
            out += line;
            if (line.back() != L'.' && line.back() != L'!' && line.back() != L'?')
                out += L'.';
        }
        start = end + 1;
    }
}

void PlatAnnounceDialog(HWND dialog) {
    std::wstring spoken;
    PlatAddSentences(spoken, PlatWindowText(dialog));
    std::wstring row;
    LONG rowTop = 0;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const std::wstring text = PlatWindowText(c);
        if (!IsWindowVisible(c) || !IsLabel(c) || text.empty())
            continue;
        RECT rc;
        GetWindowRect(c, &rc);
        if (!row.empty() && rc.top != rowTop) {
            PlatAddSentences(spoken, row);
            row.clear();
        }
        row += (row.empty() ? L"" : L" ") + text;
        rowTop = rc.top;
    }
    PlatAddSentences(spoken, row);
    if (HWND focus = GetFocus(); focus && GetParent(focus) == dialog)
        PlatAddSentences(spoken, PlatWindowText(focus));
    PlatAnnounce(spoken.c_str());
}

void PlatAnnounceFocus(HWND control) {
    std::wstring spoken;
    PlatAddSentences(spoken, PlatWindowText(control));
    PlatAnnounce(spoken.c_str());
}
