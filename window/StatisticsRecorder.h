// CStatisticsRecorder: hears the engine's events and keeps the record of
// games (window/Statistics.h). A game begun and finished at Game Over is
// recorded with its score, date and bonuses; one that another New Game or
// the program's end replaces after a card was placed is abandoned; one with
// nothing placed counts as nothing.
#pragma once

#include "engine/GameEvents.h"
#include "window/Statistics.h"

class CStatisticsRecorder : public IGameEvents {
public:
    void OnGameBegun(bool cardsPlaced) override;
    void OnCardPlaced() override;
    void OnBonus(GameBonus bonus) override;
    void OnGameFinished(int score) override;

    // The program ends. A game kept for the next start goes on there and is
    // not abandoned; any other game in progress with a card placed is.
    void OnProgramEnd(bool gameKept);

private:
    void AbandonGameInProgress();

    bool m_bInProgress = false;
    bool m_bPlaced = false;
    int m_nBonuses[5] = {};
};
