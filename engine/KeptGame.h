// The game in progress kept while the program is hidden, so that a start
// after the host ended it takes the game up where it was, looking as it did.
//
// One small text file beside the high score, replaced atomically through
// userfiles/: a version line, then one item per line. Anything but a whole
// kept game of this version reads as nothing.
#pragma once

#include "engine/Game.h"

#include <optional>
#include <string>
#include <string_view>

// A game and what the window showed of it.
struct KeptGame {
    GameState state;
    // The message label as shown, and the message it shows at the next
    // refresh: a refused card or a tap between the piles empties the second
    // without refreshing the first.
    std::wstring label;
    std::wstring message;
    // The status panes as shown: the score before the last deck bonus, the
    // cards left before any bomb card.
    std::wstring scorePane;
    std::wstring cardsPane;

    friend bool operator==(const KeptGame&, const KeptGame&) = default;
};

// The file's text for a game whose texts are at most 255 bytes of UTF-8
// without control characters; any other is written but never reads back.
std::string FormatKeptGame(const KeptGame& game);
// The game in a kept game's text, every field checked: nullopt for anything
// else, a truncated or overlong text, another version, a number out of range.
// The state is not checked for play: CGame::SetState does that.
std::optional<KeptGame> ParseKeptGame(std::string_view text);

// Replaces the kept game; a failure is one line on standard error.
void KeepGame(const KeptGame& game);
// The kept game; nullopt when there is none or it does not read back whole.
std::optional<KeptGame> ReadKeptGame();
// Removes the kept game, if any; a failure is one line on standard error.
void ForgetKeptGame();
