// The game's state: a new game, dealing the next card, the end of the game,
// and a game read out and taken up again.
#include "engine/Game.h"

#include "engine/GameText.h"
#include "engine/HighScore.h"
#include "engine/Random.h"

#include <cstring>
#include <cwchar>

namespace {
const int PILES = 5;
const int DECK_SIZE = 52;
const int BOMB_ODDS = 100;
const int DECK_BONUS = 60;

bool IsPile(int k) {
    return k >= 0 && k < PILES;
}

// A deck card counts its rank, the court cards 10 and the ace 1 (or 11, as
// the piles count it); the bomb card counts nothing.
int CardValue(int code) {
    if (code == CARD_BOMB)
        return 0;
    const int rank = (code - 1) % 13 + 1;
    return rank > 10 ? 10 : rank;
}

// Whether a card of value v can go on some pile without passing 21.
bool FitsSomewhere(const int total[PILES], const int softAces[PILES], int v) {
    for (int k = 0; k < PILES; ++k) {
        int t = total[k] + v;
        int s = softAces[k];
        if (v == 1) {
            t += 10;
            s += 1;
        }
        if (t <= 21)
            return true;
        if (s > 0)
            t -= 10;
        if (t <= 21)
            return true;
    }
    return false;
}
} // namespace

CGame::CGame(IBoardView& view) : m_view(view) {
    // The deck member is built by now, so the generator is seeded.
    std::memset(m_nPileCards, 0, sizeof m_nPileCards);
    m_nScore = 0;
    m_nCardValue = 0;
    std::memset(m_nPileTotal, 0, sizeof m_nPileTotal);
    std::memset(m_nPileCount, 0, sizeof m_nPileCount);
    m_nCurrentCard = CARD_NONE;
    std::memset(m_nSoftAces, 0, sizeof m_nSoftAces);
    m_nGame = 0;
    m_pEvents = nullptr;
}

void CGame::SetEvents(IGameEvents* events) {
    m_pEvents = events;
}

void CGame::Tell(GameBonus bonus) {
    if (m_pEvents)
        m_pEvents->OnBonus(bonus);
}

void CGame::NewGame() {
    // A game in progress is dropped without being scored against the high score.
    m_nGame++;
    if (m_pEvents)
        m_pEvents->OnGameBegun(false);
    m_nScore = 0;
    m_nCardValue = 0;
    std::memset(m_nPileTotal, 0, sizeof m_nPileTotal);
    std::memset(m_nSoftAces, 0, sizeof m_nSoftAces);
    std::memset(m_nPileCount, 0, sizeof m_nPileCount);
    m_deck.Reset();
    DealNextCard();
    m_view.InvalidateBoard();
    m_view.UpdateNow();
    m_view.RefreshLabels();
}

void CGame::DealNextCard() {
    wchar_t text[64];

    // The score shown is the one before this deal's deck bonus.
    std::swprintf(text, sizeof text / sizeof text[0], GameText(L"Score: %d"), m_nScore);
    m_view.SetStatusText(0, text);

    if (GameRandom() % BOMB_ODDS == 0) {
        m_nCurrentCard = CARD_BOMB;
        m_nCardValue = 0;
    } else {
        m_nCurrentCard = m_deck.Draw();
        if (m_deck.GetCount() == DECK_SIZE) {
            m_view.SetMessage(GameText(L"Cleared the deck! +60"));
            m_nScore += DECK_BONUS;
            Tell(GameBonus::DeckCleared);
        }
        m_nCardValue = CardValue(m_nCurrentCard);
        std::swprintf(text, sizeof text / sizeof text[0], GameText(L"Cards Left: %d"),
                      DECK_SIZE - m_deck.GetCount());
        m_view.SetStatusText(1, text);
    }

    if (IsGameOver()) {
        // The card that fits nowhere stays in hand until both alerts are gone.
        m_view.InvalidateHand();
        m_view.UpdateNow();
        // Each alert runs a message loop, which may start a new game: the
        // score compared and stored is the ended game's, and a new game's
        // card is left in its hand.
        const int nFinalScore = m_nScore;
        const int nGame = m_nGame;
        if (m_pEvents)
            m_pEvents->OnGameFinished(nFinalScore);
        m_view.ShowAlert(GameText(L"Game Over!"));
        if (nFinalScore > ReadHighScore()) {
            m_view.ShowAlert(GameText(L"New High Score!"));
            WriteHighScore(nFinalScore);
        }
        if (m_nGame != nGame)
            return;
        m_nCurrentCard = CARD_NONE;
    }

    m_view.InvalidateHand();
    m_view.UpdateNow();
}

