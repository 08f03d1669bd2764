// Message maps: the macros that bind messages and commands to handlers.
//
// Each entry holds a small function made from a template for its handler's
// exact member-function type, which unpacks the message's parameters and
// calls the handler. So a handler with the wrong signature does not compile,
// and no member pointer is ever cast through a union.
#pragma once

namespace AfxThunk {

template <class T, auto F> LRESULT Void(CCmdTarget* p, UINT, WPARAM, LPARAM) {
    (static_cast<T*>(p)->*F)();
    return 0;
}

template <class T, auto F> LRESULT Mouse(CCmdTarget* p, UINT, WPARAM w, LPARAM l) {
    (static_cast<T*>(p)->*F)(static_cast<UINT>(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
    return 0;
}

template <class T, auto F> LRESULT Size(CCmdTarget* p, UINT, WPARAM w, LPARAM l) {
    (static_cast<T*>(p)->*F)(static_cast<UINT>(w), static_cast<int>(LOWORD(l)),
                             static_cast<int>(HIWORD(l)));
    return 0;
}

template <class T, auto F> LRESULT Timer(CCmdTarget* p, UINT, WPARAM w, LPARAM) {
    (static_cast<T*>(p)->*F)(static_cast<UINT_PTR>(w));
    return 0;
}

template <class T, auto F> LRESULT ActivateApp(CCmdTarget* p, UINT, WPARAM w, LPARAM l) {
    (static_cast<T*>(p)->*F)(static_cast<BOOL>(w), static_cast<DWORD>(l));
    return 0;
}

template <class T, auto F> LRESULT Key(CCmdTarget* p, UINT, WPARAM w, LPARAM l) {
    (static_cast<T*>(p)->*F)(static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)),
                             static_cast<UINT>(HIWORD(l)));
    return 0;
}

template <class T, auto F> LRESULT HelpInfo(CCmdTarget* p, UINT, WPARAM, LPARAM l) {
    return (static_cast<T*>(p)->*F)(reinterpret_cast<HELPINFO*>(l));
}

template <class T, auto F> LRESULT EraseBkgnd(CCmdTarget* p, UINT, WPARAM w, LPARAM) {
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(w));
    BOOL result = (static_cast<T*>(p)->*F)(&dc);
    dc.Detach();
    return result;
}

template <class T, auto F> LRESULT CtlColor(CCmdTarget* p, UINT message, WPARAM w, LPARAM l) {
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(w));
    HBRUSH brush = (static_cast<T*>(p)->*F)(&dc, CWnd::FromHandle(reinterpret_cast<HWND>(l)),
                                            message - WM_CTLCOLORMSGBOX);
    dc.Detach();
    return reinterpret_cast<LRESULT>(brush);
}

template <class T, auto F> LRESULT Message(CCmdTarget* p, UINT, WPARAM w, LPARAM l) {
    return (static_cast<T*>(p)->*F)(w, l);
}

} // namespace AfxThunk

// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                          \
            {0, 0, nullptr}};                                                                      \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]};             \
        return &map;                                                                               \
    }
// clang-format on

#define ON_WM_PAINT() {WM_PAINT, 0, &AfxThunk::Void<ThisClass, &ThisClass::OnPaint>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, &AfxThunk::Void<ThisClass, &ThisClass::OnClose>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, &AfxThunk::Void<ThisClass, &ThisClass::OnDestroy>},
#define ON_WM_LBUTTONDOWN()                                                                        \
    {WM_LBUTTONDOWN, 0, &AfxThunk::Mouse<ThisClass, &ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, &AfxThunk::Mouse<ThisClass, &ThisClass::OnLButtonUp>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, &AfxThunk::Mouse<ThisClass, &ThisClass::OnMouseMove>},
#define ON_WM_SIZE() {WM_SIZE, 0, &AfxThunk::Size<ThisClass, &ThisClass::OnSize>},
#define ON_WM_TIMER() {WM_TIMER, 0, &AfxThunk::Timer<ThisClass, &ThisClass::OnTimer>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, &AfxThunk::Key<ThisClass, &ThisClass::OnKeyDown>},
#define ON_WM_ACTIVATEAPP()                                                                        \
    {WM_ACTIVATEAPP, 0, &AfxThunk::ActivateApp<ThisClass, &ThisClass::OnActivateApp>},
#define ON_WM_HELPINFO() {WM_HELP, 0, &AfxThunk::HelpInfo<ThisClass, &ThisClass::OnHelpInfo>},
#define ON_WM_ERASEBKGND()                                                                         \
    {WM_ERASEBKGND, 0, &AfxThunk::EraseBkgnd<ThisClass, &ThisClass::OnEraseBkgnd>},
// Every kind of control-colour request reaches the one handler, told apart by nCtlColor.
#define ON_WM_CTLCOLOR()                                                                           \
    {WM_CTLCOLORMSGBOX, 0, &AfxThunk::CtlColor<ThisClass, &ThisClass::OnCtlColor>},                \
        {WM_CTLCOLOREDIT, 0, &AfxThunk::CtlColor<ThisClass, &ThisClass::OnCtlColor>},              \
        {WM_CTLCOLORLISTBOX, 0, &AfxThunk::CtlColor<ThisClass, &ThisClass::OnCtlColor>},           \
        {WM_CTLCOLORBTN, 0, &AfxThunk::CtlColor<ThisClass, &ThisClass::OnCtlColor>},               \
        {WM_CTLCOLORDLG, 0, &AfxThunk::CtlColor<ThisClass, &ThisClass::OnCtlColor>},               \
        {WM_CTLCOLORSCROLLBAR, 0, &AfxThunk::CtlColor<ThisClass, &ThisClass::OnCtlColor>},         \
        {WM_CTLCOLORSTATIC, 0, &AfxThunk::CtlColor<ThisClass, &ThisClass::OnCtlColor>},
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, static_cast<UINT>(id), &AfxThunk::Void<ThisClass, &ThisClass::memberFxn>},
// A push button's click comes as a command with the code BN_CLICKED, 0.
#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)
// A handler for a message the macros above do not name: LRESULT f(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                             \
    {static_cast<UINT>(message), 0, &AfxThunk::Message<ThisClass, &ThisClass::memberFxn>},
