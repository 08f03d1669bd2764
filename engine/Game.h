// CGame: the state of one game, dealing and placing, and the view it talks to.
//
// The engine knows nothing of windows. It tells its owner what to show and
// what to repaint only through IBoardView, in a fixed order of calls that the
// window relies on for its repaints and alerts. What happens in a game (begun,
// each placement and bonus, finished) it tells apart, to IGameEvents, for the
// record of games. A game between two moves can be read out as a GameState
// and taken up again.
#pragma once

#include "engine/Deck.h"
#include "engine/GameEvents.h"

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

// What a game is between two moves: enough to take it up again where it was.
// Totals and soft aces are not kept: they follow from the piles' cards.
struct GameState {
    int pileCount[5];
    int pileCards[5][4]; // pile k's first pileCount[k] cards, bottom first; the rest 0
    int currentCard;     // the card in hand: a deck card, CARD_BOMB or CARD_NONE
    int score;
    bool deckDrawn[52]; // the deck's cards out in this pass, by code - 1
    int deckCount;      // how many are out

    friend bool operator==(const GameState&, const GameState&) = default;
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

    GameState GetState() const;
    // Takes up a game in progress as play can leave it: piles of 0..4 deck
    // cards whose totals stay below 21, a card in hand that is the bomb card
    // or out of the deck, a deck whose count is its marks, a score of 0 or
    // more, and a card in hand that fits somewhere. It counts as a game
    // begun and calls nothing on the view. False, and the game as it was,
    // for any other state.
    bool SetState(const GameState& state);

    // Who is told of the game's events; null, as at the start, tells nobody.
    void SetEvents(IGameEvents* events);

private:
    void Tell(GameBonus bonus);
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
    IGameEvents* m_pEvents;
};
