// The rules that turn a game's events into the record of games.
#include "window/StatisticsRecorder.h"

#include <ctime>

namespace {
// Today's date in UTC, as the record keeps it.
std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}
} // namespace

void CStatisticsRecorder::OnGameBegun(bool cardsPlaced) {
    AbandonGameInProgress();
    m_bInProgress = true;
    m_bPlaced = cardsPlaced;
    for (int& count : m_nBonuses)
        count = 0;
}

void CStatisticsRecorder::OnCardPlaced() {
    m_bPlaced = true;
}

void CStatisticsRecorder::OnBonus(GameBonus bonus) {
    if (m_bInProgress)
        m_nBonuses[static_cast<int>(bonus)]++;
}

void CStatisticsRecorder::OnGameFinished(int score) {
    if (!m_bInProgress)
        return;
    FinishedGame game;
    game.score = score;
    game.date = Today();
    for (int i = 0; i < 5; ++i)
        game.bonuses[i] = m_nBonuses[i];
    m_bInProgress = false;
    RecordFinishedGame(game);
}

void CStatisticsRecorder::OnProgramEnd(bool gameKept) {
    if (gameKept)
        m_bInProgress = false;
    AbandonGameInProgress();
}

void CStatisticsRecorder::AbandonGameInProgress() {
    if (m_bInProgress && m_bPlaced)
        RecordAbandonedGame();
    m_bInProgress = false;
}
