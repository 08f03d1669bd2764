// The scripted user. The piles are tapped in turn, one tap each, so a card
// a pile refuses goes to the next pile after its alert; the game is over
// when its "Game Over!" alert comes.
#include "tests/web/Script.h"

#include "platform/core/Backend.h"
#include "tests/web/ScreenPlaces.h"

#include <stdexcept>
#include <string>

namespace {
const int PILES = 5;
// A game dealt from 52 cards and more passes ends long before this; beyond
// it the game is taken to be stuck.
const int MAX_PILE_TAPS = 2000;
const wchar_t GAME_OVER[] = L"Game Over!";

// Items of the menus, separators counted.
const int ITEM_SHOW_HIGH_SCORE = 0;
const int ITEM_EXIT = 2;
const int ITEM_ABOUT = 4;
} // namespace

Script::Script(std::vector<Move> moves) : m_moves(moves.begin(), moves.end()) {}

std::optional<Step> Script::Next() {
    if (m_alertOk) {
        Step ok{"OK", Centre(*m_alertOk)};
        m_alertOk.reset();
        return ok;
    }
    while (!m_moves.empty()) {
        Move move = m_moves.front();
        if (move == Move::Play && !m_gameOver)
            return NextPile();
        m_moves.pop_front();
        if (move != Move::Play)
            return StepFor(move);
    }
    return std::nullopt;
}

void Script::AlertShown(const PlatAlert& alert) {
    m_alertOk = alert.okButton;
    if (alert.text && std::wstring(alert.text) == GAME_OVER)
        m_gameOver = true;
}

Step Script::NextPile() {
    if (++m_pileTaps > MAX_PILE_TAPS)
        throw std::runtime_error("the game was not over after " + std::to_string(MAX_PILE_TAPS) +
                                 " taps on the piles");
    int k = m_nextPile;
    m_nextPile = (k + 1) % PILES;
    return Step{"pile " + std::to_string(k + 1), PileCentre(k)};
}

Step Script::StepFor(Move move) {
    switch (move) {
    case Move::FileMenu:
        return Step{"File", BarButtonCentre(BarButton::File)};
    case Move::OptionsMenu:
        return Step{"Options", BarButtonCentre(BarButton::Options)};
    case Move::NewGame:
        return Step{"New Game", BarButtonCentre(BarButton::NewGame)};
    case Move::Help:
        return Step{"Help", BarButtonCentre(BarButton::Help)};
    case Move::About:
        return Step{"About", MenuItemCentre(ITEM_ABOUT)};
    case Move::ShowHighScore:
        return Step{"Show High Score", MenuItemCentre(ITEM_SHOW_HIGH_SCORE)};
    case Move::Exit:
        return Step{"Exit", MenuItemCentre(ITEM_EXIT), false, true};
    case Move::Turn:
        return Step{"turn", POINT{0, 0}, true};
    case Move::Play:
        break;
    }
    throw std::logic_error("a move without a step of its own");
}
