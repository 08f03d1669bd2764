// Message sequences: what a test expects its windows to receive, in order
// and how each comes (sent, posted, sent by default processing), checked
// against what recording windows got. Windows are named by the part they
// play in the test; entries Win32 may or may not send there are marked
// optional. A mismatch prints both sequences side by side.
#pragma once

#include "tests/platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

enum class Role { None, Self, Parent, Child, Sibling, Owner, Owned };

// The windows that play each role in one test.
struct Cast {
    HWND self = nullptr;
    HWND parent = nullptr;
    HWND child = nullptr;
    HWND sibling = nullptr;
    HWND owner = nullptr;
    HWND owned = nullptr;

    HWND Of(Role role) const {
        // In the order of Role, after None.
        static constexpr HWND Cast::*ROLES[] = {&Cast::self,    &Cast::parent, &Cast::child,
                                                &Cast::sibling, &Cast::owner,  &Cast::owned};
        return role == Role::None ? nullptr : this->*ROLES[static_cast<int>(role) - 1];
    }

    std::string NameOf(HWND hwnd) const {
        static const std::pair<Role, const char*> names[] = {
            {Role::Self, "self"},       {Role::Parent, "parent"}, {Role::Child, "child"},
            {Role::Sibling, "sibling"}, {Role::Owner, "owner"},   {Role::Owned, "owned"}};
        if (!hwnd)
            return "none";
        for (const auto& [role, name] : names)
            if (Of(role) == hwnd)
                return name;
        char buf[32];
        std::snprintf(buf, sizeof buf, "hwnd %p", static_cast<void*>(hwnd));
        return buf;
    }
};

// Every entry says how its message comes: SEQ_SENT or SEQ_POSTED, and
// SEQ_DEFWINPROC with SEQ_SENT for one that default processing sends.
enum SequenceFlags : unsigned {
    SEQ_OPTIONAL = 1,   // Win32 may or may not send it here; either is right
    SEQ_WPARAM = 2,     // the message's wParam must be the entry's
    SEQ_LPARAM = 4,     // the message's lParam must be the entry's
    SEQ_SENT = 8,       // by SendMessage (or a function that sends it)
    SEQ_POSTED = 16,    // taken from the queue: posted, or the queue's WM_PAINT and WM_TIMER
    SEQ_DEFWINPROC = 32 // sent by default processing, from inside DefWindowProc
};

