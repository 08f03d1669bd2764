// Message boxes: a small modal alert centred in the work area, with its
// caption on a strip along its top, its text in lines and its buttons: OK,
// or Yes and No side by side. While it is up its owner takes no input but
// keeps repainting. OK is answered by Enter, Escape, a tap or a close
// request; Yes/No by a tap or by Enter on the focused button (the default
// one as it opens), which Tab and the arrows move, and it cannot be cancelled.
// Other types are refused. As it opens, a screen reader is told its text and
// which key answers it.
#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/Rect.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHolders.h"
#include "platform/gdi/WinGdi.h"
#include "platform/loader/SystemStringIds.h"
#include "platform/loader/SystemStrings.h"
#include "platform/user/Controls.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/ShellColours.h"
#include "platform/user/Speech.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace {

const wchar_t BOX_CLASS[] = L"PlatMessageBox";

// 96-DPI lengths: the least room between the box and the work area's edges,
// the frame, the space around the caption's text, the text's side and top
// space, the space between text and button, the button, the space between two
// buttons and the space under them.
const int MARGIN = 8;
const int FRAME_WIDTH = 1;
const int CAPTION_PAD_X = 6;
const int CAPTION_PAD_Y = 4;
const int TEXT_PAD_X = 12;
const int TEXT_TOP = 12;
const int TEXT_GAP = 12;
const int BUTTON_WIDTH = 64;
const int BUTTON_HEIGHT = 22;
const int BUTTON_GAP = 8;
const int BUTTON_BOTTOM = 10;
const int MIN_WIDTH = 150;

int Scale(int v) {
    return Plat().device.Scale(v);
}

using FontPtr = PlatGdiObject<HFONT>;

// Where the parts of a box lie, in its client coordinates.
struct BoxLayout {
    SIZE size{0, 0};
    RECT caption{0, 0, 0, 0};
    RECT text{0, 0, 0, 0};
    RECT buttons[2]{}; // OK, or Yes and No
};

// One box while it is up; the window reaches it through GWLP_USERDATA.
struct Box {
    std::wstring caption;
    std::wstring text;
    FontPtr bold;
    bool yesNo = false;
    BoxLayout layout;
    int focus = 0;      // the button Enter presses
    int pressedAt = -1; // the button the stylus went down on
    int pressed = -1;   // the same while the stylus is still over it
    bool done = false;
    int result = IDOK;

    int Count() const { return yesNo ? 2 : 1; }
    int Answer(int button) const { return yesNo ? (button == 0 ? IDYES : IDNO) : IDOK; }
    UINT Label(int button) const {
        return yesNo ? (button == 0 ? IDS_SYSTEM_YES : IDS_SYSTEM_NO) : IDS_SYSTEM_OK;
    }
};

Box* BoxOf(HWND hwnd) {
    return reinterpret_cast<Box*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The caption's font: the default font made bold.
FontPtr BoldFont() {
    LOGFONTW lf{};
    if (!GetObjectW(PlatDefaultFont(), sizeof lf, &lf))
        lf = LOGFONTW{};
    lf.lfWeight = FW_BOLD;
    return FontPtr(CreateFontIndirectW(&lf));
}

// The extent of a text in the font, laid out as the box draws it.
RECT MeasureText(HDC hdc, HFONT font, const std::wstring& text, int maxWidth, UINT format) {
    RECT rc{0, 0, maxWidth, 0};
    PlatSelection selected(hdc, font);
    if (!DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_CALCRECT))
        rc = RECT{0, 0, 0, 0};
    return rc;
}

int LineHeight(HDC hdc, HFONT font) {
    SIZE size{0, 0};
    PlatSelection selected(hdc, font);
    GetTextExtentPoint32W(hdc, L"", 0, &size);
    return size.cy;
}

