// What the scripted user does next, decided as the game plays: the moves of
// a run in order, any alert answered with its OK before the next move, and a
// game played by tapping the piles in turn until it is over.
#pragma once

#include "platform/Win32.h"
#include "tests/web/Step.h"

#include <deque>
#include <optional>
#include <vector>

struct PlatAlert;

enum class Move {
    FileMenu,
    OptionsMenu,
    NewGame,
    Help,
    About,         // in the Options menu
    ShowHighScore, // in the Options menu
    Exit,          // in the File menu
    Play,          // taps piles until the game is over
    Turn,          // Ctrl+R
};

class Script {
public:
    explicit Script(std::vector<Move> moves);

    // The next step as the screen stands now; nothing once the moves are done.
    std::optional<Step> Next();
    // An alert has come up; the next step answers it.
    void AlertShown(const PlatAlert& alert);

private:
    Step NextPile();
    static Step StepFor(Move move);

    std::deque<Move> m_moves;
    std::optional<RECT> m_alertOk; // the OK button of the alert that is up
    bool m_gameOver = false;
    int m_nextPile = 0;
    int m_pileTaps = 0;
};
