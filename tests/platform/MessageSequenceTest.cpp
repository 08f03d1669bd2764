// The window layer by message sequence: each step's messages, to which
// window and in which order, compared with a table.
#include "MessageSequence.h"
#include "HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// --- The checker itself ---------------------------------------------------------

TEST(MessageSequenceCheck, AcceptsWhatTheTableAllowsAndNothingElse) {
    HWND a = reinterpret_cast<HWND>(0x10), b = reinterpret_cast<HWND>(0x14);
    Cast cast;
    cast.self = a;
    cast.child = b;
    const std::vector<Recorded> sent = {{a, WM_CREATE, 0, 0}, {b, WM_SIZE, 0, MAKELPARAM(5, 6)}};
    struct Case {
        const char* name;
        std::vector<Expected> expected;
        bool matches;
    };
    const Case cases[] = {
        {"the same sequence", {{WM_CREATE}, {WM_SIZE, Role::Child}}, true},
        {"optional entries sent",
         {{WM_CREATE, Role::Self, SEQ_OPTIONAL}, {WM_SIZE, Role::Child, SEQ_OPTIONAL}},
         true},
        {"optional entries not sent",
         {{WM_NULL, Role::Self, SEQ_OPTIONAL},
          {WM_CREATE},
          {WM_MOVE, Role::Self, SEQ_OPTIONAL},
          {WM_SIZE, Role::Child},
          {WM_MOVE, Role::Child, SEQ_OPTIONAL}},
         true},
        {"lParam checked and equal",
         {{WM_CREATE}, {WM_SIZE, Role::Child, SEQ_LPARAM, 0, MAKELPARAM(5, 6)}},
         true},
        {"lParam checked and different",
         {{WM_CREATE}, {WM_SIZE, Role::Child, SEQ_LPARAM, 0, MAKELPARAM(6, 5)}},
         false},
        {"wParam checked and different",
         {{WM_CREATE}, {WM_SIZE, Role::Child, SEQ_WPARAM, 1}},
         false},
        {"a message to another window", {{WM_CREATE}, {WM_SIZE, Role::Self}}, false},
        {"a message missing", {{WM_CREATE}, {WM_SIZE, Role::Child}, {WM_MOVE, Role::Child}}, false},
        {"a message more than expected", {{WM_CREATE}}, false},
        {"the order swapped", {{WM_SIZE, Role::Child}, {WM_CREATE}}, false},
        {"nothing expected", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(MatchesSequence(sent, cast, c.expected)), c.matches) << c.name;
    EXPECT_TRUE(MatchesSequence({}, cast, {{WM_NULL, Role::Self, SEQ_OPTIONAL}}));
}

TEST(MessageSequenceCheck, AFailureShowsBothSequencesSideBySide) {
    HWND a = reinterpret_cast<HWND>(0x10);
    Cast cast;
    cast.self = a;
    const std::vector<Recorded> sent = {
        {a, WM_CREATE, 0, 0}, {a, WM_SHOWWINDOW, 1, 0}, {a, WM_MOVE, 0, 0}};
    std::string text = MatchesSequence(sent, cast, {{WM_CREATE}, {WM_MOVE}}).message();
    EXPECT_NE(text.find("expected"), std::string::npos) << text;
    EXPECT_NE(text.find("received"), std::string::npos) << text;
    // Row 1 is where they part: the table's WM_MOVE beside the WM_SHOWWINDOW that came.
    size_t bad = text.find(">>  1  WM_MOVE self");
    ASSERT_NE(bad, std::string::npos) << text;
    size_t end = text.find('\n', bad);
    EXPECT_NE(text.substr(bad, end - bad).find("WM_SHOWWINDOW self w=0x1"), std::string::npos)
        << text;
    EXPECT_NE(text.find("  2  ", end), std::string::npos) << "the rest is listed too\n" << text;
}

} // namespace
