// The record of games: totals and the last finished games, what the store's
// text holds, and the store itself in the user's data folder beside the high
// score (userfiles/: read-modify-write under the store's lock, so that two
// programs finishing games at once both count).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One finished game: its final score, its UTC date ("YYYY-MM-DD") and how
// many of each bonus it earned, in GameBonus's order.
struct FinishedGame {
    int score = 0;
    std::string date;
    int bonuses[5] = {};

    friend bool operator==(const FinishedGame&, const FinishedGame&) = default;
};

struct GameRecord {
    static constexpr size_t KEPT_GAMES = 50;

    std::int64_t finished = 0;
    std::int64_t abandoned = 0;
    int best = 0;
    // The sum of every finished game's score, so that the mean of all stays
    // exact when only the last KEPT_GAMES are kept.
    std::int64_t scoreSum = 0;
    std::vector<FinishedGame> recent; // oldest first, at most KEPT_GAMES

    void AddFinished(const FinishedGame& game);
    double MeanOfAll() const;
    // Of the kept games: their median, and the mean of the last ten of them.
    double Median() const;
    double MeanOfLastTen() const;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

std::string FormatGameRecord(const GameRecord& record);
// The record in a store's text, every line checked: nullopt for a truncated,
// overlong or foreign text, another version or numbers that disagree.
std::optional<GameRecord> ParseGameRecord(std::string_view text);

// The stored record; an empty one when there is none or it does not read.
GameRecord ReadGameRecord();
// Add a finished or an abandoned game to the stored record. A stored text
// that does not read is set aside as statistics.damaged (or .damaged.2 and
// on, when that is taken), never deleted, and
// a new record starts, with one line on standard error; a failed save is one
// line on standard error too.
void RecordFinishedGame(const FinishedGame& game);
void RecordAbandonedGame();
// Empty the stored record, under the lock as the others are.
void ResetGameRecord();
