// The game's state: a new game, dealing the next card, the end of the game.
#include "engine/Game.h"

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
}

void CGame::NewGame() {
    // A game in progress is dropped without being scored against the high score.
    m_nGame++;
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
    wchar_t text[32];

    // The score shown is the one before this deal's deck bonus.
    std::swprintf(text, sizeof text / sizeof text[0], L"Score: %d", m_nScore);
    m_view.SetStatusText(0, text);

    if (GameRandom() % BOMB_ODDS == 0) {
        m_nCurrentCard = CARD_BOMB;
        m_nCardValue = 0;
    } else {
        m_nCurrentCard = m_deck.Draw();
        if (m_deck.GetCount() == DECK_SIZE) {
            m_view.SetMessage(L"Cleared the deck! +60");
            m_nScore += DECK_BONUS;
        }
        m_nCardValue = (m_nCurrentCard - 1) % 13 + 1;
        if (m_nCardValue > 10)
            m_nCardValue = 10;
        std::swprintf(text, sizeof text / sizeof text[0], L"Cards Left: %d",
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
        m_view.ShowAlert(L"Game Over!");
        if (nFinalScore > ReadHighScore()) {
            m_view.ShowAlert(L"New High Score!");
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
    const int v = m_nCardValue;
    for (int k = 0; k < PILES; ++k) {
        int t = m_nPileTotal[k] + v;
        int s = m_nSoftAces[k];
        if (v == 1) {
            t += 10;
            s += 1;
        }
        if (t <= 21)
            return false;
        if (s > 0)
            t -= 10;
        if (t <= 21)
            return false;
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
