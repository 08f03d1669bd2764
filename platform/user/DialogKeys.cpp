// A dialog's keyboard: Tab and Shift+Tab move the focus among its tab stops,
// the arrows within a group, Enter presses the focused push button or else
// the default one (IDOK without one), Escape sends IDCANCEL; the control
// that takes the focus is said to a screen reader. Only a dialog with a tab
// stop among its controls is navigated; any other keeps every key for its
// own window procedure, as the game's board does.
#include "platform/user/Speech.h"
#include "platform/user/WinUser.h"

#include <vector>

namespace {

LONG StyleOf(HWND hwnd) {
    return GetWindowLongW(hwnd, GWL_STYLE);
}

// The dialog's controls in template order.
std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

bool CanFocus(HWND hwnd) {
    return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

int IndexOf(const std::vector<HWND>& controls, HWND hwnd) {
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == hwnd)
            return static_cast<int>(i);
    return -1;
}

// The next tab stop from `from` (-1: before the first) in one direction, round.
HWND NextTabStop(const std::vector<HWND>& controls, int from, int step) {
    const int n = static_cast<int>(controls.size());
    for (int k = 1; k <= n; ++k) {
        const int i = ((from < 0 && step < 0 ? 0 : from) + step * k + 2 * n) % n;
        if ((StyleOf(controls[i]) & WS_TABSTOP) && CanFocus(controls[i]))
            return controls[i];
    }
    return nullptr;
}

// The next control of the same group, round within the group: a group runs
// from a control with WS_GROUP up to the next one.
HWND NextInGroup(const std::vector<HWND>& controls, int from, int step) {
    const int n = static_cast<int>(controls.size());
    int first = from, last = from;
    while (first > 0 && !(StyleOf(controls[first]) & WS_GROUP))
        --first;
    while (last + 1 < n && !(StyleOf(controls[last + 1]) & WS_GROUP))
        ++last;
    const int size = last - first + 1;
    for (int k = 1; k < size; ++k) {
        const int i = first + ((from - first) + step * k + 2 * size) % size;
        if (CanFocus(controls[i]))
            return controls[i];
    }
    return nullptr;
}

bool IsPushButton(HWND hwnd, LRESULT code) {
    return hwnd && (code & DLGC_BUTTON) && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

void Press(HWND dialog, const std::vector<HWND>& controls, HWND focus) {
    if (focus && IsPushButton(focus, SendMessageW(focus, WM_GETDLGCODE, 0, 0))) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                     reinterpret_cast<LPARAM>(focus));
        return;
    }
    for (HWND c : controls)
        if (SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), BN_CLICKED),
                         reinterpret_cast<LPARAM>(c));
            return;
        }
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
}

} // namespace

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (!dialog || !msg || msg->message != WM_KEYDOWN)
        return FALSE;
    if (msg->hwnd != dialog && GetParent(msg->hwnd) != dialog)
        return FALSE;
    const std::vector<HWND> controls = Controls(dialog);
    if (!NextTabStop(controls, -1, 1))
        return FALSE;
    const HWND focus = GetFocus();
    const int at = IndexOf(controls, focus);
    HWND to = nullptr;
    switch (msg->wParam) {
    case VK_TAB:
        to = NextTabStop(controls, at, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
        break;
    case VK_LEFT:
    case VK_UP:
        to = at < 0 ? NextTabStop(controls, -1, 1) : NextInGroup(controls, at, -1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        to = at < 0 ? NextTabStop(controls, -1, 1) : NextInGroup(controls, at, 1);
        break;
    case VK_RETURN:
        Press(dialog, controls, at < 0 ? nullptr : focus);
        return TRUE;
    case VK_ESCAPE:
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    default:
        return FALSE; // Space and the rest go to the focused control
    }
    if (to && to != focus) {
        SetFocus(to);
        PlatAnnounceFocus(to);
    }
    return TRUE;
}