// As wide as the text needs, up to the work area less its margins; the text
// wraps at that width, and the buttons have the text's side space. A text too tall for the work
// area is cut at its bottom.
BoxLayout Measure(const Box& box, const RECT& work) {
    BoxLayout out;
    HDC hdc = GetDC(nullptr);
    if (!hdc)
        return out;
    HFONT bold = box.bold ? box.bold.get() : PlatDefaultFont();
    const int frame = Scale(FRAME_WIDTH), padX = Scale(TEXT_PAD_X);
    const int maxWidth =
        std::max<int>(work.right - work.left - 2 * Scale(MARGIN), Scale(MIN_WIDTH));
    const RECT text = MeasureText(hdc, PlatDefaultFont(), box.text, maxWidth - 2 * (frame + padX),
                                  DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    const RECT caption = MeasureText(hdc, bold, box.caption, 0, DT_SINGLELINE | DT_NOPREFIX);
    const int captionHeight = LineHeight(hdc, bold) + 2 * Scale(CAPTION_PAD_Y);
    ReleaseDC(nullptr, hdc);

    const int count = box.Count(), buttonWidth = Scale(BUTTON_WIDTH);
    const int row = count * buttonWidth + (count - 1) * Scale(BUTTON_GAP);
    const int wanted =
        std::max<int>({text.right + 2 * (frame + padX), row + 2 * (frame + padX),
                       caption.right + 2 * (frame + Scale(CAPTION_PAD_X)), Scale(MIN_WIDTH)});
    const int width = std::min(wanted, maxWidth);
    const int chrome = 2 * frame + captionHeight + Scale(TEXT_TOP) + Scale(TEXT_GAP) +
                       Scale(BUTTON_HEIGHT) + Scale(BUTTON_BOTTOM);
    const int maxHeight = std::max<int>(work.bottom - work.top - 2 * Scale(MARGIN), chrome);
    const int textHeight = std::min<int>(text.bottom, maxHeight - chrome);

    out.size = SIZE{width, chrome + textHeight};
    out.caption = RECT{frame, frame, width - frame, frame + captionHeight};
    const int textWidth = std::min<int>(text.right, width - 2 * (frame + padX));
    const int textLeft = (width - textWidth) / 2;
    const int textTop = out.caption.bottom + Scale(TEXT_TOP);
    out.text = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};
    const int top = out.size.cy - frame - Scale(BUTTON_BOTTOM) - Scale(BUTTON_HEIGHT);
    for (int i = 0; i < count; ++i) {
        const int left = (width - row) / 2 + i * (buttonWidth + Scale(BUTTON_GAP));
        out.buttons[i] = RECT{left, top, left + buttonWidth, top + Scale(BUTTON_HEIGHT)};
    }
    return out;
}

RECT Inset(const RECT& rc, int by) {
    return RECT{rc.left + by, rc.top + by, rc.right - by, rc.bottom - by};
}

void DrawIn(HDC hdc, HFONT font, COLORREF color, const std::wstring& text, RECT rc, UINT format) {
    PlatSelection selected(hdc, font);
    SetTextColor(hdc, color);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_NOPREFIX);
}

void Paint(HWND hwnd, const Box& box) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc)
        return;
    const BoxLayout& l = box.layout;
    const int frame = Scale(FRAME_WIDTH);
    const RECT client{0, 0, l.size.cx, l.size.cy};
    PlatFillSolid(hdc, client, PLAT_ALERT_FRAME);
    PlatFillSolid(hdc, Inset(client, frame), PLAT_ALERT_BODY);
    PlatFillSolid(hdc, l.caption, PLAT_NAV_BLUE);
    SetBkMode(hdc, TRANSPARENT);
    HFONT bold = box.bold ? box.bold.get() : PlatDefaultFont();
    RECT caption{l.caption.left + Scale(CAPTION_PAD_X), l.caption.top,
                 l.caption.right - Scale(CAPTION_PAD_X), l.caption.bottom};
    DrawIn(hdc, bold, PLAT_SHELL_TEXT_ON_BLUE, box.caption, caption,
           DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawIn(hdc, PlatDefaultFont(), PLAT_SHELL_TEXT, box.text, l.text, DT_LEFT | DT_WORDBREAK);

    for (int i = 0; i < box.Count(); ++i) {
        // OK's focus is never in doubt; of two buttons the focused one shows.
        const bool blue = box.pressed == i || (box.yesNo && box.focus == i);
        PlatDrawButtonFace(hdc, l.buttons[i], PlatSystemString(box.Label(i)), PlatDefaultFont(),
                           blue, frame);
    }
    EndPaint(hwnd, &ps);
}