struct Expected {
    UINT message;
    unsigned flags;
    Role window = Role::Self;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

inline WPARAM HandleParam(HWND hwnd) {
    return reinterpret_cast<WPARAM>(hwnd);
}

inline std::string MessageName(UINT message) {
    static const std::pair<UINT, const char*> names[] = {
        {WM_NULL, "WM_NULL"},
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETFONT, "WM_SETFONT"},
        {WM_GETFONT, "WM_GETFONT"},
        {WM_HELP, "WM_HELP"},
        {WM_SETICON, "WM_SETICON"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
    };
    for (const auto& [value, name] : names)
        if (value == message)
            return name;
    char buf[32];
    if (message >= WM_USER && message < WM_APP)
        std::snprintf(buf, sizeof buf, "WM_USER+%u", message - WM_USER);
    else
        std::snprintf(buf, sizeof buf, "message 0x%04x", message);
    return buf;
}

namespace message_sequence_detail {

// Focus messages carry a window in wParam: it reads better by its role.
inline std::string WParamText(UINT message, WPARAM wParam, const Cast& cast) {
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        return cast.NameOf(reinterpret_cast<HWND>(wParam));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%#llx", static_cast<unsigned long long>(wParam));
    return buf;
}

inline std::string LParamText(LPARAM lParam) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%#llx", static_cast<unsigned long long>(lParam));
    return buf;
}

inline std::string HowText(bool sent, bool defWinProc) {
    return !sent ? "posted" : defWinProc ? "sent by DefWindowProc" : "sent";
}

inline std::string Describe(const Expected& e, const Cast& cast) {
    std::string s = MessageName(e.message) + " " + cast.NameOf(cast.Of(e.window)) + " " +
                    HowText(e.flags & SEQ_SENT, e.flags & SEQ_DEFWINPROC);
    if (e.flags & SEQ_WPARAM)
        s += " w=" + WParamText(e.message, e.wParam, cast);
    if (e.flags & SEQ_LPARAM)
        s += " l=" + LParamText(e.lParam);
    if (e.flags & SEQ_OPTIONAL)
        s += " (optional)";
    return s;
}

inline std::string Describe(const Recorded& r, const Cast& cast) {
    return MessageName(r.message) + " " + cast.NameOf(r.hwnd) + " " +
           HowText(r.sent, r.defWinProc) + " w=" + WParamText(r.message, r.wParam, cast) +
           " l=" + LParamText(r.lParam);
}

// An entry that says how its message comes in one way only.
inline bool SaysHow(const Expected& e) {
    bool sent = e.flags & SEQ_SENT, posted = e.flags & SEQ_POSTED;
    return sent != posted && !(posted && (e.flags & SEQ_DEFWINPROC));
}

inline bool Matches(const Expected& e, const Recorded& r, const Cast& cast) {
    return e.message == r.message && cast.Of(e.window) == r.hwnd &&
           static_cast<bool>(e.flags & SEQ_SENT) == r.sent &&
           static_cast<bool>(e.flags & SEQ_DEFWINPROC) == r.defWinProc &&
           (!(e.flags & SEQ_WPARAM) || e.wParam == r.wParam) &&
           (!(e.flags & SEQ_LPARAM) || e.lParam == r.lParam);
}

} // namespace message_sequence_detail

// Succeeds when `got` is `expected` with any optional entries left out; else
// fails with both sequences in two columns, from the first row that differs.
// A table entry that does not say how its message comes fails it too.
inline ::testing::AssertionResult MatchesSequence(const std::vector<Recorded>& got,
                                                  const Cast& cast,
                                                  const std::vector<Expected>& expected) {
    using namespace message_sequence_detail;
    for (size_t i = 0; i < expected.size(); ++i)
        if (!SaysHow(expected[i]))
            return ::testing::AssertionFailure()
                   << "entry " << i << " (" << MessageName(expected[i].message)
                   << ") must be SEQ_SENT or SEQ_POSTED, and SEQ_DEFWINPROC only if sent";
    struct Row {
        std::string expected, got;
    };
    std::vector<Row> rows;
    size_t e = 0, g = 0, firstBad = SIZE_MAX;
    while (e < expected.size() || g < got.size()) {
        if (e < expected.size() && g < got.size() && Matches(expected[e], got[g], cast)) {
            rows.push_back({Describe(expected[e++], cast), Describe(got[g++], cast)});
        } else if (e < expected.size() && (expected[e].flags & SEQ_OPTIONAL)) {
            rows.push_back({Describe(expected[e++], cast), "(not sent)"});
        } else {
            // From here on the two are listed row by row as they come.
            firstBad = rows.size();
            for (; e < expected.size() || g < got.size(); ++e, ++g)
                rows.push_back({e < expected.size() ? Describe(expected[e], cast) : "-",
                                g < got.size() ? Describe(got[g], cast) : "-"});
        }
    }
    if (firstBad == SIZE_MAX)
        return ::testing::AssertionSuccess();

    size_t width = std::string("expected").size();
    for (const Row& row : rows)
        width = std::max(width, row.expected.size());
    auto line = [&](const std::string& mark, const std::string& left, const std::string& right) {
        return mark + left + std::string(width - left.size() + 2, ' ') + right + "\n";
    };
    std::string text = "the messages differ from the row marked >>\n";
    text += line("       ", "expected", "received");
    for (size_t i = 0; i < rows.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%3zu  ", i);
        text += line((i == firstBad ? ">>" : "  ") + std::string(number), rows[i].expected,
                     rows[i].got);
    }
    return ::testing::AssertionFailure() << text;
}