bool CGame::IsGameOver() const {
    return !FitsSomewhere(m_nPileTotal, m_nSoftAces, m_nCardValue);
}

GameState CGame::GetState() const {
    GameState state{};
    for (int k = 0; k < PILES; ++k) {
        state.pileCount[k] = m_nPileCount[k];
        for (int j = 0; j < m_nPileCount[k]; ++j)
            state.pileCards[k][j] = m_nPileCards[k][j];
    }
    state.currentCard = m_nCurrentCard;
    state.score = m_nScore;
    for (int code = 1; code <= DECK_SIZE; ++code)
        state.deckDrawn[code - 1] = m_deck.IsDrawn(code);
    state.deckCount = m_deck.GetCount();
    return state;
}

bool CGame::SetState(const GameState& state) {
    // Each pile's cards are counted again as PlaceCard counted them, one by
    // one: a pile that reached 21 or took a fifth card would have been cleared.
    int total[PILES] = {};
    int softAces[PILES] = {};
    for (int k = 0; k < PILES; ++k) {
        if (state.pileCount[k] < 0 || state.pileCount[k] > 4)
            return false;
        for (int j = 0; j < state.pileCount[k]; ++j) {
            const int code = state.pileCards[k][j];
            if (code < 1 || code > DECK_SIZE)
                return false;
            const int v = CardValue(code);
            total[k] += v == 1 ? 11 : v;
            softAces[k] += v == 1 ? 1 : 0;
            if (total[k] > 21 && softAces[k] > 0) {
                total[k] -= 10;
                softAces[k] -= 1;
            }
            if (total[k] >= 21)
                return false;
        }
    }
    const int card = state.currentCard;
    const bool inHand =
        card == CARD_BOMB || (card >= 1 && card <= DECK_SIZE && state.deckDrawn[card - 1]);
    if (!inHand || state.score < 0 || !FitsSomewhere(total, softAces, CardValue(card)))
        return false;

    // Last of the checks, since it takes the deck's marks when it passes.
    if (!m_deck.SetDrawn(state.deckDrawn, state.deckCount))
        return false;
    m_nGame++;
    for (int k = 0; k < PILES; ++k) {
        std::memset(m_nPileCards[k], 0, sizeof m_nPileCards[k]);
        for (int j = 0; j < state.pileCount[k]; ++j)
            m_nPileCards[k][j] = state.pileCards[k][j];
        m_nPileCount[k] = state.pileCount[k];
        m_nPileTotal[k] = total[k];
        m_nSoftAces[k] = softAces[k];
    }
    m_nCurrentCard = card;
    m_nCardValue = CardValue(card);
    m_nScore = state.score;
    if (m_pEvents) {
        // The first deal draws one deck card (none when the bomb card comes
        // first); anything more on the board, the deck or the score was placed.
        bool placed = state.score > 0 || state.deckCount > (card == CARD_BOMB ? 0 : 1);
        for (int k = 0; k < PILES; ++k)
            placed = placed || state.pileCount[k] > 0;
        m_pEvents->OnGameBegun(placed);
    }
    return true;
}

int CGame::GetCurrentCard() const {
    return m_nCurrentCard;
}

int CGame::GetPileCount(int k) const {
    return IsPile(k) ? m_nPileCount[k] : 0;
}

int CGame::GetPileCard(int k, int j) const {
    return IsPile(k) && j >= 0 && j < PILES ? m_nPileCards[k][j] : 0;
}

int CGame::GetPileTotal(int k) const {
    return IsPile(k) ? m_nPileTotal[k] : 0;
}
