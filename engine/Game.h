// CGame: the state of one game, dealing and placing, and the view it talks to.
//
// The engine knows nothing of windows. It tells its owner what to show and
// what to repaint only through IBoardView, in a fixed order of calls that the
// window relies on for its repaints and alerts.
#pragma once

#include "engine/Deck.h"

// Card codes: 1..52 are deck cards (rank index (code - 1) mod 13, ace first).
const int CARD_BOMB = 61;
const int CARD_NONE = 79;

// What the engine asks of the window. Texts are zero-terminated wide strings
// that live only for the call.
class IBoardView {
public:
    // Stores the message; it shows at the next RefreshLabels, not before.
    virtual void SetMessage(const wchar_t* text) = 0;
    // A modal alert with an OK button and the default caption.
    virtual void ShowAlert(const wchar_t* text) = 0;
    // Status pane 0 holds the score, pane 1 the cards left.
    virtual void SetStatusText(int pane, const wchar_t* text) = 0;
    virtual void InvalidatePile(int k) = 0;
    virtual void InvalidateHand() = 0;
    virtual void InvalidateBoard() = 0;
    // Paints everything marked so far before it returns.
    virtual void UpdateNow() = 0;
    // Shows the five pile totals and the stored message in their labels.
    virtual void RefreshLabels() = 0;

protected:
    ~IBoardView() = default;
};

class CGame {
public:
    explicit CGame(IBoardView& view);

    void NewGame();
    void PlaceCard(int k);
    void DealNextCard();
    bool IsGameOver() const;

    int GetCurrentCard() const;
    int GetPileCount(int k) const;
    int GetPileCard(int k, int j) const;
    int GetPileTotal(int k) const;

private:
    void PlayBomb(int k);

    int m_nPileCards[5][5];
    int m_nScore;
    int m_nCardValue;
    int m_nPileTotal[5];
    int m_nPileCount[5];
    int m_nCurrentCard;
    int m_nSoftAces[5];
    int m_nGame; // counts the games begun, so an ended game knows it was replaced
    CDeck m_deck;

    IBoardView& m_view;
};
