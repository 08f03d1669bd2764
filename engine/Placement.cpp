// The move of the game: placing the card in hand on a pile, scoring it, and
// playing the bomb card.
#include "engine/Game.h"

#include "engine/GameText.h"

#include <cwchar>

namespace {
const int PILES = 5;
const int NATURAL_BONUS = 35;
const int BOARD_BONUS = 45;
} // namespace

void CGame::PlaceCard(int k) {
    // Only the five piles exist; anything else is a tap that placed nothing.
    if (m_nCurrentCard == CARD_NONE || k < 0 || k >= PILES)
        return;

    const int v = m_nCardValue;
    int t = m_nPileTotal[k] + v;
    int s = m_nSoftAces[k];
    if (v == 1) {
        // An ace joins the pile counting 11 until it has to count 1.
        t += 10;
        s += 1;
    } else if (m_nCurrentCard == CARD_BOMB) {
        PlayBomb(k);
        return;
    }

    if (t > 21 && s > 0) {
        t -= 10;
        s -= 1;
    }
    if (t > 21) {
        m_view.ShowAlert(GameText(L"Cannot place card here!"));
        return;
    }

    m_nSoftAces[k] = s;
    m_nPileCards[k][m_nPileCount[k]] = m_nCurrentCard;
    m_nPileTotal[k] = t;
    const int n = ++m_nPileCount[k];
    if (m_pEvents)
        m_pEvents->OnCardPlaced();

    bool complete = false;
    if (t == 21) {
        if (n == 2) {
            m_nScore += NATURAL_BONUS;
            Tell(GameBonus::NaturalBlackjack);
            m_view.SetMessage(GameText(L"Natural Blackjack! +35"));
        } else {
            m_nScore += 21;
        }
        complete = true;
    } else if (n == 5) {
        m_nScore += t;
        Tell(GameBonus::FiveCardCharlie);
        m_view.SetMessage(GameText(L"Five Card Charlie!"));
        complete = true;
    }

    if (complete) {
        m_nPileCount[k] = 0;
        bool boardEmpty = true;
        for (int i = 0; i < PILES; ++i)
            if (m_nPileCount[i] != 0)
                boardEmpty = false;
        if (boardEmpty) {
            m_view.SetMessage(GameText(L"Board Cleared! +45"));
            m_nScore += BOARD_BONUS;
            Tell(GameBonus::BoardCleared);
        }
        m_nPileTotal[k] = 0;
        m_nSoftAces[k] = 0;
    }

    m_view.InvalidatePile(k);
    DealNextCard();
    m_view.RefreshLabels();
}

// The bomb card empties the pile and scores its total, a soft ace counted as
// 11; it never earns the board-cleared bonus.
void CGame::PlayBomb(int k) {
    m_nScore += m_nPileTotal[k];
    if (m_pEvents)
        m_pEvents->OnCardPlaced();
    Tell(GameBonus::BombPlayed);
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], GameText(L"Pile %d Cleared!"), k + 1);
    m_view.SetMessage(text);
    m_nPileTotal[k] = 0;
    m_nPileCount[k] = 0;
    m_nSoftAces[k] = 0;
    m_view.InvalidatePile(k);
    DealNextCard();
    m_view.RefreshLabels();
}
