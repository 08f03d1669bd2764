// IGameEvents: what happens in a game, told to whoever keeps a record of
// games. Beside IBoardView and apart from it: the view's calls stay as they
// are whether anyone listens or not.
#pragma once

enum class GameBonus { NaturalBlackjack, FiveCardCharlie, BoardCleared, DeckCleared, BombPlayed };

class IGameEvents {
public:
    // A new game at NewGame (nothing placed yet), or a game in progress taken
    // up by SetState; `cardsPlaced` says whether that game had a card placed.
    virtual void OnGameBegun(bool cardsPlaced) = 0;
    // A card, the bomb card among them, went on a pile.
    virtual void OnCardPlaced() = 0;
    virtual void OnBonus(GameBonus bonus) = 0;
    // Before the "Game Over!" alert, whose message loop may begin another game.
    virtual void OnGameFinished(int score) = 0;

protected:
    ~IGameEvents() = default;
};
