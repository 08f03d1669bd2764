// What the user reads of the game: the five piles' total labels, the
// message label and the status bar's score and cards-left panes, as their
// windows hold them; and numbers read out of such texts.
#pragma once

#include <array>
#include <optional>
#include <string>

struct UserView {
    std::array<std::wstring, 5> totals;
    std::wstring message;
    std::wstring score; // "Score: N"
    std::wstring cards; // "Cards Left: N"
};

// The game's window now; all empty without one.
UserView ReadUserView();

// The number that follows `prefix` and makes up the rest of `text`, as in
// NumberAfter(L"Score: 35", L"Score: "); nothing when the text is not of that form.
std::optional<long long> NumberAfter(const std::wstring& text, const std::wstring& prefix);
