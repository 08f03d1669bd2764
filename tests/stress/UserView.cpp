// Reading the labels and panes as the window tests do: the labels' window
// texts, the status bar's panes through the class library's bar.
#include "tests/stress/UserView.h"

#include "platform/Win32.h"
#include "platform/afx/AfxStatusBar.h"
#include "res/resource.h"
#include "window/GameApp.h"

namespace {

// Twelve digits stay below 10^12, so the sum in NumberAfter cannot overflow a long long.
const size_t MAX_DIGITS = 12;

std::wstring WindowText(HWND hwnd) {
    wchar_t buffer[256] = {};
    // At most 255 characters are read, plus the terminator; the zeroed buffer makes a missing
    // label read as empty.
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

std::wstring Pane(HWND dialog, int index) {
    // The permanent map holds only windows the program has attached to an object of its own, and
    // gives null for others, which becomes an empty text.
    auto* bar =
        static_cast<CStatusBar*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, AFX_IDW_STATUS_BAR)));
    return bar ? std::wstring(static_cast<LPCWSTR>(bar->GetPaneText(index))) : std::wstring();
}

} // namespace

UserView ReadUserView() {
    UserView view;
    HWND dialog = theApp.m_pMainWnd ? theApp.m_pMainWnd->m_hWnd : nullptr;
    if (!dialog)
        return view;
    // This relies on the five total labels having consecutive ids from IDC_PILE1_TOTAL on.
    for (size_t k = 0; k < view.totals.size(); ++k)
        view.totals[k] = WindowText(GetDlgItem(dialog, IDC_PILE1_TOTAL + static_cast<int>(k)));
    view.message = WindowText(GetDlgItem(dialog, IDC_MESSAGE));
    view.score = Pane(dialog, 0);
    view.cards = Pane(dialog, 1);
    return view;
}

std::optional<long long> NumberAfter(const std::wstring& text, const std::wstring& prefix) {
    if (text.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::wstring digits = text.substr(prefix.size());
    // The sign is taken off before the length check, so it does not count as a digit, and a lone
    // minus is no number.
    bool negative = !digits.empty() && digits[0] == L'-';
    if (negative)
        digits.erase(0, 1);
    if (digits.empty() || digits.size() > MAX_DIGITS)
        return std::nullopt;
    long long value = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    return negative ? -value : value;
}