// The button under a point, or -1.
int ButtonAt(const Box& box, LPARAM lParam) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    for (int i = 0; i < box.Count(); ++i)
        if (PlatPtInRect(box.layout.buttons[i], p))
            return i;
    return -1;
}

void Redraw(HWND hwnd, Box& box, int button) {
    if (button >= 0)
        InvalidateRect(hwnd, &box.layout.buttons[button], FALSE);
}

void SetPressed(HWND hwnd, Box& box, int pressed) {
    if (box.pressed == pressed)
        return;
    Redraw(hwnd, box, box.pressed);
    box.pressed = pressed;
    Redraw(hwnd, box, pressed);
}

void SetFocusTo(HWND hwnd, Box& box, int button) {
    if (box.focus == button)
        return;
    Redraw(hwnd, box, box.focus);
    box.focus = button;
    Redraw(hwnd, box, button);
}

void Answer(Box& box, int button) {
    box.result = box.Answer(button);
    box.done = true;
}

void OnKey(HWND hwnd, Box& box, WPARAM key) {
    if (key == VK_RETURN)
        Answer(box, box.focus);
    else if (key == VK_ESCAPE && !box.yesNo)
        box.done = true;
    else if (box.yesNo && key == VK_TAB)
        SetFocusTo(hwnd, box, 1 - box.focus);
    else if (box.yesNo && key == VK_LEFT)
        SetFocusTo(hwnd, box, 0);
    else if (box.yesNo && key == VK_RIGHT)
        SetFocusTo(hwnd, box, 1);
}

// Win32 ends a box by a command naming one of its buttons, or by IDCANCEL
// where that is allowed; OK's IDCANCEL is the same as IDOK.
void OnCommand(Box& box, WORD id) {
    if (box.yesNo ? (id == IDYES || id == IDNO) : (id == IDOK || id == IDCANCEL)) {
        box.result = box.yesNo ? id : IDOK;
        box.done = true;
    }
}

LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        return 0;
    }
    Box* box = BoxOf(hwnd);
    if (!box)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd, *box);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_KEYDOWN:
        // The box takes every key: none reaches its owner, not even F1's help.
        OnKey(hwnd, *box, wParam);
        return 0;
    case WM_COMMAND:
        OnCommand(*box, LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        // A Yes/No box has no Cancel, so it cannot be closed unanswered.
        if (!box->yesNo)
            box->done = true;
        return 0;
    case WM_LBUTTONDOWN: {
        const int button = ButtonAt(*box, lParam);
        if (button >= 0) {
            SetCapture(hwnd);
            box->pressedAt = button;
            SetPressed(hwnd, *box, button);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd)
            SetPressed(hwnd, *box, ButtonAt(*box, lParam) == box->pressedAt ? box->pressedAt : -1);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            ReleaseCapture();
            SetPressed(hwnd, *box, -1);
            if (ButtonAt(*box, lParam) == box->pressedAt)
                Answer(*box, box->pressedAt);
        }
        return 0;
    case WM_DESTROY:
        // Gone with its owner, say: the modal loop must still end, and may
        // be waiting for a message to look at its flag again. A question
        // nobody answered is taken as declined.
        if (!box->done)
            box->result = box->yesNo ? IDNO : IDOK;
        box->done = true;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        PostMessageW(nullptr, WM_NULL, 0, 0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// The box has OK, or Yes and No. It draws no icon, which misleads nobody, so
// it shows either with or without one of the icons; the modality changes
// nothing in one modal loop, and OK's default button is OK whatever is asked.
bool CanShow(UINT type) {
    const UINT buttons = type & MB_TYPEMASK;
    const UINT def = type & MB_DEFMASK;
    return (buttons == MB_OK || buttons == MB_YESNO) && (type & MB_ICONMASK) <= MB_ICONASTERISK &&
           (buttons == MB_OK || def <= MB_DEFBUTTON2);
}

HWND TopLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// One of the box's buttons in screen coordinates; empty if it has none there.
RECT ButtonOnScreen(HWND hwnd, const Box& box, int button) {
    if (button >= box.Count())
        return RECT{0, 0, 0, 0};
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const RECT& rc = box.layout.buttons[button];
    return RECT{rc.left + origin.x, rc.top + origin.y, rc.right + origin.x, rc.bottom + origin.y};
}

// What a screen reader says of a box: its caption where it is neither the
// name the owner already goes by nor the program's own (which every alert of
// the game carries), its text, and the key that answers it.
std::wstring Spoken(const Box& box, HWND owner) {
    wchar_t title[256] = {};
    if (owner)
        GetWindowTextW(owner, title, 256);
    std::wstring spoken;
    if (box.caption != title && box.caption != PlatProgramName())
        PlatAddSentences(spoken, box.caption);
    PlatAddSentences(spoken, box.text);
    const UINT keys = !box.yesNo       ? IDS_SYSTEM_PRESS_ENTER
                      : box.focus == 0 ? IDS_SYSTEM_PRESS_ENTER_YES
                                       : IDS_SYSTEM_PRESS_ENTER_NO;
    PlatAddSentences(spoken, PlatSystemString(keys));
    return spoken;
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    // Shown with the wrong buttons, a question would be answered unasked;
    // Win32 too shows nothing and answers 0 for a type it cannot show.
    if (!PlatIsActive() || !CanShow(type))
        return 0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &BoxProc;
    wc.lpszClassName = BOX_CLASS;
    RegisterClassW(&wc); // fails harmlessly once the class exists

    Box box;
    // What Win32 shows on a box that is given no caption.
    box.caption = caption ? caption : PlatSystemString(IDS_SYSTEM_ERROR);
    box.text = text ? text : L"";
    box.yesNo = (type & MB_TYPEMASK) == MB_YESNO;
    box.focus = box.yesNo && (type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    box.bold = BoldFont();
    const RECT work = Plat().device.WorkArea();
    box.layout = Measure(box, work);
    const SIZE size = box.layout.size;
    const int x = work.left + (work.right - work.left - size.cx) / 2;
    const int y = work.top + (work.bottom - work.top - size.cy) / 2;

    owner = TopLevelOf(owner ? owner : GetActiveWindow());
    const bool reenable = owner && IsWindowEnabled(owner);
    const HWND focus = GetFocus();
    if (reenable)
        EnableWindow(owner, FALSE);
    HWND hwnd = CreateWindowExW(0, BOX_CLASS, box.caption.c_str(), WS_POPUP | WS_VISIBLE, x, y,
                                size.cx, size.cy, owner, nullptr, nullptr, &box);
    if (hwnd) {
        SetFocus(hwnd);
        UpdateWindow(hwnd);
        PlatAnnounce(Spoken(box, owner).c_str());
        Plat().backend.AlertShown(PlatAlert{hwnd, box.caption.c_str(), box.text.c_str(),
                                            ButtonOnScreen(hwnd, box, 0),
                                            ButtonOnScreen(hwnd, box, 1)});
        PlatRunModalLoop(box.done);
    }
    // The owner first, so that it is the active window again when the box goes.
    if (reenable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (hwnd)
        DestroyWindow(hwnd);
    if (focus && IsWindow(focus))
        SetFocus(focus);
    return hwnd ? box.result : 0;
}
